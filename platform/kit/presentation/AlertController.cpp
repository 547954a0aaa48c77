/*
 * Shows an alert as a card centred over a dimmed window and runs the handler of the one action
 * chosen. The constructor installs a custom presentation that sizes the card through AlertView's
 * measuring pass and fades the dimming in and out. loadView turns the actions added so far into
 * buttons with the same indices, so actions have to be added before the view is loaded. Clicks,
 * Return and Escape all choose through triggerAction, which accepts one choice, dismisses, and
 * leaves the handler to the dismissal's completion.
 */
#include "platform/kit/presentation/AlertController.h"

#include <optional>

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/PresentationController.h"
#include "platform/kit/presentation/TransitionCoordinator.h"
#include "platform/kit/views/View.h"

#include <QPointer>

#include <algorithm>

namespace kit {
namespace {

constexpr double alertWidth = 280;
constexpr double padding = 16;
constexpr double buttonHeight = 44;

// Centres the alert's card, sized to its content, over a dimmed window.
class AlertPresentationController : public PresentationController {
public:
    using PresentationController::PresentationController;

    bool shouldPresentInFullscreen() const override { return false; }
    // Escape is left to handleEscape, which goes through the cancel action; a plain dismissal
    // would skip that action's handler.
    bool dismissesOnEscape() const override { return false; }

    QRectF frameOfPresentedViewInContainerView() const override
    {
        View *container = containerView();
        View *v = presentedView();
        if (!container || !v)
            return {};
        const QRectF b = container->bounds();
        // The width gives way in a window narrower than the card, and the height is measured at
        // the resulting width. In a 600 by 400 container, a card 120 high lands at x = (600 - 280)
        // / 2 = 160 and y = (400 - 120) / 2 = 140.
        const double w = std::min(alertWidth, b.width());
        const double h = v->hasHeightForWidth() ? v->heightForWidth(int(w)) : v->sizeHint().height();
        return QRectF((b.width() - w) / 2, (b.height() - h) / 2, w, h);
    }

    void presentationTransitionWillBegin() override
    {
        View *container = containerView();
        if (!container)
            return;
        dim_ = new View;
        dim_->setBackgroundColor(Color::white(0, 0.4));
        dim_->setAlpha(0);
        // Index 0 puts the dimming at the bottom; the card is added after it and so lies on top.
        container->insertSubview(dim_, 0);
        dim_->setFrame(container->bounds());
        if (View *v = presentedView())
            container->addSubview(v);
        fade(1);
    }
    void presentationTransitionDidEnd(bool completed) override
    {
        // A presentation that was broken off must not leave its dimming in the container.
        if (!completed && dim_)
            View::removeWidgetFromSuperview(dim_);
    }
    void dismissalTransitionWillBegin() override { fade(0); }
    void containerViewDidLayoutSubviews() override
    {
        if (View *container = containerView()) {
            if (dim_)
                dim_->setFrame(container->bounds());
            if (View *v = presentedView())
                v->setFrame(frameOfPresentedViewInContainerView());
        }
    }

private:
    void fade(double alpha)
    {
        // The closure takes its own guarded pointer rather than this, so it can still run after
        // the dimming view has been deleted. Without a coordinator the alpha is set at once.
        QPointer<View> dim = dim_;
        auto presented = presentedViewController();
        auto coordinator = presented ? presented->transitionCoordinator() : nullptr;
        if (coordinator)
            coordinator->animateAlongsideTransition([dim, alpha](const TransitionCoordinator &) {
                if (dim)
                    dim->setAlpha(alpha);
            });
        else if (dim)
            dim->setAlpha(alpha);
    }
    QPointer<View> dim_;
};

// The card: title, message, then the buttons one under another (cancel last).
class AlertView : public View {
public:
    Label *title = nullptr;
    Label *message = nullptr;
    std::vector<Button *> buttons;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(place(w, false)); }

protected:
    void layoutSubviews() override { place(width(), true); }

private:
    // Measuring and layout share this one pass, so the height reported and the frames set agree.
    // Each label with text adds its height and a gap of 6, and the last gap is then made up to the
    // full bottom padding. A title 20 high, a message 30 high and two buttons give 16 + 26 + 36 +
    // 10 + 88 = 176.
    double place(int w, bool apply) const
    {
        double y = padding;
        const double inner = std::max(0, w - int(2 * padding));
        for (Label *l : {title, message}) {
            if (!l || l->text().isEmpty())
                continue;
            const double h = l->heightForWidth(int(inner));
            if (apply)
                l->setFrame(QRectF(padding, y, inner, h));
            y += h + 6;
        }
        y += padding - 6;
        for (Button *b : buttons) {
            if (apply)
                b->setFrame(QRectF(0, y, w, buttonHeight));
            y += buttonHeight;
        }
        return y;
    }
};

}  // namespace

AlertController::AlertController(QString title, QString message, Style preferredStyle)
    : title_(std::move(title))
    , message_(std::move(message))
    , style_(preferredStyle)
{
    setModalPresentationStyle(ModalPresentationStyle::custom);
    // The presentation fills in who presents whom.
    setPresentationController(std::make_shared<AlertPresentationController>(nullptr, nullptr));
}

AlertController::~AlertController() = default;

void AlertController::addAction(const AlertActionPtr &action)
{
    if (!action)
        return;
    // The cancel action is shown last.
    if (action->style() != AlertAction::Style::cancel) {
        // Goes in before the first cancel action, or at the end if there is none: adding OK,
        // Cancel, Delete in that order leaves OK, Delete, Cancel.
        auto it = std::find_if(actions_.begin(), actions_.end(),
                               [](const AlertActionPtr &a) { return a->style() == AlertAction::Style::cancel; });
        actions_.insert(it, action);
    } else {
        actions_.push_back(action);
    }
}

void AlertController::loadView()
{
    auto *v = new AlertView;
    v->setBackgroundColor(Color::secondarySystemBackground());
    v->setCornerRadius(14);
    v->setClipsToBounds(true);
    v->setAccessibilityIdentifier(QStringLiteral("alert"));
    v->title = new Label(v);
    v->title->setText(title_);
    v->title->setFont(Font::systemFont(17, Font::Weight::semibold));
    v->title->setTextAlignment(TextAlignment::center);
    v->title->setNumberOfLines(0);
    v->message = new Label(v);
    v->message->setText(message_);
    v->message->setFont(Font::systemFont(13));
    v->message->setTextAlignment(TextAlignment::center);
    v->message->setNumberOfLines(0);
    std::weak_ptr<ViewController> weak = weak_from_this();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const auto &a = actions_[i];
        auto *b = new Button(v);
        b->setTitle(a->title());
        b->setAccessibilityIdentifier(a->title());
        b->setEnabled(a->isEnabled());
        if (a->style() == AlertAction::Style::destructive)
            b->setTitleColor(Color::systemRed());
        b->titleLabel()->setFont(Font::systemFont(17, a->style() == AlertAction::Style::cancel ? Font::Weight::semibold
                                                                                               : Font::Weight::regular));
        b->addTarget([weak, i] {
            if (auto self = std::static_pointer_cast<AlertController>(weak.lock()))
                self->triggerAction(i);
        });
        v->buttons.push_back(b);
    }
    // Same order as actions_, so an index from defaultActionIndex also finds its button.
    buttons_ = v->buttons;
    setView(v);
}

Button *AlertController::buttonForAction(std::size_t index) const
{
    return index < buttons_.size() ? buttons_[index] : nullptr;
}

void AlertController::triggerAction(std::size_t index)
{
    // The enabled flag is checked on the action itself, because Return and Escape get here without
    // going through a button.
    if (chosen_ || index >= actions_.size() || !actions_[index]->isEnabled())
        return;
    chosen_ = true;
    // The closure shares ownership of the action, so the handler can still run if the controller
    // is released during the dismissal.
    AlertActionPtr action = actions_[index];
    dismiss(true, [action] {
        if (action->handler())
            action->handler()(*action);
    });
}

std::optional<std::size_t> AlertController::defaultActionIndex() const
{
    // Return never picks a destructive action unless it is the preferred one: without a
    // plain action the cancel one is the default.
    std::optional<std::size_t> chosen;
    // A preferred action is matched by pointer whatever its style. If it was never added, nothing
    // matches here and the search goes on to the cancel action.
    for (std::size_t i = 0; i < actions_.size() && !chosen; ++i)
        if (preferred_ ? actions_[i] == preferred_ : actions_[i]->style() == AlertAction::Style::defaultStyle)
            chosen = i;
    for (std::size_t i = 0; i < actions_.size() && !chosen; ++i)
        if (actions_[i]->style() == AlertAction::Style::cancel)
            chosen = i;
    return chosen;
}

bool AlertController::handleReturn()
{
    if (const auto chosen = defaultActionIndex())
        triggerAction(*chosen);
    // Return counts as used even when there is no default action to trigger.
    return true;
}

bool AlertController::handleEscape()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]->style() == AlertAction::Style::cancel) {
            triggerAction(i);
            return true;
        }
    }
    // Without a cancel action the alert stays open, yet the key is still reported as used.
    return true;
}

}  // namespace kit
