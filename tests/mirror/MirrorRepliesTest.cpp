// The mirror against replies written out here: bounded reads, redirects, credentials kept out
// of addresses, and resources that cannot be read.
#include "RecordedDavServer.h"

#include "mirror/CalDavClient.h"
#include "mirror/Mirror.h"
#include "mirror/MirrorCommand.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/SyncEngine.h"
#include "platform/dispatch/VirtualClock.h"
#include "platform/foundation/Uuid.h"
#include "store/services/CoreDataService.h"

#include "MirrorDevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

using Request = RecordedDavServer::Request;

namespace {

using mirrortest::Device;


// Takes raw bytes instead of a QString so that a test can put in text that is not valid UTF-8.
// Both arguments must end in a null byte.
QByteArray todo(const char *uid, const char *summary)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\nUID:") + uid +
           "\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:" + summary + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

// An account with one calendar, the Inbox, answering as a CalDAV server does; `resources`
// is what the Inbox holds, by file name.
struct RecordedAccount {
    // ETags are computed from the hash of the value, so replacing a body under the same name also
    // changes its tag, as an edit on a real server would.
    QMap<QByteArray, QByteArray> resources;
    // Stays the same for the whole test, which lets a test look for it in later requests and in
    // the saved state.
    QByteArray syncToken = "http://recorded/sync/1";
    std::function<QByteArray(const Request &)> override;  // a hostile answer where it gives one

    // The order of the checks matters: the two discovery questions are told apart by their body
    // before the general PROPFIND, and sync-collection before the general REPORT. A client is led
    // from the root to the principal, then to the home and its calendars.
    QByteArray answer(const Request &r) const
    {
        // An empty result from the override means that the normal answer applies, so an override
        // only has to handle the requests it wants to spoil.
        if (override)
            if (QByteArray a = override(r); !a.isEmpty())
                return a;
        using S = RecordedDavServer;
        if (r.method == "PROPFIND" && r.body.contains("current-user-principal"))
            return S::reply(207, S::multistatus("<response><href>/</href><propstat><prop><current-user-principal><href>/user/"
                                                "</href></current-user-principal></prop><status>HTTP/1.1 200 OK</status>"
                                                "</propstat></response>"));
        if (r.method == "PROPFIND" && r.body.contains("calendar-home-set"))
            return S::reply(207, S::multistatus("<response><href>/user/</href><propstat><prop><C:calendar-home-set><href>"
                                                "/user/</href></C:calendar-home-set></prop><status>HTTP/1.1 200 OK</status>"
                                                "</propstat></response>"));
        // The listing gives the home itself, a plain collection that is not a calendar, and the
        // Inbox with the marker by which it is known.
        if (r.method == "PROPFIND")
            return S::reply(207, S::multistatus(
                                     "<response><href>/user/</href><propstat><prop><resourcetype><collection/></resourcetype>"
                                     "</prop><status>HTTP/1.1 200 OK</status></propstat></response>"
                                     "<response><href>/user/inbox/</href><propstat><prop><resourcetype><collection/>"
                                     "<C:calendar/></resourcetype><displayname>Inbox</displayname><Q:kind>inbox</Q:kind>"
                                     "</prop><status>HTTP/1.1 200 OK</status></propstat></response>"));
        // The token in the request is ignored and everything held is listed again. What is new has
        // to be told from the ETags.
        if (r.method == "REPORT" && r.body.contains("sync-collection")) {
            QByteArray rs;
            for (auto it = resources.begin(); it != resources.end(); ++it)
                rs += "<response><href>/user/inbox/" + it.key() + "</href><propstat><prop><getetag>\"" +
                      QByteArray::number(qHash(it.value())) + "\"</getetag></prop><status>HTTP/1.1 200 OK</status>"
                      "</propstat></response>";
            return S::reply(207, S::multistatus(rs, syncToken));
        }
        // Also returns everything held, whatever was asked for. The bytes go into the XML as they
        // are, so a Latin-1 body ends up inside the listing, while GET below hands out each
        // resource separately.
        if (r.method == "REPORT") {
            QByteArray rs;
            for (auto it = resources.begin(); it != resources.end(); ++it)
                rs += "<response><href>/user/inbox/" + it.key() + "</href><propstat><prop><getetag>\"" +
                      QByteArray::number(qHash(it.value())) + "\"</getetag><C:calendar-data>" + it.value() +
                      "</C:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat></response>";
            return S::reply(207, S::multistatus(rs));
        }
        if (r.method == "GET") {
            // The last part of the path is the key: /user/inbox/a.ics gives a.ics.
            const QByteArray name = r.path.section(QLatin1Char('/'), -1).toUtf8();
            if (!resources.contains(name))
                return S::reply(404, {});
            return S::reply(200, resources.value(name), "ETag: \"" + QByteArray::number(qHash(resources.value(name))) + "\"\r\n");
        }
        // Writes are accepted but not stored, so tests judge what was sent by the recorded
        // requests and not by resources.
        return S::reply(201, {});
    }
};

int countOf(const RecordedDavServer &server, const QByteArray &method)
{
    int n = 0;
    for (const auto &r : server.requests())
        n += r.method == method ? 1 : 0;
    return n;
}

}  // namespace

TEST(MirrorReplies, AReplyOverItsCapIsNotReadAndStopsThePass)
{
    struct Case {
        const char *what;
        QByteArray method;  // the request whose answer is too large
        bool declaredOnly;  // a length announced, the bytes never sent
    } cases[] = {
        {"the listing of calendars", "PROPFIND", false},
        {"the listing of changes", "REPORT", false},
        {"a length announced up front", "REPORT", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordedAccount account;
        account.resources.insert("a.ics", todo("a", "From the server"));
        // Only the first matching reply is oversized, except where the length is merely announced.
        // A client that carried on or tried again would get normal answers, and the checks below
        // would then see its requests or its changes.
        bool first = true;
        account.override = [&](const Request &r) -> QByteArray {
            // The two discovery questions are let through, so that in the PROPFIND case the
            // oversized reply is the listing of calendars.
            if (r.method != c.method || r.body.contains("current-user-principal") || r.body.contains("calendar-home-set"))
                return {};
            // Announces 1 GiB against a cap of 2048 bytes but sends only a few characters. The
            // bytes received never reach the cap, so the refusal has to come from the header.
            if (c.declaredOnly)
                return "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: 1073741824\r\n\r\n<multi";
            if (!first)
                return {};
            first = false;
            // 4096 spaces are over the cap of 2048, yet the reply lists nothing and is otherwise
            // in order, so its size is the only reason to refuse it.
            return RecordedDavServer::reply(207, RecordedDavServer::multistatus(QByteArray(4096, ' ')));
        };
        RecordedDavServer server([&](const Request &r) { return account.answer(r); });
        Device device{QStringLiteral("UTC")};
        // A task not yet sent. Had the pass gone on after the failure, it would show up as a PUT.
        TaskRecord mine;
        mine.taskId = foundation::makeUuid();
        mine.name = QStringLiteral("Only here");
        ASSERT_TRUE(device.mirrorStore.apply({{}, {mine}, {}, {}}));
        if (c.method == "REPORT") {
            // The Inbox is known from before, so the pass gets to its changes.
            device.state->setMeta(QStringLiteral("home"), server.url().resolved(QUrl(QStringLiteral("/user/"))).toString());
            device.state->putCollection({SyncEngine::inboxKey(), QStringLiteral("/user/inbox/"), QString(), {}});
        }

        CalDavClient client(server.url(), QStringLiteral("user"), QStringLiteral("secret"), 30000);
        // The first number caps listings, the second a single resource.
        client.setReplyLimits({2048, 1024});
        const auto outcome = device.sync(client);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.failure.failure, DavFailure::tooLarge) << outcome.failure.errorText.toStdString();
        EXPECT_TRUE(Mirror::messageFor({server.url(), QStringLiteral("user")}, outcome.failure).contains(QLatin1String("too large")));
        // Stopped there: nothing sent, nothing here changed.
        EXPECT_EQ(countOf(server, "PUT"), 0);
        EXPECT_EQ(countOf(server, "MKCALENDAR"), 0);
        // Compared as a whole record, so a change to a single field would be noticed as well as a
        // lost or added task.
        const auto tasks = device.mirrorStore.snapshot().tasks;
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks.front(), mine);
        // With the token still empty, the next pass asks for the changes from the beginning and
        // misses none of those in the refused reply.
        if (c.method == "REPORT")
            EXPECT_TRUE(device.state->collection(SyncEngine::inboxKey())->token.isEmpty());
    }
}

TEST(MirrorReplies, OneResourceHasItsOwnSmallerCap)
{
    RecordedAccount account;
    account.resources.insert("big.ics", todo("big", QByteArray(3000, 'x').constData()));
    account.resources.insert("small.ics", todo("small", "fits"));
    RecordedDavServer server([&](const Request &r) { return account.answer(r); });
    CalDavClient client(server.url(), QStringLiteral("user"), QStringLiteral("secret"), 30000);
    client.setReplyLimits({1 << 20, 1024});
    EXPECT_EQ(client.get(client.resolve(QStringLiteral("/user/inbox/big.ics"))).failure, DavFailure::tooLarge);
    const DavResponse small = client.get(client.resolve(QStringLiteral("/user/inbox/small.ics")));
    EXPECT_TRUE(small.ok());
    EXPECT_TRUE(small.body.contains("SUMMARY:fits"));
    // The listing holding both is under its own cap.
    DavResponse failure;
    // The same big resource that get refused comes through here, because the cap for one resource
    // is not applied to the members of a listing.
    EXPECT_EQ(client.multiget(client.resolve(QStringLiteral("/user/inbox/")),
                              {QStringLiteral("/user/inbox/big.ics"), QStringLiteral("/user/inbox/small.ics")}, &failure)
                  .size(),
              2u);
    EXPECT_TRUE(failure.ok());
}

TEST(MirrorReplies, ARedirectIsFollowedOnlyToHttpsAtTheSameOrigin)
{
    // Port 443 is the default for https, so writing it out keeps the origin the same, while 8443
    // changes it. Plain http is not followed even within one origin, nor is an address that
    // carries a user name and password.
    struct Case {
        const char *from;
        const char *to;
        bool followed;
    } cases[] = {
        {"https://dav.example.org/user/", "https://dav.example.org/dav/user/", true},
        {"https://dav.example.org/", "https://dav.example.org:443/x/", true},
        {"https://dav.example.org/", "http://dav.example.org/", false},
        {"https://dav.example.org/", "https://other.example.org/", false},
        {"https://dav.example.org/", "https://dav.example.org:8443/", false},
        {"https://dav.example.org/", "https://user:pw@dav.example.org/", false},
        {"http://127.0.0.1:5232/", "http://127.0.0.1:5232/user/", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalDavClient::isFollowedRedirect(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))),
                  c.followed)
            << c.from << " -> " << c.to;

    // A server that only redirects is a failure that says where it pointed, and --connect keeps nothing.
    for (const QByteArray location : {QByteArray("/elsewhere/"), QByteArray("https://dav.elsewhere.example/")}) {
        // One of the two locations is a path on this same server, the other lies on a different
        // host, so both forms have to be reported and neither followed.
        RecordedDavServer server([&](const Request &) {
            return RecordedDavServer::reply(307, {}, "Location: " + location + "\r\n");
        });
        CalDavClient client(server.url(), QStringLiteral("user"), QStringLiteral("secret"), 30000);
        DavResponse failure;
        EXPECT_FALSE(client.discoverCalendarHome(&failure));
        EXPECT_EQ(failure.failure, DavFailure::refused);
        EXPECT_TRUE(failure.errorText.contains(QLatin1String("redirected to"))) << failure.errorText.toStdString();
        // The path form resolves to this server, so following it would have left a second request
        // here.
        EXPECT_EQ(server.requests().size(), 1);

        QTemporaryDir dir;
        // Starts out with an empty password, so one kept by the failed connect would be visible at
        // the end.
        auto credentials = std::make_shared<FixedCredentials>(QString());
        MirrorCommand command{credentials, [] { return std::optional<QString>(QStringLiteral("secret")); },
                              dir.filePath(QStringLiteral("Mirror.sqlite"))};
        QString printed;
        QTextStream out(&printed);
        // The command returns 1 when the connection fails; the next test expects 2 for arguments
        // it will not accept.
        EXPECT_EQ(command.run({QStringLiteral("quillory"), QStringLiteral("--connect"), server.url().toString(),
                               QStringLiteral("user")},
                              out),
                  1);
        // The stream buffers its output, so printed may be incomplete until it is flushed.
        out.flush();
        EXPECT_TRUE(printed.contains(QLatin1String("redirected to"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QLatin1String("Connected")));
        EXPECT_FALSE(MirrorAccount::load());
        // value_or lets no password and an empty one both count as nothing kept.
        EXPECT_TRUE(credentials->password({}).value_or(QString()).isEmpty());
    }
}

TEST(MirrorReplies, CredentialsInTheAddressAreRefusedAndNeverUsed)
{
    RecordedDavServer server([](const Request &) {
        // Asks for Basic authentication and refuses whatever is given, so the client has reason to
        // send its credentials and the recorded headers show which ones it chose.
        return RecordedDavServer::reply(401, {}, "WWW-Authenticate: Basic realm=\"dav\"\r\n");
    });
    QUrl withSecret = server.url();
    // This password differs from the one typed below, so a request header tells the two apart.
    withSecret.setUserInfo(QStringLiteral("user:secret"));

    QTemporaryDir dir;
    auto credentials = std::make_shared<FixedCredentials>(QString());
    // Shows that the address is turned down before the user is asked for a password.
    bool asked = false;
    MirrorCommand command{credentials, [&] {
                              asked = true;
                              return std::optional<QString>(QStringLiteral("typed"));
                          },
                          dir.filePath(QStringLiteral("Mirror.sqlite"))};
    QString printed;
    QTextStream out(&printed);
    EXPECT_EQ(command.run({QStringLiteral("quillory"), QStringLiteral("--connect"), withSecret.toString(), QStringLiteral("user")},
                          out),
              2);
    out.flush();
    EXPECT_TRUE(printed.contains(QLatin1String("user name as the second argument"))) << printed.toStdString();
    // The refusal may explain the problem but must not repeat the password on the terminal.
    EXPECT_FALSE(printed.contains(QLatin1String("secret")));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(MirrorAccount::load());
    EXPECT_TRUE(server.requests().isEmpty());

    // A client handed such an address anyway logs in with the password it was given, only.
    CalDavClient client(withSecret, QStringLiteral("user"), QStringLiteral("typed"), 30000);
    DavResponse failure;
    EXPECT_FALSE(client.discoverCalendarHome(&failure));
    EXPECT_EQ(failure.failure, DavFailure::unauthorized);
    ASSERT_FALSE(server.requests().isEmpty());
    // Basic authentication sends user and password joined by a colon in Base64, so the search has
    // to be for the encoded form.
    const QByteArray typed = "Basic " + QByteArray("user:typed").toBase64();
    // The header is expected in every request, the very first included, and not just in those that
    // follow the 401.
    for (const auto &r : server.requests()) {
        EXPECT_TRUE(r.headers.contains(typed)) << r.headers.toStdString();
        EXPECT_FALSE(r.headers.contains(QByteArray("user:secret").toBase64()));
    }
    // Nor does an account keep them.
    MirrorAccount{withSecret, QStringLiteral("user")}.save();
    ASSERT_TRUE(MirrorAccount::load());
    EXPECT_TRUE(MirrorAccount::load()->server.userInfo().isEmpty());
    // A saved account outlives this test's objects, and other tests here expect load() to find
    // none.
    MirrorAccount::forget();
}

namespace {

bool waitUntil(dispatch::VirtualClock &clock, const std::function<bool()> &done)
{
    // Real time again, since the requests travel over a real socket while the mirror's timers
    // follow the virtual clock.
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        clock.runPending();
        QCoreApplication::processEvents();  // the recorded server lives on this thread
        QThread::yieldCurrentThread();
    }
    return done();
}

}  // namespace

TEST(MirrorReplies, AnUnreadableTodoIsToldOnceAndFetchedAgainUntilItCanBeRead)
{
    RecordedAccount account;
    account.resources.insert("a.ics", todo("a", "Readable"));
    // The byte E9 is an accented letter in Latin-1, but in UTF-8 it opens a three-byte sequence.
    // The space after it cannot continue one, so the text is not valid UTF-8.
    account.resources.insert("b.ics", todo("b", "Caf\xe9 latin-1"));
    // Valid text but no calendar, so there are two different reasons for being unreadable in one
    // pass.
    account.resources.insert("c.ics", "not a calendar at all");
    RecordedDavServer server([&](const Request &r) { return account.answer(r); });

    dispatch::ScopedVirtualClock clock;
    QTemporaryDir dir;
    auto store = std::make_shared<CoreDataService>(nullptr, dir.path());
    Mirror::Options options;
    options.statePath = dir.filePath(QStringLiteral("Mirror.sqlite"));
    options.timeZoneId = QStringLiteral("UTC");
    Mirror mirror(store, {server.url(), QStringLiteral("user")}, std::make_shared<FixedCredentials>(QStringLiteral("secret")),
                  options);
    QStringList problems;
    mirror.setProblemHandler([&](const QString &m) { problems << m; });
    mirror.start();
    ASSERT_TRUE(waitUntil(*clock, [&] { return mirror.passesFinished() == 1; }));

    MirrorStore reader(store);
    const auto tasks = reader.snapshot().tasks;
    // The pass still counts as finished, and the two unreadable neighbours do not hold back the
    // good task.
    ASSERT_EQ(tasks.size(), 1u) << "what can be read arrives";
    EXPECT_EQ(tasks.front().name, QStringLiteral("Readable"));
    // Two unreadable resources make a single message. It names b.ics, which comes before c.ics in
    // the sorted map, and adds the other as a number.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QLatin1String("/user/inbox/b.ics"))) << problems.first().toStdString();
    EXPECT_TRUE(problems.first().contains(QLatin1String("not UTF-8"))) << problems.first().toStdString();
    EXPECT_TRUE(problems.first().contains(QLatin1String("and 1 more")));

    // The next pass asks from the same point again, and says nothing new.
    const int before = int(server.requests().size());
    // One second more than the period of 300.
    clock->advance(301);
    ASSERT_TRUE(waitUntil(*clock, [&] { return mirror.passesFinished() == 2; }));
    bool askedAgain = false;
    for (int i = before; i < server.requests().size(); ++i) {
        const auto &r = server.requests().at(i);
        // The token stands for everything up to that point having been taken. Sending it would let
        // a server leave out b.ics, which has not changed since, and the task would never arrive.
        if (r.body.contains("sync-collection"))
            EXPECT_FALSE(r.body.contains(account.syncToken)) << "the token moved past a resource not taken";
        // Once true it stays true, since a single GET for the file anywhere in the pass is enough.
        askedAgain = askedAgain || (r.method == "GET" && r.path.endsWith(QLatin1String("b.ics")));
    }
    EXPECT_TRUE(askedAgain);
    // The same two resources failed again, and a known problem is not told a second time.
    EXPECT_EQ(problems.size(), 1);

    // Mended on the server, it arrives, and the token moves on.
    account.resources.insert("b.ics", todo("b", "Caf\xc3\xa9 mended"));
    // Has to go as well: while one resource stays unreadable the token is held back, and the last
    // check would fail.
    account.resources.remove("c.ics");
    clock->advance(301);
    ASSERT_TRUE(waitUntil(*clock, [&] { return mirror.passesFinished() == 3; }));
    // The mended task joins the one from the first pass, which was not taken twice although it was
    // listed in all three.
    EXPECT_EQ(reader.snapshot().tasks.size(), 2u);
    EXPECT_EQ(problems.size(), 1);
    // Opens the state file by its path, so the token is read as it was saved and not from the
    // running mirror.
    const auto state = MirrorState::open(options.statePath, nullptr);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->collection(SyncEngine::inboxKey())->token, QString::fromLatin1(account.syncToken));
}
