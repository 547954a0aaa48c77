#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace screentour {

// One node of the program's tree as a screen reader reads it over AT-SPI.
struct AtspiNode {
    QString path;  // roles and names from the application down, for messages
    QString role;  // AT-SPI's role name ("push button", "list item"…)
    QString name;
    QStringList states;  // "focusable", "focused", "showing", "selected", "checked"…
    int children = 0;
    QRect extents;  // where it is on the screen, in the screen's pixels; null when it has no place

    bool has(const char *state) const { return states.contains(QLatin1String(state)); }
};

// One event the program sent over the accessibility bus.
struct AtspiEvent {
    QString type;  // "object:state-changed:focused"…
    QString role, name;  // of its source
    int detail1 = 0;
    QString data;        // the other object ("list item:Water the plants"), text it carries, or with a
                         // new value what a reader speaks for it
    QStringList states;  // of its source when it arrived

    bool has(const char *state) const { return states.contains(QLatin1String(state)); }
};

// A screen-reader stand-in in its own process: it talks to this process only over the real
// AT-SPI bus, so what it reports is what Orca would hear. Every wait keeps this process's
// event loop turning, since the answers to its questions come from here.
class AtspiProbe {
public:
    // Null reason when the probe can run; otherwise why not (the test was not started by the
    // AT-SPI runner).
    static std::optional<QString> unavailable();

    AtspiProbe();
    ~AtspiProbe();

    // Starts the probe and waits until this process shows on the AT-SPI desktop.
    bool start(QString *error);
    // The showing part of this process's tree; with `everything`, the parts that are not
    // showing too.
    std::vector<AtspiNode> walk(bool everything = false);
    // Starts recording events; returns once the program sends them. With `everything`, every
    // object, window and focus event, as a reader that listens to them all is sent them.
    bool listen(bool everything = false);
    // Forgets the events recorded so far.
    void forget();
    // Every event recorded so far, once the program has sent none for `quiet` seconds (the
    // bound stops an endless stream from hanging the run); they are forgotten.
    std::vector<AtspiEvent> takeAll(double quiet = 0.5, double bound = 60);
    // The first event (since the last one taken) whose type starts with `type` and whose source
    // (or the object it names) contains `name`; nothing after the bound (events come within milliseconds; the bound only
    // stops a missing one from hanging the run).
    std::optional<AtspiEvent> waitFor(const QString &type, const QString &name = {}, double seconds = 15);
    // The same, but the events before it stay recorded: for events whose order is not fixed.
    std::optional<AtspiEvent> waitForLeavingTheRest(const QString &type, const QString &name = {}, double seconds = 15);
    QString lastError() const { return error_; }

private:
    std::optional<QJsonObject> request(const QJsonObject &req, double seconds);
    std::optional<AtspiEvent> wait(const QString &type, const QString &name, double seconds, bool keep);

    QProcess process_;
    QByteArray buffer_;
    QString error_;
};

// The focusable nodes of `nodes` that a screen reader cannot say: without a name in words or
// a role of their own. A list or table is named by its items and needs only its role.
QStringList nodesWithoutNameOrRole(const std::vector<AtspiNode> &nodes);

}  // namespace screentour
