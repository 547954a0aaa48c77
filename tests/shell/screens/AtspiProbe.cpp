/*
 * Talks to a child process in JSON, one object per line: commands go to its standard input and
 * answers come from its standard output. Every command goes through request(), which turns a local
 * event loop while it waits, so this process can still serve accessibility calls. start() has to
 * succeed before the other commands, and listen() comes before events are taken. Replies become
 * plain AtspiNode and AtspiEvent values, and failures come back as empty results, mostly with the
 * reason in error_. A separate check at the end sifts walked nodes for missing names and roles.
 */
#include "AtspiProbe.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace screentour {

namespace {

// A value that is no array gives an empty list, so a reply without the key reads as having no
// states.
QStringList strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &s : v.toArray())
        out << s.toString();
    return out;
}

AtspiEvent eventFrom(const QJsonObject &o)
{
    // The braces fill AtspiEvent in the order its fields are declared, so reordering the struct
    // means reordering this line. Absent keys become empty strings and 0.
    return {o.value("type").toString(), o.value("role").toString(), o.value("name").toString(), o.value("detail1").toInt(),
            o.value("data").toString(), strings(o.value("states"))};
}

}  // namespace

std::optional<QString> AtspiProbe::unavailable()
{
    // A variable that is set but empty counts as missing too, and both are needed: one is the
    // program to run, the other its argument.
    if (qEnvironmentVariableIsEmpty("QUILLORY_ATSPI_PROBE") || qEnvironmentVariableIsEmpty("QUILLORY_ATSPI_PYTHON"))
        return QStringLiteral("runs only under run-over-atspi.sh (the ctest entry tests_shell_atspi)");
    return std::nullopt;
}

AtspiProbe::AtspiProbe() { process_.setProcessChannelMode(QProcess::SeparateChannels); }

AtspiProbe::~AtspiProbe()
{
    if (process_.state() != QProcess::NotRunning) {
        // Closing the channel gives the child end of input, so it can finish by itself within 10 s
        // before it is killed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }
}

bool AtspiProbe::start(QString *error)
{
    // Qt makes its AT-SPI bridge the first time anything asks whether accessibility is on,
    // which a program normally does as its first window changes. Here no window exists yet,
    // and without the bridge the program never joins the desktop.
    QAccessible::isActive();
    process_.setProgram(qEnvironmentVariable("QUILLORY_ATSPI_PYTHON"));
    process_.setArguments({qEnvironmentVariable("QUILLORY_ATSPI_PROBE")});
    // Standard error passes through to this process's own, leaving standard output to carry
    // nothing but replies for request() to parse.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(30000)) {
        *error = QStringLiteral("the probe did not start: ") + process_.errorString();
        return false;
    }
    // The first line says the probe is ready; hello then waits for this process on the desktop.
    if (!request({}, 30)) {
        *error = error_;
        return false;
    }
    // The probe gets 30 s and the wait here 45 s, so its own error message can arrive before this
    // side gives up.
    const auto hello = request({{"cmd", "hello"}, {"pid", QCoreApplication::applicationPid()}, {"timeout", 30}}, 45);
    if (!hello || !hello->value("ok").toBool()) {
        *error = hello ? hello->value("error").toString() : error_;
        return false;
    }
    return true;
}

// Nothing in a reply is matched to its request: the next whole line is taken as the answer, so
// requests must go one at a time. An empty request writes nothing and just reads a line, as
// start() does for the ready line.
std::optional<QJsonObject> AtspiProbe::request(const QJsonObject &req, double seconds)
{
    if (!req.isEmpty())
        process_.write(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
    QDeadlineTimer deadline(qint64(seconds * 1000));
    while (true) {
        // Buffered lines are looked at before the process state, so an answer written just before
        // the child exits is still returned.
        if (const int end = buffer_.indexOf('\n'); end >= 0) {
            const QByteArray line = buffer_.left(end);
            // Only the line and its newline go; the start of a further line stays in buffer_ for
            // the next call.
            buffer_.remove(0, end + 1);
            const QJsonDocument doc = QJsonDocument::fromJson(line);
            if (doc.isObject())
                return doc.object();
            error_ = QStringLiteral("the probe said: ") + QString::fromUtf8(line);
            return std::nullopt;
        }
        if (process_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("the probe stopped");
            return std::nullopt;
        }
        if (deadline.hasExpired()) {
            error_ = QStringLiteral("the probe did not answer in %1 s").arg(seconds);
            return std::nullopt;
        }
        // The probe's questions to this process are answered here while its answer is awaited.
        QEventLoop loop;
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        // The timer gets at least 1 ms, and the expired deadline is then noticed on the next pass.
        QTimer::singleShot(std::max<qint64>(1, deadline.remainingTime()), &loop, &QEventLoop::quit);
        // Output that has already arrived may not signal again, so entering the loop then could
        // sleep until the deadline.
        if (process_.bytesAvailable() == 0)
            loop.exec();
        buffer_ += process_.readAllStandardOutput();
    }
}

// An empty result can mean failure as well as an empty tree; lastError() holds the reason for a
// failure.
std::vector<AtspiNode> AtspiProbe::walk(bool everything)
{
    std::vector<AtspiNode> nodes;
    const auto reply = request({{"cmd", "walk"}, {"all", everything}}, 90);
    if (!reply || !reply->value("ok").toBool()) {
        if (reply)
            error_ = reply->value("error").toString();
        return nodes;
    }
    for (const QJsonValue &v : reply->value("nodes").toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonArray box = o.value("extents").toArray();
        // Four numbers are x, y, width and height; any other count gives the null rectangle.
        const QRect extents = box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()) : QRect();
        nodes.push_back({o.value("path").toString(), o.value("role").toString(), o.value("name").toString(),
                         strings(o.value("states")), o.value("children").toInt(), extents});
    }
    return nodes;
}

bool AtspiProbe::listen(bool everything)
{
    const auto reply = request({{"cmd", "listen"}, {"everything", everything}}, 30);
    return reply && reply->value("ok").toBool();
}

// Uses the same command as takeAll() but drops the reply, and does not wait for quiet, so events
// still on their way can be recorded afterwards.
void AtspiProbe::forget() { request({{"cmd", "events"}}, 30); }

// Each round waits `quiet` seconds, then fetches a batch, until one comes back empty. With 0.5, a
// single burst takes two rounds, about a second. The bound is checked only between rounds, and a
// failed request returns what was gathered so far.
std::vector<AtspiEvent> AtspiProbe::takeAll(double quiet, double bound)
{
    std::vector<AtspiEvent> all;
    QDeadlineTimer deadline(qint64(bound * 1000));
    while (!deadline.hasExpired()) {
        // The program answers the probe's questions about each event while this waits.
        QEventLoop loop;
        QTimer::singleShot(qint64(quiet * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        const auto reply = request({{"cmd", "events"}}, 30);
        if (!reply)
            break;
        const QJsonArray events = reply->value("events").toArray();
        for (const QJsonValue &v : events)
            all.push_back(eventFrom(v.toObject()));
        if (events.isEmpty())
            break;
    }
    return all;
}

std::optional<AtspiEvent> AtspiProbe::waitFor(const QString &type, const QString &name, double seconds)
{
    return wait(type, name, seconds, false);
}

std::optional<AtspiEvent> AtspiProbe::waitForLeavingTheRest(const QString &type, const QString &name, double seconds)
{
    return wait(type, name, seconds, true);
}

std::optional<AtspiEvent> AtspiProbe::wait(const QString &type, const QString &name, double seconds, bool keep)
{
    // The reply is awaited 15 s longer than the probe itself waits: 30 s for the default 15.
    const auto reply = request({{"cmd", "wait"}, {"type", type}, {"name", name}, {"timeout", seconds}, {"keep", keep}}, seconds + 15);
    if (!reply)
        return std::nullopt;
    if (!reply->value("ok").toBool()) {
        // The events that did come are listed in the error, so a failed test shows what was sent
        // in place of the expected one.
        QStringList seen;
        for (const QJsonValue &v : reply->value("seen").toArray()) {
            const AtspiEvent e = eventFrom(v.toObject());
            seen << QStringLiteral("%1 %2 “%3” %4").arg(e.type, e.role, e.name).arg(e.detail1);
        }
        error_ = reply->value("error").toString() + QStringLiteral("; seen instead: ") + seen.join(QStringLiteral("; "));
        return std::nullopt;
    }
    return eventFrom(reply->value("event").toObject());
}

// A focusable list with no name passes, a push button named only with spaces is reported, and a
// focusable panel is reported even when it has a name.
QStringList nodesWithoutNameOrRole(const std::vector<AtspiNode> &nodes)
{
    static const QStringList containers = {QStringLiteral("list"), QStringLiteral("table"), QStringLiteral("tree"),
                                           QStringLiteral("tree table"), QStringLiteral("scroll pane")};
    static const QStringList noRoles = {QStringLiteral("unknown"), QStringLiteral("invalid"), QStringLiteral("filler"),
                                        QStringLiteral("panel")};
    QStringList bad;
    for (const AtspiNode &n : nodes) {
        // Either state is enough, so a node that holds the focus is checked even if it does not
        // claim to be focusable.
        if (!n.has("focusable") && !n.has("focused"))
            continue;
        const bool badRole = noRoles.contains(n.role);
        const bool badName = !containers.contains(n.role) && n.name.trimmed().isEmpty();
        if (badRole || badName)
            bad << QStringLiteral("%1 “%2” at %3").arg(n.role, n.name, n.path);
    }
    return bad;
}

}  // namespace screentour
