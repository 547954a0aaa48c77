/*
 * Builds and styles a bar with a back button, a title and a close button. The factory stores the
 * parts made by NavigationBarParts::build() with its default metrics, and awakeFromNib() styles
 * them through those pointers.
 */
#include "ui/views/NavigationBarView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/views/NavigationBarParts.h"
#include "ui/views/UiStyle.h"

void NavigationBarView::awakeFromNib()
{
    kit::View::awakeFromNib();
    uistyle::setBackImage(*leftButton);
    leftButton->setHidden(true);
    NavigationBarParts::styleCommon(*titleLabel, *rightButton, *separatorView, *separatorViewHeightConstraint);
}

void NavigationBarView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("NavigationBarView"), [] {
        auto *bar = new NavigationBarView;
        bar->resize(400, 56);
        const NavigationBarParts parts = NavigationBarParts::build(bar, {});
        bar->leftButton = parts.leftButton;
        // Kept so that the width of 44 can be changed later; the title starts 8 points after the
        // button and moves with it.
        bar->leftButtonWidthConstraint = parts.leftButtonWidthConstraint;
        bar->titleLabel = parts.titleLabel;
        bar->rightButton = parts.rightButton;
        bar->separatorView = parts.separatorView;
        bar->separatorViewHeightConstraint = parts.separatorViewHeightConstraint;
        return bar;
    });
}
