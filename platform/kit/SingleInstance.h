#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace kit {

// One running program per user and data home: a later launch hands its URLs to the
// running one over a local socket (reachable by the same user only) and exits.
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
    // Becomes the running instance; a socket left by a dead instance is replaced.
    bool listen();
    bool isListening() const;
    const QString &serverName() const { return name_; }

signals:
    void urlsReceived(const QStringList &urls);

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QString name_;
    QLocalServer *server_ = nullptr;
};

}  // namespace kit
