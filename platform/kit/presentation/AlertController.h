#pragma once

#include "platform/kit/presentation/AlertAction.h"
#include "platform/kit/presentation/ViewController.h"

#include <QString>

#include <optional>
#include <vector>

namespace kit {

class Button;
class Label;

// A message with buttons, shown as a card in the middle of the dimmed window. Choosing
// an action closes the alert and then runs the action's handler, once: later clicks are
// ignored. Escape chooses the cancel action, if there is one; Return the default action;
// a click outside does nothing.
class AlertController : public ViewController {
public:
    enum class Style { actionSheet = 0, alert = 1 };

    AlertController(QString title, QString message, Style preferredStyle = Style::alert);
    ~AlertController() override;

    const QString &alertTitle() const { return title_; }
    const QString &message() const { return message_; }
    Style preferredStyle() const { return style_; }

    void addAction(const AlertActionPtr &action);
    const std::vector<AlertActionPtr> &actions() const { return actions_; }

    // What a click on the action's button does.
    void triggerAction(std::size_t index);
    // Escape: the cancel action, if any. True when the key was used.
    bool handleEscape();
    // The action Return chooses; without one, the first plain (neither cancel nor destructive)
    // action, else the cancel action.
    const AlertActionPtr &preferredAction() const { return preferred_; }
    void setPreferredAction(const AlertActionPtr &action) { preferred_ = action; }
    // Return: the default action, if any. True when the key was used.
    bool handleReturn();
    // The index of the action Return chooses, if there is one.
    std::optional<std::size_t> defaultActionIndex() const;
    // The button of the action at `index` once the view is loaded.
    Button *buttonForAction(std::size_t index) const;

protected:
    void loadView() override;

private:
    QString title_;
    QString message_;
    Style style_;
    std::vector<AlertActionPtr> actions_;
    AlertActionPtr preferred_;
    std::vector<Button *> buttons_;
    bool chosen_ = false;
};

using AlertControllerPtr = std::shared_ptr<AlertController>;

}  // namespace kit
