#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace urltests {

// URLs as anything outside may hand the program: random bytes and code units, and the program's
// own URLs cut, spliced, doubled and re-encoded. The same seed gives the same URLs.
class HostileUrls {
public:
    explicit HostileUrls(quint32 seed) : rng_(seed) {}

    QString next()
    {
        switch (rng_.bounded(8)) {
        case 0:
            return randomLatin1(int(rng_.bounded(120)));
        case 1:
            return randomUtf16(int(rng_.bounded(120)));
        case 2:
            return scheme() + randomLatin1(int(rng_.bounded(60)));
        default: {
            QString url = valid();
            const int steps = 1 + int(rng_.bounded(4));
            for (int i = 0; i < steps; ++i)
                url = mutate(url);
            return url;
        }
        }
    }

    // The program's own URLs, each of which leads somewhere.
    QString valid()
    {
        static const QStringList bases{
            QStringLiteral("quillory://todayList"),     QStringLiteral("quillory://todayList?newTask"),
            QStringLiteral("quillory://inboxList"),     QStringLiteral("quillory://list?listId=%1"),
            QStringLiteral("quillory://todayList/newTask"), QStringLiteral("quillory://list?a=b&listId=%1&listId=x"),
            QStringLiteral("quillory:///todayList"),    QStringLiteral("todayList"),
        };
        QString base = bases[int(rng_.bounded(bases.size()))];
        if (base.contains(QStringLiteral("%1")))
            base = base.arg(uuid());
        return base;
    }

private:
    QString uuid()
    {
        QString id = QUuid::createUuidV5(QUuid(), QString::number(rng_.generate())).toString(QUuid::WithoutBraces);
        return rng_.bounded(2) ? id.toUpper() : id;
    }
    QString scheme()
    {
        static const QStringList schemes{
            QStringLiteral("quillory:"),   QStringLiteral("quillory://"),   QStringLiteral("QUILLORY://"),
            QStringLiteral("file://"),     QStringLiteral("javascript:"),   QStringLiteral("http://"),
            QStringLiteral("data:"),       QStringLiteral("mailto:"),       QStringLiteral("x-y+z.1:"),
            QStringLiteral("1quillory://"), QStringLiteral(":"),            QStringLiteral("//"),
        };
        return schemes[int(rng_.bounded(schemes.size()))];
    }
    QString piece()
    {
        static const QStringList pieces{
            QStringLiteral("%"),        QStringLiteral("%00"),       QStringLiteral("%zz"),      QStringLiteral("%2"),
            QStringLiteral("%2F"),      QStringLiteral("%252F"),     QStringLiteral("?"),        QStringLiteral("#"),
            QStringLiteral("&"),        QStringLiteral("="),         QStringLiteral("/"),        QStringLiteral(".."),
            QStringLiteral("/../../"),  QStringLiteral("@"),         QStringLiteral(":"),        QStringLiteral("["),
            QStringLiteral("]"),        QStringLiteral("\\"),        QStringLiteral(" "),        QString(QChar(0)),
            QStringLiteral("\n"),       QStringLiteral("\x1b[2J"),   QStringLiteral("%@"),       QStringLiteral("newTask"),
            QStringLiteral("listId="),  QStringLiteral("todayList"), QStringLiteral("list"),     QStringLiteral("inboxList"),
            QStringLiteral("ü"),        QStringLiteral("\u202e"),    QStringLiteral("😀"),        QString(QChar(0xD800)),
            QStringLiteral("%C3%28"),   QStringLiteral("%F0%9F"),    QStringLiteral("*"),        QStringLiteral("(.*)+"),
        };
        return pieces[int(rng_.bounded(pieces.size()))];
    }
    QString mutate(QString url)
    {
        const int at = url.isEmpty() ? 0 : int(rng_.bounded(url.size() + 1));
        switch (rng_.bounded(9)) {
        case 0:
            return url.insert(at, piece());
        case 1:
            return url.remove(at, int(rng_.bounded(8)));
        case 2:
            return url.left(at);
        case 3:
            return url + url.mid(at);  // a doubled tail: repeated parameters and paths
        case 4:
            return scheme() + url.mid(url.indexOf(QLatin1Char(':')) + 1);
        case 5:
            return url + (url.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?"))
                   + QStringLiteral("listId=") + uuid();
        case 6: {
            // A long run of one piece, as a URL of tens of kilobytes would carry.
            QString run;
            const QString p = piece();
            const int times = 1 + int(rng_.bounded(rng_.bounded(50) == 0 ? 4000 : 40));
            for (int i = 0; i < times; ++i)
                run += p;
            return url.insert(at, run);
        }
        case 7:
            return QString::fromLatin1(url.toUtf8().toPercentEncoding(QByteArrayLiteral(":/?&=")));
        default: {
            if (!url.isEmpty())
                url[int(rng_.bounded(url.size()))] = QChar(char16_t(rng_.bounded(0x10000)));
            return url;
        }
        }
    }
    QString randomLatin1(int n)
    {
        QByteArray bytes(n, '\0');
        for (auto &b : bytes)
            b = char(rng_.bounded(256));
        return QString::fromLatin1(bytes);
    }
    QString randomUtf16(int n)
    {
        QString s(n, QChar());
        for (auto &c : s)
            c = QChar(char16_t(rng_.bounded(0x10000)));
        return s;
    }

    QRandomGenerator rng_;
};

}  // namespace urltests
