#pragma once

#include "platform/kit/presentation/ViewController.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace kit {

class PopoverPresentationController;

// The share sheet for texts and URLs: copy to the clipboard, send by e-mail (the
// desktop's mail handler, the items in the body), and for web links open them in the
// desktop's browser. Shown as a popover.
class ActivityViewController : public ViewController {
public:
    // Items are QStrings or QUrls; anything else is left out.
    explicit ActivityViewController(QVariantList activityItems);

    static const QString copyToPasteboard;
    static const QString mail;
    static const QString openInBrowser;

    // The activities offered for the items, in order.
    QStringList activityTypes() const;
    // What a click on an activity's button does.
    void performActivity(const QString &activityType);

    // Runs once, when the sheet has gone: the activity chosen (none when closed without
    // one) and whether it was carried out.
    using CompletionWithItemsHandler = std::function<void(std::optional<QString> activityType, bool completed)>;
    void setCompletionWithItemsHandler(CompletionWithItemsHandler handler) { completion_ = std::move(handler); }

    std::shared_ptr<PopoverPresentationController> popoverPresentationController();

protected:
    void loadView() override;
    void viewDidDisappear(bool animated) override;

private:
    QString itemsText() const;
    std::vector<QUrl> webLinks() const;

    QVariantList items_;
    CompletionWithItemsHandler completion_;
    bool chosen_ = false;
    bool reported_ = false;
    std::optional<QString> chosenType_;
    bool chosenCompleted_ = false;
};

}  // namespace kit
