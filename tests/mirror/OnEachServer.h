#pragma once

#include "PlainCalDav.h"
#include "support/RadicaleServer.h"
#include "support/XandikosServer.h"

#include "mirror/CalDavClient.h"

#include <gtest/gtest.h>

#include <memory>

namespace mirrortest {

// A test run once on each real CalDAV server the machine has (skipped where one is missing),
// with the mirror's client, a client of another kind on the same account, and the mirror's
// client pointed where nothing listens (the server as seen while it is away).
class OnEachServer : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        const QString kind = QString::fromLatin1(GetParam());
        if (kind == QLatin1String("Radicale")) {
            if (!RadicaleServer::available())
                GTEST_SKIP() << "radicale is not installed";
            server = std::make_unique<RadicaleServer>();
        } else {
            if (!XandikosServer::available())
                GTEST_SKIP() << "xandikos is not installed";
            server = std::make_unique<XandikosServer>();
        }
        ASSERT_TRUE(server->start()) << server->log().toStdString();
        client = std::make_unique<CalDavClient>(server->url(), QStringLiteral("user"), QStringLiteral("secret"), 30000);
        other = std::make_unique<PlainCalDav>(server->url(), QStringLiteral("user"), QStringLiteral("secret"));
        away = std::make_unique<CalDavClient>(QUrl(QStringLiteral("http://127.0.0.1:9/")), QStringLiteral("user"),
                                              QStringLiteral("secret"), 2000);
    }

    std::unique_ptr<DavTestServer> server;
    std::unique_ptr<CalDavClient> client, away;
    std::unique_ptr<PlainCalDav> other;
};

inline const auto eachServer = ::testing::Values("Radicale", "Xandikos");
inline std::string serverName(const ::testing::TestParamInfo<const char *> &info) { return info.param; }

}  // namespace mirrortest
