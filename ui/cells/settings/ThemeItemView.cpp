/*
 * Builds a theme tile: a preview box with a centred image, and below it a circle and a title. The
 * factory connects the outlets and awakeFromNib() sets their fixed look, while setTheme() paints
 * the preview and records the theme. A press on the cover button over the preview goes through
 * itemSelected() to the delegate. The tile does not mark itself as selected; that is left to
 * whoever binds it.
 */
#include "ui/cells/settings/ThemeItemView.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/foundation/Console.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void ThemeItemView::awakeFromNib()
{
    kit::View::awakeFromNib();
    // The rest of this method dereferences these outlets, so the check stays first.
    celllook::requireOutlets("ThemeItemView", {stackView, titleLabel, containerView, imageView, button, coverButton});
    stackView->setSpacing(8);
    titleLabel->setFont(celllook::captionFont());
    titleLabel->setTextColor(kit::Color::secondaryLabel());
    titleLabel->setText(QString());
    // Clipping makes the rounded corners cut the cover and image as well as the background.
    containerView->setClipsToBounds(true);
    containerView->setCornerRadius(20);
    button->setImage(uistyle::templateImage(QStringLiteral("circle-small")));
    // A second image for the selected state lets setSelected() alone switch the circle.
    button->setImage(uistyle::templateImage(QStringLiteral("circle-small-selected")), kit::ControlStateFlag::selected);
    // Without the colour asset, the circle keeps the button's default tint.
    if (auto color = kit::Color::named(QStringLiteral("textColor")))
        button->setTintColor(*color);
    // The circle takes no presses of its own.
    button->setUserInteractionEnabled(false);
    // The circle only shows the choice; the tile's cover button is the control.
    button->setFocusPolicy(Qt::NoFocus);
    kit::AccessibleView::setExposed(button, false);
}

void ThemeItemView::setTheme(ThemeAppearance newTheme)
{
    // Recorded before the switch, so itemSelected() reports the theme even for the case that
    // paints nothing.
    theme = newTheme;
    switch (newTheme) {
    case ThemeAppearance::systemLight:
        containerView->setBackgroundColor(kit::Color::named(QStringLiteral("theme-sun-bg")));
        imageView->setImage(uistyle::templateImage(QStringLiteral("theme-sun")));
        imageView->setTintColor(kit::Color::named(QStringLiteral("theme-sun")));
        break;
    case ThemeAppearance::systemDark:
        containerView->setBackgroundColor(kit::Color::blackColor());
        imageView->setImage(uistyle::templateImage(QStringLiteral("theme-moon")));
        imageView->setTintColor(kit::Color::whiteColor());
        break;
    // Leaves the background and image as they were, so a tile bound again keeps the look of its
    // previous theme.
    case ThemeAppearance::unspecified:
        foundation::print(QStringLiteral("unspecified"));
        break;
    }
}

void ThemeItemView::itemSelected()
{
    // Until setTheme() has run there is no theme to report, so the press is ignored.
    if (!theme)
        return;
    // The lock keeps the owner alive during the call; if it has already gone, nothing happens.
    if (auto owner = delegate.lock())
        owner->didSelectTheme(*theme);
}

void ThemeItemView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ThemeItemView"), [] {
        auto *view = new ThemeItemView;
        auto *container = new kit::View;
        container->setFixedSize(132, 88);
        auto *image = new kit::ImageView;
        image->setContentMode(kit::ContentMode::scaleAspectFit);
        // The image is placed by the constraints below, not by its frame.
        image->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto *cover = new kit::Button;
        container->addSubview(image);
        // Added after the image so that it lies on top and receives the presses.
        container->addSubview(cover);
        // In the 132 by 88 container, the centred 40-point image leaves 46 at each side and 24
        // above and below.
        kit::LayoutConstraint::activate({image->centerXAnchor().constraint(container->centerXAnchor()),
                                         image->centerYAnchor().constraint(container->centerYAnchor()),
                                         image->widthAnchor().constraintEqualToConstant(40),
                                         image->heightAnchor().constraintEqualToConstant(40)});
        niblayout::fill(cover);

        auto *circle = new kit::Button;
        circle->setFixedSize(20, 20);
        auto *title = new kit::Label;
        // The circle comes before the title, 6 apart and centred on one line.
        auto *caption = new kit::StackView({circle, title});
        caption->setSpacing(6);
        caption->setAlignment(kit::StackView::Alignment::center);

        auto *stack = new kit::StackView({container, caption});
        stack->setAxis(kit::StackView::Axis::vertical);
        stack->setAlignment(kit::StackView::Alignment::leading);
        view->addSubview(stack);
        auto *outer = new QVBoxLayout(view);
        // No outer margins: the spacing around tiles belongs to the row that holds them.
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(stack);

        // The outlets must be connected before awakeFromNib() runs, since it stops on a missing
        // one.
        view->stackView = stack;
        view->titleLabel = title;
        view->containerView = container;
        view->imageView = image;
        view->button = circle;
        view->coverButton = cover;
        // The cover is the tile's only button with an action; the circle gets none.
        cover->addTarget([view] { view->itemSelected(); });
        return view;
    });
}
