/*
 * Shows a picture, a title, a subtitle and an optional button in one centred column. The factory
 * builds the column and fills the view's pointers, awakeFromNib() styles the parts, and
 * configure() puts in the content and the delegate. The two size methods measure the column and
 * add the same margin that the factory lays around it, so the reported size fits the layout.
 */
#include "ui/views/IllustrationView.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

void IllustrationView::awakeFromNib()
{
    kit::View::awakeFromNib();
    setBackgroundColor(kit::Color::clear());
    titleLabel->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Bold"), 17, kit::TextStyle::title3));
    titleLabel->setTextAlignment(kit::TextAlignment::center);
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    subtitleLabel->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15,
                                            kit::TextStyle::footnote));
    subtitleLabel->setTextAlignment(kit::TextAlignment::center);
    subtitleLabel->setTextColor(kit::Color::systemGray());
    button->titleLabel()->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
    button->setTitleColor(kit::Color::systemBackground());
    button->setBackgroundColor(uistyle::asset(QStringLiteral("textColor")));
    button->setCornerRadius(10);
    // The picture's width follows the view's: at 480 points it is 240 on a tablet and 336
    // elsewhere. Its height stays at the 180 set by the factory.
    kit::LayoutConstraint::activate(
        {imageView->widthAnchor().constraint(widthAnchor(), uistyle::isTablet() ? 0.5 : 0.7, 0)});
}

void IllustrationView::configure(const QString &imageName, const QString &title, const QString &subtitle,
                                 const std::optional<QString> &buttonTitle,
                                 const std::shared_ptr<IllustrationViewDelegate> &newDelegate)
{
    // Only a weak reference is kept, so the caller has to keep the owner alive for taps to reach
    // it.
    delegate = newDelegate;
    imageView->setImage(uistyle::templateImage(imageName));
    imageView->setTintColor(kit::Color::label());
    titleLabel->setText(title);
    subtitleLabel->setText(subtitle);
    button->setTitle(buttonTitle);
    // The spacer goes with the button, as it only sets the button apart from the subtitle. What
    // counts is whether a title is present: an empty string still shows the button.
    button->setHidden(!buttonTitle);
    emptyView->setHidden(!buttonTitle);
}

void IllustrationView::configure(const IllustrationViewModel &viewModel,
                                 const std::shared_ptr<IllustrationViewDelegate> &newDelegate)
{
    configure(viewModel.imageName, viewModel.title, viewModel.subtitle, viewModel.buttonTitle, newDelegate);
}

QSize IllustrationView::sizeHint() const
{
    // The column has no pointer of its own and is found as the picture's parent. Without a
    // picture, or with one placed directly in this view, the base class answers instead.
    const QWidget *stack = imageView ? imageView->parentWidget() : nullptr;
    if (!stack || stack == this)
        return kit::View::sizeHint();
    const QSize content = stack->sizeHint();
    return QSize(content.width() + 2 * contentMargin, content.height() + 2 * contentMargin);
}

int IllustrationView::heightForWidth(int width) const
{
    const QWidget *stack = imageView ? imageView->parentWidget() : nullptr;
    if (!stack || stack == this)
        return kit::View::heightForWidth(width);
    // A width of 480 leaves 480 - 2 * 16 = 448 for the column; below 32 the result is held at 0
    // instead of going negative. A column whose height does not depend on its width gives the
    // height of its size hint.
    const int inner = std::max(width - 2 * contentMargin, 0);
    const int content = stack->hasHeightForWidth() ? stack->heightForWidth(inner) : stack->sizeHint().height();
    return content + 2 * contentMargin;
}

void IllustrationView::buttonAction()
{
    if (auto owner = delegate.lock())
        owner->didTapButton();
}

void IllustrationView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("IllustrationView"), [] {
        auto *view = new IllustrationView;
        view->resize(480, 420);
        auto *image = new kit::ImageView;
        image->setContentMode(kit::ContentMode::scaleAspectFit);
        image->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::LayoutConstraint::activate({image->heightAnchor().constraintEqualToConstant(180)});
        auto *title = new kit::Label;
        auto *subtitle = new kit::Label;
        // Zero sets no limit on the lines, so the subtitle can wrap and the view's height depends
        // on its width.
        subtitle->setNumberOfLines(0);
        auto *spacer = new kit::View;
        spacer->setTranslatesAutoresizingMaskIntoConstraints(false);
        // With the stack's spacing of 8 on either side, this puts the button 8 + 8 + 8 = 24 points
        // below the subtitle.
        kit::LayoutConstraint::activate({spacer->heightAnchor().constraintEqualToConstant(8)});
        auto *button = new kit::Button;
        button->setContentEdgeInsets({10, 24, 10, 24});
        auto *stack = new kit::StackView({image, title, subtitle, spacer, button});
        stack->setAxis(kit::StackView::Axis::vertical);
        stack->setSpacing(8);
        stack->setAlignment(kit::StackView::Alignment::center);
        view->addSubview(stack);
        // sizeHint() and heightForWidth() count on this margin being the same on all four sides.
        niblayout::fill(stack, contentMargin, contentMargin, contentMargin, contentMargin);
        view->imageView = image;
        view->titleLabel = title;
        view->subtitleLabel = subtitle;
        view->emptyView = spacer;
        view->button = button;
        button->addTarget([view] { view->buttonAction(); });
        return view;
    });
}
