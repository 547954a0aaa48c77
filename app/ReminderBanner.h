#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"
#include "platform/usernotifications/IInAppBannerPresenter.h"
#include "platform/usernotifications/PendingRequestStore.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QFrame;
class QWidget;

// Reminders the desktop could not show with their buttons (no notification service, a failed
// call, a server without actions) appear at the top of the program's window with the same
// actions. A banner not answered before the program closes is kept in a file and comes back
// at the next start.
class ReminderBanner final : public QObject, public usernotifications::IInAppBannerPresenter {
    Q_OBJECT
public:
    explicit ReminderBanner(const QString &unansweredFile, QObject *parent = nullptr);
    ~ReminderBanner() override;

    // The program's file, beside the pending reminders.
    static QString defaultFile();

    void present(const usernotifications::NotificationRequest &request,
                 const QList<usernotifications::NotificationAction> &actions, Answer answer) override;
    void withdraw(const QString &requestIdentifier) override;

    // What was shown but not answered when the program last closed; the file forgets them, as
    // they are shown again through the notification centre.
    QList<usernotifications::NotificationRequest> takeUnanswered();
    // The banner widgets showing, oldest first (tests and screen readers find them by name).
    std::vector<QFrame *> showing() const;

    static QString objectNamePrefix() { return QStringLiteral("reminderBanner-"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry;
    void answer(const QString &requestIdentifier, const QString &actionIdentifier);
    void remove(const QString &requestIdentifier);
    void remember();
    void place();
    // The banners in the program's colours and font for the window's light or dark.
    void restyle();
    QWidget *host();

    usernotifications::PendingRequestStore file_;
    std::vector<std::unique_ptr<Entry>> entries_;
    QPointer<QWidget> host_;
    kit::UserInterfaceStyle styledFor_ = kit::UserInterfaceStyle::unspecified;
};
