/*
 * Declares the blocking HTTP exchange; one network manager serves all requests of a channel, so
 * they can reuse its connections.
 */
#pragma once

#include "mirror/NetworkPart.h"

#include <memory>

class QNetworkAccessManager;

// HTTP over Qt Network, inside the network library.
class QtHttpChannel : public HttpChannel {
public:
    QtHttpChannel();
    // Defined in the .cpp, where QNetworkAccessManager is a complete type that unique_ptr can
    // delete.
    ~QtHttpChannel() override;

    HttpExchange exchange(const QByteArray &method, const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers,
                          const QByteArray &body, qint64 cap, int timeoutMs) override;

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};
