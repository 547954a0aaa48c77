#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace mail {

// mailto: URLs as RFC 6068 writes them: every field percent-encoded as UTF-8, line breaks
// in the body as %0D%0A.
class MailtoURL {
public:
    // Keeps letters, digits, "-._~" and "!$'()*,:@"; everything else is encoded, so "&",
    // "=", "+", ";", "#", "%", "?", "/" and blanks can never start another field.
    static QString encode(const QString &value);
    // The address list, then subject and body (each left out when empty).
    static QString text(const QStringList &to, const QString &subject, const QString &body);
    static QUrl make(const QStringList &to, const QString &subject, const QString &body);
};

}  // namespace mail
