#pragma once

#include "platform/mail/MailComposerDelegate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace mail {

// One message to be written by the user: recipients, subject and body, shown by present().
// A composer that can observe the user reports the result to its delegate; one that hands
// the message to another program reports nothing (reportsResult() is false).
class MailComposer {
public:
    virtual ~MailComposer() = default;

    // Whether this desktop can take a message at all.
    virtual bool canSendMail() const = 0;
    virtual bool reportsResult() const = 0;
    virtual void present() = 0;
    // Takes the composer off the screen, where it is on one.
    virtual void dismiss() {}

    void setMailComposeDelegate(std::weak_ptr<MailComposerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<MailComposerDelegate> mailComposeDelegate() const { return delegate_.lock(); }

    void setToRecipients(QStringList recipients) { to_ = std::move(recipients); }
    const QStringList &toRecipients() const { return to_; }
    void setSubject(QString subject) { subject_ = std::move(subject); }
    const QString &subject() const { return subject_; }
    void setMessageBody(QString body, bool isHTML)
    {
        body_ = std::move(body);
        isHTML_ = isHTML;
    }
    const QString &messageBody() const { return body_; }
    bool isBodyHTML() const { return isHTML_; }

    // A new composer from the installed factory: the desktop's mailto: hand-off unless a
    // test installed another. nullptr restores the default.
    using Factory = std::function<std::shared_ptr<MailComposer>()>;
    static std::shared_ptr<MailComposer> make();
    static void setFactory(Factory factory);

private:
    std::weak_ptr<MailComposerDelegate> delegate_;
    QStringList to_;
    QString subject_;
    QString body_;
    bool isHTML_ = false;
};

}  // namespace mail
