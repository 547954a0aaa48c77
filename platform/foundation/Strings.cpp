/*
 * Looks up texts in a JSON table read from the program's resources on first use, and picks plural
 * forms with ICU. An entry is either one string or an object of forms keyed by plural category.
 * The public functions take the table's mutex, and table() and rules() count on it being held. A
 * key without a usable text comes back between double asterisks.
 */
#include "platform/foundation/Strings.h"

#include "platform/foundation/Console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

#include <memory>
#include <mutex>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace foundation {

namespace {
struct Table {
    QJsonObject entries;
    QString locale = QStringLiteral("en");
    std::unique_ptr<icu::PluralRules> rules;
};

std::mutex &tableMutex()
{
    static std::mutex m;
    return m;
}

Table &table()
{
    // Read once: if the resource is missing, the table stays empty for the whole run and is not
    // tried again.
    static Table t = [] {
        Table t;
        QFile f(QStringLiteral(":/strings/Localizable.json"));
        if (f.open(QIODevice::ReadOnly)) {
            const auto doc = QJsonDocument::fromJson(f.readAll());
            t.entries = doc.object();
        } else {
            print(QStringLiteral("The string table \"Localizable\" is missing"));
        }
        return t;
    }();
    return t;
}

icu::PluralRules *rules(Table &t)
{
    if (!t.rules) {
        UErrorCode status = U_ZERO_ERROR;
        t.rules.reset(icu::PluralRules::forLocale(icu::Locale(t.locale.toUtf8().constData()), status));
        // A failed build leaves null, so the caller uses "other" and the next plural lookup tries
        // again.
        if (U_FAILURE(status))
            t.rules.reset();
    }
    return t.rules.get();
}

// Every "%d", "%ld", "%lld" and "%@" becomes the count. Read by hand: a pattern would be compiled
// at start for the first screen's header.
QString fillCount(const QString &text, qint64 count)
{
    const QString number = QString::number(count);
    QString out;
    out.reserve(text.size() + number.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%') {
            const QStringView rest = QStringView(text).mid(i + 1);
            qsizetype length = 0;
            for (const char *form : {"lld", "ld", "d", "@"}) {
                if (rest.startsWith(QLatin1String(form))) {
                    length = qsizetype(std::strlen(form));
                    break;
                }
            }
            if (length > 0) {
                out += number;
                // Stops on the form's last character; the loop's own step passes it. In "%lld
                // files" i goes from 0 to 3, then to 4.
                i += length;
                continue;
            }
        }
        // A percent sign before anything else stays as it is, so "100%" survives.
        out += text.at(i);
    }
    return out;
}
}  // namespace

QString localized(const QString &key)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    const QJsonValue v = table().entries.value(key);
    if (v.isString())
        return v.toString();
    if (v.isObject()) {
        // With no count to choose by, the general form is given, its placeholders unfilled.
        const QJsonValue other = v.toObject().value(QStringLiteral("other"));
        if (other.isString())
            return other.toString();
    }
    return QStringLiteral("**") + key + QStringLiteral("**");
}

QString localizedPlural(const QString &key, qint64 count)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    Table &t = table();
    const QJsonValue v = t.entries.value(key);
    if (v.isString())
        return fillCount(v.toString(), count);
    if (!v.isObject())
        return QStringLiteral("**") + key + QStringLiteral("**");
    const QJsonObject forms = v.toObject();
    QString category = QStringLiteral("other");
    if (auto *r = rules(t)) {
        // In English 1 gives "one" and 2 gives "other"; in Russian 2 gives "few".
        const icu::UnicodeString c = r->select(double(count));
        std::string utf8;
        c.toUTF8String(utf8);
        category = QString::fromStdString(utf8);
    }
    // An explicit "zero" form wins for 0 where the table has one, as plural tables allow.
    if (count == 0 && forms.contains(QStringLiteral("zero")))
        category = QStringLiteral("zero");
    // The table may lack the category the rules chose; "other" then stands in.
    QJsonValue form = forms.value(category);
    if (!form.isString())
        form = forms.value(QStringLiteral("other"));
    if (!form.isString())
        return QStringLiteral("**") + key + QStringLiteral("**");
    return fillCount(form.toString(), count);
}

bool hasLocalizedKey(const QString &key)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    return table().entries.contains(key);
}

void setStringsLocale(const QString &icuLocale)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    table().locale = icuLocale;
    // The cached rules belong to the previous locale, so the next plural lookup must build new
    // ones; the loaded texts stay the same.
    table().rules.reset();
}

}  // namespace foundation
