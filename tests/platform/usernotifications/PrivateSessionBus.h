#pragma once

// A private message bus for one test, a fake desktop notification server to put on it, and a
// bounded wait for the bus round trips. Header-only so that other test programs can share it.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace bustests {

// Processes events until `done` holds or `timeoutMs` passes. Only for waiting on bus I/O; the
// bound is generous, for a machine under load, since a wait that holds returns at once.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

// A bus daemon of our own. Its configuration has no service directories, so nothing installed on
// the machine (a real notification daemon, say) can be started on it by activation.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(dir_.path())
                       .toUtf8());
        file.close();
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                              QStringLiteral("--nofork")});
        daemon_.start();
        if (!daemon_.waitForStarted(60000))
            return;
        QDeadlineTimer deadline(60000);
        while (!daemon_.canReadLine() && !deadline.hasExpired())
            daemon_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }

    ~PrivateSessionBus()
    {
        for (const QString &name : names_)
            QDBusConnection::disconnectFromBus(name);
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000))
                daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }

    const QString &address() const { return address_; }

    // A connection of this process to the bus, under a name unique to it.
    QDBusConnection connect(const QString &name)
    {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// Answers org.freedesktop.Notifications calls and records them; emits the server's signals.
class FakeNotificationServer final : public QDBusVirtualObject {
public:
    struct NotifyCall {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    static QString path() { return QStringLiteral("/org/freedesktop/Notifications"); }
    static QString interface() { return QStringLiteral("org.freedesktop.Notifications"); }

    // Registers under the well-known name on `connection`.
    bool attach(QDBusConnection connection)
    {
        connection_ = connection;
        return connection_.registerVirtualObject(path(), this) &&
               connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != interface())
            return false;
        const QList<QVariant> args = message.arguments();
        if (message.member() == QStringLiteral("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities)));
            return true;
        }
        if (message.member() == QStringLiteral("Notify") && args.size() == 8) {
            NotifyCall call;
            call.appName = args[0].toString();
            call.replacesId = args[1].toUInt();
            call.appIcon = args[2].toString();
            call.summary = args[3].toString();
            call.body = args[4].toString();
            call.actions = demarshal<QStringList>(args[5]);
            call.hints = demarshal<QVariantMap>(args[6]);
            notifyCalls.append(call);
            connection.send(message.createReply(QVariant(++lastId)));
            return true;
        }
        if (message.member() == QStringLiteral("CloseNotification") && args.size() == 1) {
            closed.append(args[0].toUInt());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    QString introspect(const QString &) const override { return {}; }

    void emitActionInvoked(uint id, const QString &key)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path(), interface(), QStringLiteral("ActionInvoked"));
        signal << id << key;
        connection_.send(signal);
    }
    void emitNotificationClosed(uint id, uint reason)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path(), interface(), QStringLiteral("NotificationClosed"));
        signal << id << reason;
        connection_.send(signal);
    }

    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QList<NotifyCall> notifyCalls;
    QList<uint> closed;
    uint lastId = 40;

private:
    template <typename T>
    static T demarshal(const QVariant &v)
    {
        if (v.userType() == qMetaTypeId<QDBusArgument>())
            return qdbus_cast<T>(v.value<QDBusArgument>());
        return v.value<T>();
    }

    QDBusConnection connection_{QString()};
};

}  // namespace bustests
