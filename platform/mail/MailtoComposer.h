#pragma once

#include "platform/mail/MailComposer.h"

#include <QUrl>

namespace mail {

// Hands the message to the desktop's mail program as a mailto: URL. The body goes as
// plain text (an HTML body is turned into its text). Whatever happens in the mail program
// stays unknown here, so no result is ever reported.
class MailtoComposer final : public MailComposer {
public:
    // A mailto: handler is registered with the desktop.
    bool canSendMail() const override;
    bool reportsResult() const override { return false; }
    // Opens url() with the desktop opener.
    void present() override;

    QUrl url() const;
    QString plainTextBody() const;

    // The text of a simple HTML fragment: line breaks and paragraph ends become new lines,
    // other tags go, the five basic entities are decoded.
    static QString plainTextFromHtml(const QString &html);
};

}  // namespace mail
