/*
 * Presents a message by building a mailto: URL from its fields, with an HTML body first reduced to
 * text, and passing that URL to the application to open.
 */
#include "platform/mail/MailtoComposer.h"

#include "platform/kit/application/Application.h"
#include "platform/mail/MailtoURL.h"
#include "platform/mail/URLSchemeHandlers.h"

#include <QRegularExpression>

namespace mail {

bool MailtoComposer::canSendMail() const
{
    return URLSchemeHandlers::shared().hasHandler(QStringLiteral("mailto"));
}

QString MailtoComposer::plainTextBody() const
{
    return isBodyHTML() ? plainTextFromHtml(messageBody()) : messageBody();
}

QUrl MailtoComposer::url() const
{
    return MailtoURL::make(toRecipients(), subject(), plainTextBody());
}

void MailtoComposer::present()
{
    // The opener gets the URL as one argument; no shell sees it.
    kit::Application::shared().open(url());
}

QString MailtoComposer::plainTextFromHtml(const QString &html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>\\n?|</p>\\n?"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    // Must precede the tag removal, which would delete the breaks; a br tag followed by a newline
    // gives one newline, not two.
    text.replace(lineBreak, QStringLiteral("\n"));
    // Runs before decoding, so an escaped &lt;b&gt; stays as text.
    text.remove(tag);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Ampersands come last so that nothing is decoded twice: &amp;lt; ends as &lt; and not as <.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace mail
