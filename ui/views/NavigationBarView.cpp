#include "ui/views/NavigationBarView.h"

#include "platform/kit/NibRegistry.h"
#include "platform/kit/Screen.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

using namespace niblayout;

void NavigationBarView::awakeFromNib()
{
    kit::View::awakeFromNib();
    uistyle::setBackImage(*leftButton);
    leftButton->setHidden(true);
    titleLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17));
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    titleLabel->setText(QString());
    uistyle::setCloseImage(*rightButton);
    separatorView->setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    separatorView->setHidden(true);
    separatorViewHeightConstraint->setConstant(1.0 / kit::Screen::main().scale());
}

void NavigationBarView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("NavigationBarView"), [] {
        auto *bar = new NavigationBarView;
        bar->resize(400, 56);
        auto *left = new kit::Button;
        auto *title = new kit::Label;
        auto *right = new kit::Button;
        auto *separator = new kit::View;
        for (kit::View *v : std::initializer_list<kit::View *>{left, title, right, separator}) {
            bar->addSubview(v);
            v->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        title->setTextAlignment(kit::TextAlignment::center);
        bar->leftButton = left;
        bar->titleLabel = title;
        bar->rightButton = right;
        bar->separatorView = separator;
        bar->leftButtonWidthConstraint = left->widthAnchor().constraintEqualToConstant(44);
        bar->separatorViewHeightConstraint = separator->heightAnchor().constraintEqualToConstant(1);
        kit::LayoutConstraint::activate({
            eq(left->leadingAnchor(), bar->leadingAnchor(), 8), eq(left->centerYAnchor(), bar->centerYAnchor()),
            bar->leftButtonWidthConstraint, left->heightAnchor().constraintEqualToConstant(44),
            eq(right->trailingAnchor(), bar->trailingAnchor(), -8), eq(right->centerYAnchor(), bar->centerYAnchor()),
            right->widthAnchor().constraintEqualToConstant(44), right->heightAnchor().constraintEqualToConstant(44),
            eq(title->leadingAnchor(), left->trailingAnchor(), 8), eq(title->trailingAnchor(), right->leadingAnchor(), -8),
            eq(title->centerYAnchor(), bar->centerYAnchor()),
            eq(separator->leadingAnchor(), bar->leadingAnchor()), eq(separator->trailingAnchor(), bar->trailingAnchor()),
            eq(separator->bottomAnchor(), bar->bottomAnchor()), bar->separatorViewHeightConstraint,
        });
        return bar;
    });
}
