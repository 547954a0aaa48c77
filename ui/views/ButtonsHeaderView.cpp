/*
 * Builds, styles and fills a section header with a title and two text buttons. The registered
 * factory creates the parts, stores them in the view's pointers and connects the buttons;
 * awakeFromNib() styles the parts through those pointers, so they must be set by then. A binding
 * later puts in the texts and the delegate, and a tap runs from the button's target through an
 * action method to that delegate.
 */
#include "ui/views/ButtonsHeaderView.h"

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "ui/views/NibLayout.h"
#include "ui/views/UiStyle.h"

void ButtonsHeaderView::awakeFromNib()
{
    kit::TableViewHeaderFooterView::awakeFromNib();
    containerView->setBackgroundColor(kit::Color::systemBackground());
    titleLabel->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-DemiBold"), 17, kit::TextStyle::headline, 15,
                                         kit::TextStyle::subheadline));
    const kit::Color text = uistyle::asset(QStringLiteral("textColor"));
    for (kit::Button *button : {buttonLeft.data(), buttonRight.data()}) {
        button->titleLabel()->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote));
        button->setTitleColor(text);
        // While pressed, a button shows its text colour at half opacity.
        button->setTitleColor(text.withAlphaComponent(0.5), kit::ControlStateFlag::highlighted);
    }
}

void ButtonsHeaderView::buttonLeftAction()
{
    // The delegate is held weakly: a tap does nothing once its owner is gone, and lock() keeps the
    // owner alive during the call.
    if (auto owner = delegate.lock())
        owner->didTapLeftButton();
}

void ButtonsHeaderView::buttonRightAction()
{
    if (auto owner = delegate.lock())
        owner->didTapRightButton();
}

void ButtonsHeaderViewBinding::bind(ButtonsHeaderView &view) const
{
    // Each bind writes every text, colour and hidden state anew, so a reused header keeps nothing
    // of the section it showed before.
    view.delegate = delegate;
    view.titleLabel->setText(viewModel.title);
    // The same flag picks the title's colour: the normal text colour without buttons, red with
    // them.
    view.titleLabel->setTextColor(viewModel.isButtonsHidden ? uistyle::asset(QStringLiteral("textColor"))
                                                            : kit::Color::systemRed());
    view.buttonLeft->setTitle(viewModel.leftButtonTitle);
    view.buttonRight->setTitle(viewModel.rightButtonTitle);
    view.buttonLeft->setHidden(viewModel.isButtonsHidden);
    view.bulletLabel->setHidden(viewModel.isButtonsHidden);
    view.buttonRight->setHidden(viewModel.isButtonsHidden);
}

void ButtonsHeaderView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("ButtonsHeaderView"), [] {
        auto *view = new ButtonsHeaderView;
        view->resize(480, 44);
        auto *container = new kit::View;
        niblayout::host(view->contentView(), container);
        auto *title = new kit::Label;
        auto *left = new kit::Button;
        auto *bullet = new kit::Label;
        bullet->setText(QStringLiteral("\u2022"));
        bullet->setTextColor(kit::Color::secondaryLabel());
        auto *right = new kit::Button;
        auto *buttons = new kit::StackView({left, bullet, right});
        buttons->setSpacing(6);
        buttons->setAlignment(kit::StackView::Alignment::center);
        auto *spacer = new kit::View;
        // The spacer takes the spare width, which keeps the title at one end and the buttons at
        // the other.
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *row = new kit::StackView({title, spacer, buttons});
        row->setAlignment(kit::StackView::Alignment::center);
        niblayout::host(container, row, 8, 24, 8, 16);
        view->containerView = container;
        view->titleLabel = title;
        view->buttonLeft = left;
        view->bulletLabel = bullet;
        view->buttonRight = right;
        // The targets hold a plain pointer to the view, so the buttons must not outlive it.
        left->addTarget([view] { view->buttonLeftAction(); });
        right->addTarget([view] { view->buttonRightAction(); });
        return view;
    });
}
