#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// What the mirror asks of the network and of the desktop's secret service. Both live in a library
// of their own (mirror/part/, built as libquillory-network.so) that is opened at the first
// request: a start without an account loads neither Qt Network, with its Kerberos and proxy
// libraries, nor the keychain.

// One HTTP exchange as it came back.
struct HttpExchange {
    int status = 0;  // 0: no answer
    QByteArray body;
    QByteArray etag;
    QByteArray location;
    QString errorText;  // the network's words when there was no answer
    bool timedOut = false;
    bool tooLarge = false;  // longer than the cap: stopped and not kept
};

class HttpChannel {
public:
    virtual ~HttpChannel() = default;
    // One request, no redirect followed. Blocks, spinning a local event loop: use the channel on
    // the thread that made it.
    virtual HttpExchange exchange(const QByteArray &method, const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers,
                                  const QByteArray &body, qint64 cap, int timeoutMs) = 0;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<QString> read(const QString &service, const QString &key) = 0;
    // Never into a plain file: without a secret service nothing is kept.
    virtual bool write(const QString &service, const QString &key, const QString &secret, QString *error) = 0;
    virtual void remove(const QString &service, const QString &key) = 0;
};

// The table the library hands out.
struct NetworkPartTable {
    int version;
    HttpChannel *(*makeHttpChannel)();
    SecretStore *(*makeSecretStore)();
};

namespace networkpart {

inline constexpr int version = 1;
inline constexpr const char *libraryName = "libquillory-network.so";
inline constexpr const char *entryName = "quillory_network_part";

// Opened once and kept open; nothing, with the reason in `error`, when it cannot be.
const NetworkPartTable *load(QString *error = nullptr);
std::unique_ptr<HttpChannel> makeHttpChannel(QString *error = nullptr);
std::unique_ptr<SecretStore> makeSecretStore(QString *error = nullptr);

}  // namespace networkpart
