#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;

namespace kit {

class InstanceLock;

// One running program per user and data home: a later launch hands its URLs to the
// running one over a local socket (reachable by the same user only) and exits. The socket is a
// plain Unix one watched by the event loop, so the start loads no network library for it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Per user and per data home, so separate homes (tests) run side by side.
    static QString defaultServerName();

    // URLs travel as the text given (QUrl would fold the host's case).
    // True when a running instance accepted the URLs (possibly none: "come to the front").
    bool handOver(const QStringList &urls, int timeoutMs = 2000);

    // Deciding who runs: the one that takes the lock in the data folder listens and runs; any
    // other hands its URLs to it, trying again with growing pauses while the holder is still
    // starting or busy, for up to `patienceMs`.
    enum class Claim { running, handedOver, noAnswer };
    struct ClaimResult {
        Claim claim = Claim::running;
        QString message;  // why a launch did not run or hand over, for the console
    };
    // `listenNow` false: the lock is taken and listen() is left to the caller, so a launch can
    // decide before it makes its GUI application and listen under that one.
    ClaimResult claim(const QStringList &urls, const QString &lockPath, int patienceMs, bool listenNow = true);
    bool holdsLock() const;
    // Becomes the running instance; a socket left by a dead instance is replaced.
    bool listen();
    bool isListening() const;
    const QString &serverName() const { return name_; }

signals:
    // A later launch's URLs, in a turn of the event loop after its answer; a launch asking for
    // what another one's URLs still waiting ask for adds nothing.
    void urlsReceived(const QStringList &urls);

private:
    class Peer;
    void accept();
    void readFrom(Peer *peer);
    void deliverLater();
    void deliverNext();

    enum class Reply { accepted, unreachable, silent };
    Reply send(const QStringList &urls, int connectMs, int answerMs);

    QString name_;
    int listenFd_ = -1;
    QByteArray listenPath_;  // the socket's file, removed when this instance stops listening
    QSocketNotifier *listening_ = nullptr;
    std::unique_ptr<InstanceLock> lock_;
    // Received and answered, not yet handed on: one launch's URLs per entry, each once.
    QList<QStringList> waiting_;
    bool deliveryPosted_ = false;
};

}  // namespace kit
