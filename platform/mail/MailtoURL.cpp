/*
 * Builds mailto: links in layers: encode turns one value into ASCII, text joins the encoded pieces
 * into an address list and query, and make parses the result into a QUrl. The separators are added
 * only after encoding.
 */
#include "platform/mail/MailtoURL.h"

namespace mail {

QString MailtoURL::encode(const QString &value)
{
    static const QByteArray kept = QByteArrayLiteral("-._~!$'()*,:@");
    QString out;
    const QByteArray utf8 = value.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        // The cast keeps bytes above 0x7F positive, so "é" (C3 A9) becomes %C3%A9.
        const auto u = static_cast<unsigned char>(c);
        const bool alnum = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (alnum || kept.contains(c)) {
            out.append(QLatin1Char(c));
        } else {
            out.append(QLatin1Char('%'));
            // Padding matters for small bytes: a line feed is "A" in hex and must come out as %0A.
            out.append(QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        }
    }
    return out;
}

QString MailtoURL::text(const QStringList &to, const QString &subject, const QString &body)
{
    QStringList addresses;
    for (const QString &address : to)
        addresses << encode(address);
    QString url = QStringLiteral("mailto:") + addresses.join(QLatin1Char(','));
    QStringList fields;
    if (!subject.isEmpty())
        fields << QStringLiteral("subject=") + encode(subject);
    if (!body.isEmpty()) {
        QString lines = body;
        // Everything becomes a bare \n first; expanding at once would turn an existing \r\n into
        // \r\r\n.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        fields << QStringLiteral("body=") + encode(lines);
    }
    if (!fields.isEmpty())
        url += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return url;
}

QUrl MailtoURL::make(const QStringList &to, const QString &subject, const QString &body)
{
    return QUrl::fromEncoded(text(to, subject, body).toLatin1(), QUrl::StrictMode);
}

}  // namespace mail
