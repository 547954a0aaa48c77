/*
 * Builds a text of chained repeat steps for each pair of zone and locale and compares it line by
 * line with a recorded file. sequences() places the starting times around the zone's clock changes
 * and at month ends, generate() feeds each result of nextDate() into the next call, and line()
 * writes one date per line. A second test strips the language-dependent parts from two such texts
 * and requires the rest to be equal. Any change to the layout of line() or generate() therefore
 * touches both the recorded files and that stripping.
 */
#include "store/dates/DateFunctions.h"
#include "store/dates/RepeatPeriod.h"
#include "store/dates/RepeatRuleModel.h"

#include "DomainTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

// Chains of repeat steps, each from the previous result, compared with the files in
// tests/store/data. Run with QUILLORY_REGENERATE_GOLDEN=1 to write the files afresh (then
// read the diff before committing it).

using domaintest::iso;
using foundation::Date;

namespace {

constexpr int kSteps = 14;

// Where each zone changes its clocks in 2025, as local dates and the wall hour that is
// skipped (spring) or repeated (autumn).
struct Zone {
    const char *id;
    int springMonth, springDay, springHour;
    int fallMonth, fallDay, fallHour;
};

const Zone zones[] = {
    {"Europe/Berlin", 3, 30, 2, 10, 26, 2},
    {"Pacific/Auckland", 9, 28, 2, 4, 6, 2},
    {"America/Havana", 3, 9, 0, 11, 2, 0},
};

const char *const locales[] = {"en_US", "de_DE"};

// The start is a local wall time in the zone under test; rule matters for the custom period and is
// absent for the presets.
struct Sequence {
    QString title;
    RepeatPeriod period;
    std::optional<RepeatRuleModel> rule;
    int y, mo, d, h, mi;
};

RepeatRuleModel custom(std::int64_t frequency, std::int64_t interval, std::optional<QList<int>> weekdays = {})
{
    return RepeatRuleModel{frequency, interval, std::move(weekdays)};
}

QList<Sequence> sequences(const Zone &z)
{
    // Starts are counted back from the clock change so that a later step lands on it. In Berlin,
    // with the change on 30 March, daily begins on the 29th and meets it in step 1, weekly begins
    // on the 16th and meets it in step 2, and every 3 days begins on the 21st and meets it in step
    // 3. The fixed starts on 29 February and the 30th or 31st exercise months that are too short.
    const int gapHour = z.springHour, repeatHour = z.fallHour;
    return {
        {"kNever", RepeatPeriod::never, std::nullopt, 2025, 1, 31, 9, 30},
        {"kHourly over the spring change", RepeatPeriod::hourly, std::nullopt, 2025, z.springMonth, z.springDay,
         gapHour - 3, 30},
        {"kHourly over the autumn change", RepeatPeriod::hourly, std::nullopt, 2025, z.fallMonth, z.fallDay,
         repeatHour - 3, 30},
        {"kDaily from a time the spring change skips", RepeatPeriod::daily, std::nullopt, 2025, z.springMonth,
         z.springDay - 1, gapHour, 30},
        {"kDaily from a time the autumn change repeats", RepeatPeriod::daily, std::nullopt, 2025, z.fallMonth,
         z.fallDay - 1, repeatHour, 30},
        {"kWeekly", RepeatPeriod::weekly, std::nullopt, 2025, z.springMonth, z.springDay - 14, gapHour, 30},
        {"kFortnightly", RepeatPeriod::fortnightly, std::nullopt, 2025, z.springMonth, z.springDay - 14, gapHour, 30},
        {"kMonthly from 31 Jan", RepeatPeriod::monthly, std::nullopt, 2025, 1, 31, 9, 30},
        {"kEvery3months from 30 Nov", RepeatPeriod::every3months, std::nullopt, 2024, 11, 30, 9, 30},
        {"kEvery6months from 31 Aug", RepeatPeriod::every6months, std::nullopt, 2024, 8, 31, 9, 30},
        {"kYearly from 29 Feb", RepeatPeriod::yearly, std::nullopt, 2024, 2, 29, 9, 30},
        {"custom hourly every 5", RepeatPeriod::custom, custom(0, 5), 2025, z.springMonth, z.springDay - 1, 20, 0},
        {"custom daily every 3", RepeatPeriod::custom, custom(1, 3), 2025, z.springMonth, z.springDay - 9, gapHour,
         30},
        {"custom weekly 1,4 every 2", RepeatPeriod::custom, custom(2, 2, QList<int>{1, 4}), 2025, 3, 5, 9, 30},
        {"custom weekly 1 every 2", RepeatPeriod::custom, custom(2, 2, QList<int>{1}), 2025, 2, 23, 10, 0},
        {"custom weekly 1", RepeatPeriod::custom, custom(2, 1, QList<int>{1}), 2025, 2, 27, 10, 0},
        {"custom weekly 1,7 every 3", RepeatPeriod::custom, custom(2, 3, QList<int>{1, 7}), 2025, 3, 1, 12, 0},
        {"custom weekly 2,4,6", RepeatPeriod::custom, custom(2, 1, QList<int>{2, 4, 6}), 2025, 10, 20, 9, 30},
        {"custom monthly every 2 from 31 Jan", RepeatPeriod::custom, custom(3, 2), 2025, 1, 31, 9, 30},
        {"custom yearly every 4 from 29 Feb", RepeatPeriod::custom, custom(4, 4), 2024, 2, 29, 8, 0},
    };
}

QString line(const AppCalendar &cal, Date d)
{
    // Two spaces separate the fields, and the localized text comes last. The locale comparison
    // below relies on both when it cuts that text off.
    return QStringLiteral("%1  wd %2  %3")
        .arg(iso(cal, d))
        .arg(cal.weekday(d))
        .arg(formattedReminderDate(d, cal).value_or(QString()));
}

QString generate(const Zone &zone, const char *locale)
{
    const AppCalendar cal(zone.id, locale);
    QString out;
    QTextStream s(&out);
    s << "# Repeat steps chained from the previous result; zone " << zone.id << ", locale " << locale << "\n";
    s << "# first weekday " << cal.firstWeekday() << ":";
    for (const auto &[number, name] : cal.orderedWeekdays())
        s << " " << number << "=" << name;
    s << "\n";
    for (const Sequence &seq : sequences(zone)) {
        const auto start = cal.date(seq.y, seq.mo, seq.d, seq.h, seq.mi);
        // A start the calendar cannot form is written down instead of failing the test, so this
        // outcome is recorded and compared like the others.
        if (!start) {
            s << "\n== " << seq.title << ": no start\n";
            continue;
        }
        s << "\n== " << seq.title << "\n   " << line(cal, *start) << "\n";
        std::optional<Date> d = start;
        for (int i = 1; i <= kSteps; ++i) {
            d = nextDate(seq.period, *d, seq.rule, cal);
            // An absent result ends the chain, as there is no date to step from; kNever thus
            // yields the single line " 1 none".
            if (!d) {
                s << QStringLiteral("%1 none\n").arg(i, 2);
                break;
            }
            s << QStringLiteral("%1 ").arg(i, 2) << line(cal, *d) << "\n";
        }
    }
    return out;
}

QString fileName(const Zone &zone, const char *locale)
{
    // The slash of a zone id would act as a directory separator: Europe/Berlin becomes
    // Europe_Berlin.
    return QStringLiteral("recurrence-%1-%2.txt").arg(QString(zone.id).replace('/', '_'), locale);
}

TEST(RecurrenceGolden, ChainsMatchTheRecordedFiles)
{
    const bool regenerate = qEnvironmentVariable("QUILLORY_REGENERATE_GOLDEN") == QLatin1String("1");
    const QDir dir(QStringLiteral(QUILLORY_TEST_DATA));
    for (const Zone &zone : zones) {
        for (const char *locale : locales) {
            const QString text = generate(zone, locale);
            QFile file(dir.filePath(fileName(zone, locale)));
            if (regenerate) {
                ASSERT_TRUE(dir.exists() || QDir().mkpath(dir.path()));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.fileName().toStdString();
                file.write(text.toUtf8());
                // A regenerating run compares nothing, so its success says nothing about the
                // results.
                continue;
            }
            // Reading and writing both work without text mode, so the recorded files need plain \n
            // line ends.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << file.fileName().toStdString()
                                                        << " (run with QUILLORY_REGENERATE_GOLDEN=1)";
            const QStringList expected = QString::fromUtf8(file.readAll()).split('\n');
            const QStringList actual = text.split('\n');
            // Runs to the end of the longer text, so missing or extra lines also show up as a
            // difference. The assertion stops at the first one, since later steps of a chain
            // depend on the earlier ones.
            for (int i = 0; i < std::max(expected.size(), actual.size()); ++i) {
                const QString e = i < expected.size() ? expected[i] : QStringLiteral("(end of file)");
                const QString a = i < actual.size() ? actual[i] : QStringLiteral("(end of output)");
                ASSERT_EQ(a, e) << fileName(zone, locale).toStdString() << " line " << i + 1;
            }
        }
    }
}

// The arithmetic does not depend on the locale: only the names in the texts differ.
TEST(RecurrenceGolden, LocalesWithDifferentFirstWeekdaysGiveTheSameDates)
{
    auto dates = [](const QString &text) {
        QStringList out;
        for (const QString &l : text.split('\n')) {
            if (l.startsWith('#'))
                continue;
            // Keeps the first two fields and drops the names. A step line leaves number, date and
            // weekday number; the start line is indented by three spaces, so its first field is
            // empty and just the date remains. Both locales are cut alike.
            out.append(l.section(QStringLiteral("  "), 0, 1));
        }
        return out;
    };
    for (const Zone &zone : zones) {
        // If both locales began the week on the same day, the comparison that follows would prove
        // nothing about the first weekday.
        EXPECT_NE(AppCalendar(zone.id, "en_US").firstWeekday(), AppCalendar(zone.id, "de_DE").firstWeekday());
        EXPECT_EQ(dates(generate(zone, "en_US")), dates(generate(zone, "de_DE"))) << zone.id;
    }
}

}  // namespace
