/*
 * Checks what the analytics clients emit by watching the two places their records end up: the
 * default log, which appends JSON lines to disk, and a recording sink, which keeps records in
 * memory. The product and usage clients are shared instances that hold state between calls, so the
 * fixture resets both around each of its tests. Tests that use the sink install it before the
 * first client call and then compare kinds, names, properties and order. The last test stands
 * apart and parses small settings files from a temporary directory.
 */
#include "platform/analytics/AttributionClient.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "tests/support/doubles/RecordingSink.h"
#include "platform/analytics/UsageAnalyticsClient.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using analytics::Client;
using analytics::EventRecord;

class AnalyticsClients : public ::testing::Test {
protected:
    void SetUp() override
    {
        analytics::ProductAnalyticsClient::instance().resetForTesting();
        analytics::UsageAnalyticsClient::instance().resetForTesting();
    }
    // Resetting again on the way out keeps a configured client from leaking into tests that don't
    // use this fixture.
    void TearDown() override { SetUp(); }
};

// A file that can't be opened gives an empty list, so the caller's size check fails. A line that
// isn't a JSON object still counts, as an empty object.
QList<QJsonObject> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> out;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

TEST_F(AnalyticsClients, TheDefaultLogAppendsJsonLinesUnderTheStateDirectory)
{
    // The half second is deliberate: 1781510400.5 is 08:00:00.5 UTC on 15 June 2026, so the time
    // check below also covers the fraction, written with six digits.
    dispatch::ScopedVirtualClock clock(foundation::Date::fromSecondsSince1970(1'781'510'400.5));
    // Used only to learn the path; the lines themselves come from the product client, as no sink
    // is installed here.
    analytics::EventLog defaultLog;
    const QString path = defaultLog.filePath();
    EXPECT_TRUE(path.startsWith(foundation::Paths::stateDir() + QLatin1Char('/')));
    // The log appends, so lines left by an earlier run would shift the indexes and the count
    // below.
    QFile::remove(path);

    auto &product = analytics::ProductAnalyticsClient::instance();
    product.logEvent(QStringLiteral("Rate_Click"));
    product.logEvent(QStringLiteral("Complete_Task"), QVariantMap{{"date", true}, {"date_value", "Today"}});
    product.logEvent(QStringLiteral("More_Click"), QVariantMap{});
    product.identify(analytics::Identify().add(QStringLiteral("completed tasks count"), 1).set(QStringLiteral("cohort date"), "20261214"));

    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].value("client").toString(), "product");
    EXPECT_EQ(lines[0].value("kind").toString(), "event");
    EXPECT_EQ(lines[0].value("name").toString(), "Rate_Click");
    EXPECT_FALSE(lines[0].contains("properties")) << "an event without properties";
    EXPECT_EQ(lines[0].value("time").toString(), QStringLiteral("2026-06-15T08:00:00.500000Z"));
    EXPECT_EQ(lines[1].value("properties").toObject().toVariantMap(), (QVariantMap{{"date", true}, {"date_value", "Today"}}));
    EXPECT_TRUE(lines[2].value("properties").toObject().isEmpty());
    EXPECT_TRUE(lines[2].contains("properties")) << "an empty table is still a table";
    // Comparing the compact text pins the order of the operations to the order of the calls, add
    // before set.
    const QString ops = QString::fromUtf8(QJsonDocument(lines[3].value("userProperties").toArray()).toJson(QJsonDocument::Compact));
    EXPECT_EQ(ops, R"([{"op":"add","property":"completed tasks count","value":1},{"op":"set","property":"cohort date","value":"20261214"}])");
}

TEST_F(AnalyticsClients, AnUnwritableLogDropsTheLineQuietly)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a regular file, so opening must fail whatever rights the test
    // runs with.
    analytics::EventLog log(dir.filePath("file/events.jsonl"));
    EventRecord r;
    r.name = QStringLiteral("x");
    log.deliver(r);   // must neither throw nor crash
    EXPECT_FALSE(QFile::exists(dir.filePath("file/events.jsonl")));
}

TEST_F(AnalyticsClients, SessionEventsFollowTheSetting)
{
    analytics::ScopedRecordingSink sink;
    auto &product = analytics::ProductAnalyticsClient::instance();
    product.initialize();
    product.endSession();
    EXPECT_TRUE(sink->records().empty()) << "session events are off by default";

    // The sink stays installed and is still empty, so every record checked below comes from this
    // second half.
    product.resetForTesting();
    product.setTrackingSessionEvents(true);
    product.initialize();
    // Starting and ending twice must still give one start and one end.
    product.initialize();
    product.endSession();
    product.endSession();
    std::vector<QString> marks;
    for (const auto &r : sink->records()) {
        EXPECT_EQ(r.kind, EventRecord::Kind::session);
        marks.push_back(r.name);
    }
    EXPECT_EQ(marks, (std::vector<QString>{"session_start", "session_end"}));

    product.identify(analytics::Identify());
    EXPECT_EQ(sink->records().size(), 2u) << "an empty identify is not sent";
}

TEST_F(AnalyticsClients, UsageEventsNeedAConfiguredClient)
{
    analytics::ScopedRecordingSink sink;
    auto &usage = analytics::UsageAnalyticsClient::instance();
    // An event logged before configure is dropped, not queued: it would otherwise raise the count
    // of four below.
    usage.logEvent(QStringLiteral("early"));
    EXPECT_TRUE(sink->records().empty());

    usage.configure();
    usage.logScreenView(QStringLiteral("Today List"), QStringLiteral("TodayListViewController"));
    usage.logScreenView(QStringLiteral("Notes"));
    // With collection off the configure call is still recorded, but the event after it is not.
    usage.configure(analytics::UsageAnalyticsOptions{QStringLiteral("app"), false});
    usage.logEvent(QStringLiteral("off"));

    const auto events = sink->records(Client::usage);
    ASSERT_EQ(events.size(), 4u);   // configure, two screen views, configure
    EXPECT_EQ(events[1].name, "screen_view");
    EXPECT_EQ(events[1].properties, (QVariantMap{{"screen_name", "Today List"}, {"screen_class", "TodayListViewController"}}));
    EXPECT_EQ(events[2].properties, (QVariantMap{{"screen_name", "Notes"}}));
    // The names leave out the two configure records that the full list contains.
    EXPECT_EQ(sink->eventNames(Client::usage), (QStringList{"screen_view", "screen_view"}));
}

TEST_F(AnalyticsClients, AttributionGoesToTheSinkOnly)
{
    analytics::ScopedRecordingSink sink;
    analytics::AttributionClient::instance().trackEvent(QStringLiteral("abc123"));
    EXPECT_EQ(sink->eventNames(Client::attribution), QStringList{"abc123"});
}

TEST(UsageAnalyticsOptions, SettingsFile)
{
    QTemporaryDir dir;
    // Returns the full path. The QFile closes as the lambda returns, so the bytes are on disk
    // before they are parsed. EXPECT is used because ASSERT can't appear in a function that
    // returns a value.
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    struct Case {
        const char *what;
        QString path;
        std::optional<analytics::UsageAnalyticsOptions> expected;
    };
    // One bad field refuses the whole file, even beside a valid appId. The large file is
    // well-formed JSON with a valid appId, so only its size of over 70000 bytes can refuse it.
    // Leaving out collectionEnabled means true.
    const std::vector<Case> cases{
        {"missing", dir.filePath("none.json"), std::nullopt},
        {"empty path", QString(), std::nullopt},
        {"not JSON", write("bad.json", "{appId"), std::nullopt},
        {"not an object", write("array.json", "[1]"), std::nullopt},
        {"no appId", write("noid.json", R"({"collectionEnabled": true})"), std::nullopt},
        {"appId not a string", write("numid.json", R"({"appId": 3})"), std::nullopt},
        {"flag not a bool", write("flag.json", R"({"appId": "a", "collectionEnabled": "yes"})"), std::nullopt},
        {"too large", write("big.json", "{\"appId\": \"a\", \"pad\": \"" + QByteArray(70000, 'x') + "\"}"), std::nullopt},
        {"appId only", write("ok.json", R"({"appId": "quillory"})"), analytics::UsageAnalyticsOptions{"quillory", true}},
        {"collection off", write("off.json", R"({"appId": "q", "collectionEnabled": false})"), analytics::UsageAnalyticsOptions{"q", false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(analytics::UsageAnalyticsOptions::fromFile(c.path), c.expected) << c.what;
}

}  // namespace
