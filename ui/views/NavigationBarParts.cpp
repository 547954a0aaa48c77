/*
 * Builds the parts and constraints that the two bar views share and gives them their common look.
 * build() runs in a bar's factory, which copies the returned pointers into the bar's own members;
 * styleCommon() runs later, from awakeFromNib(), on those same parts. The separator's height
 * constraint ties the two steps together: it is made with 1 and afterwards set for the screen's
 * scale.
 */
#include "ui/views/NavigationBarParts.h"

#include "platform/kit/application/Screen.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

using niblayout::eq;

NavigationBarParts NavigationBarParts::build(kit::View *bar, const Metrics &metrics)
{
    NavigationBarParts parts;
    parts.leftButton = new kit::Button;
    parts.titleLabel = new kit::Label;
    parts.rightButton = new kit::Button;
    parts.separatorView = new kit::View;
    for (kit::View *v : std::initializer_list<kit::View *>{parts.leftButton, parts.titleLabel, parts.rightButton,
                                                           parts.separatorView}) {
        // The parts join the bar before any constraint relates them to it, and constraints alone
        // are to place them, so the autoresizing translation is turned off.
        bar->addSubview(v);
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    parts.titleLabel->setTextAlignment(kit::TextAlignment::center);
    kit::Button *left = parts.leftButton;
    kit::Button *right = parts.rightButton;
    kit::Label *title = parts.titleLabel;
    kit::View *separator = parts.separatorView;
    parts.leftButtonWidthConstraint = left->widthAnchor().constraintEqualToConstant(metrics.leftWidth);
    parts.separatorViewHeightConstraint = separator->heightAnchor().constraintEqualToConstant(1);
    // The title is held between the two buttons, not tied to the bar's middle. With the default
    // metrics each side takes 8 + 44 + 8 = 60 points, so in a bar 400 wide the title runs from 60
    // to 340.
    kit::LayoutConstraint::activate({
        eq(left->leadingAnchor(), bar->leadingAnchor(), metrics.leftLeading),
        eq(left->centerYAnchor(), bar->centerYAnchor()),
        parts.leftButtonWidthConstraint,
        left->heightAnchor().constraintEqualToConstant(44),
        eq(right->trailingAnchor(), bar->trailingAnchor(), -8),
        eq(right->centerYAnchor(), bar->centerYAnchor()),
        right->widthAnchor().constraintEqualToConstant(44),
        right->heightAnchor().constraintEqualToConstant(44),
        eq(title->leadingAnchor(), left->trailingAnchor(), 8),
        eq(title->trailingAnchor(), right->leadingAnchor(), -metrics.titleTrailing),
        eq(title->centerYAnchor(), bar->centerYAnchor()),
        eq(separator->leadingAnchor(), bar->leadingAnchor()),
        eq(separator->trailingAnchor(), bar->trailingAnchor()),
        eq(separator->bottomAnchor(), bar->bottomAnchor()),
        parts.separatorViewHeightConstraint,
    });
    return parts;
}

void NavigationBarParts::styleCommon(kit::Label &titleLabel, kit::Button &rightButton, kit::View &separatorView,
                                     kit::LayoutConstraint &separatorViewHeightConstraint)
{
    titleLabel.setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17));
    titleLabel.setTextColor(uistyle::asset(QStringLiteral("textColor")));
    // This clears the title, so a screen has to set its text after loading, not before.
    titleLabel.setText(QString());
    uistyle::setCloseImage(rightButton);
    separatorView.setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    // The line stays out of sight until other code shows it.
    separatorView.setHidden(true);
    // One device pixel.
    separatorViewHeightConstraint.setConstant(1.0 / kit::Screen::main().scale());
}
