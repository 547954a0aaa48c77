/*
 * Builds and styles a bar whose left button carries text. The factory takes the parts from
 * NavigationBarParts::build() and stores them in the view; awakeFromNib() then styles the left
 * button itself and leaves the other parts to styleCommon().
 */
#include "ui/views/EditingNavigationBarView.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/views/NavigationBarParts.h"
#include "ui/views/UiStyle.h"

void EditingNavigationBarView::awakeFromNib()
{
    kit::View::awakeFromNib();
    leftTitleButton->titleLabel()->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
    leftTitleButton->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::leading);
    // The button starts right at the bar's edge, so this inset is what keeps its text 14 points
    // away from it.
    leftTitleButton->setContentEdgeInsets({0, 14, 0, 0});
    leftTitleButton->setTitleColor(uistyle::asset(QStringLiteral("textColor")));
    leftTitleButton->setTitleColor(kit::Color::secondaryLabel(), kit::ControlStateFlag::highlighted);
    NavigationBarParts::styleCommon(*titleLabel, *rightButton, *separatorView, *separatorViewHeightConstraint);
}

void EditingNavigationBarView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("EditingNavigationBarView"), [] {
        auto *bar = new EditingNavigationBarView;
        bar->resize(400, 56);
        // A wider text button flush with the edge; the title keeps clear of both sides alike.
        const NavigationBarParts parts = NavigationBarParts::build(bar, {0, 90, 54});
        // The view keeps no handle to the left button's width constraint, so the width stays at
        // the 90 given above.
        bar->leftTitleButton = parts.leftButton;
        bar->titleLabel = parts.titleLabel;
        bar->rightButton = parts.rightButton;
        bar->separatorView = parts.separatorView;
        bar->separatorViewHeightConstraint = parts.separatorViewHeightConstraint;
        return bar;
    });
}
