/*
 * Turns recorded analytics calls into one-line strings, so a test can compare what was sent with a
 * plain list of expected lines. The sink collects records while a test runs; sent() walks them in
 * order, leaves out the configuration ones and passes the rest to describe(). The clients are
 * shared instances that outlive a test, so TearDown resets both.
 */
#pragma once

#include "platform/analytics/ProductAnalyticsClient.h"
#include "tests/support/doubles/RecordingSink.h"
#include "platform/analytics/UsageAnalyticsClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

// One line per record: "usage screen_view {...}", "product Complete_Task", "product identify add completed tasks count 1".
inline QString describe(const analytics::EventRecord &r)
{
    QString line = analytics::clientName(r.client) + QLatin1Char(' ');
    if (r.kind == analytics::EventRecord::Kind::identify) {
        QStringList ops;
        for (const auto &op : r.userProperties)
            ops << QStringLiteral("%1 %2 %3").arg(op.kind == analytics::UserPropertyOperation::Kind::add ? "add" : "set", op.property,
                                                 op.value.toString());
        // Identify records end here, without their name or properties. Two operations read as "set
        // plan pro; add count 1".
        return line + QStringLiteral("identify ") + ops.join(QStringLiteral("; "));
    }
    line += r.name;
    // The flag decides, not the map: a flagged record with an empty map still ends in "{}".
    if (r.hasProperties)
        line += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(r.properties)).toJson(QJsonDocument::Compact));
    return line;
}

// Records what the analytics clients are given, with both clients in a fresh, configured state.
class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        analytics::ProductAnalyticsClient::instance().resetForTesting();
        analytics::UsageAnalyticsClient::instance().configure();
        // Cleared last, so that nothing recorded during setup shows up in sent().
        sink->clear();
    }
    void TearDown() override
    {
        analytics::ProductAnalyticsClient::instance().resetForTesting();
        analytics::UsageAnalyticsClient::instance().resetForTesting();
    }
    QStringList sent()
    {
        QStringList out;
        for (const auto &r : sink->records())
            if (r.kind != analytics::EventRecord::Kind::configuration)
                out << describe(r);
        return out;
    }

    analytics::ScopedRecordingSink sink;
};
