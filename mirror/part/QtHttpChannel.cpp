/*
 * Sends one HTTP request and blocks in a nested event loop until the reply finishes, the time runs
 * out or the body passes the cap. The last two abort the reply, which makes it emit finished, so
 * every wait ends through the same signal. The flags in the result tell the cases apart.
 */
#include "mirror/part/QtHttpChannel.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QtHttpChannel::QtHttpChannel()
    : network_(std::make_unique<QNetworkAccessManager>())
{
    // The client decides which redirect it follows.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QtHttpChannel::~QtHttpChannel() = default;

HttpExchange QtHttpChannel::exchange(const QByteArray &method, const QUrl &url,
                                     const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body, qint64 cap,
                                     int timeoutMs)
{
    QNetworkRequest req(url);
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    QNetworkReply *reply = network_->sendCustomRequest(req, method, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    HttpExchange out;
    QByteArray received;
    // Read as it arrives, so a reply over the cap is dropped before it fills the memory.
    const auto take = [&] {
        if (out.tooLarge)
            return;
        // With a cap of 1000 and 900 bytes received, 100 waiting bytes still fit, while 101 make
        // 1001 and abort the reply.
        if (received.size() + reply->bytesAvailable() > cap) {
            out.tooLarge = true;
            reply->abort();
            return;
        }
        received += reply->readAll();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the cap ends the exchange before the body is read. A reply
        // without a length is left to the check in take.
        if (length.isValid() && length.toLongLong() > cap && !out.tooLarge) {
            out.tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QIODevice::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that is already finished will not emit finished again, so the loop must not wait for
    // it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Collects what is still buffered after the last readyRead.
    take();
    // Stays 0 when no HTTP response came, as the attribute is then invalid.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = out.tooLarge ? QByteArray() : received;
    out.etag = reply->rawHeader("ETag");
    out.location = reply->rawHeader("Location");
    out.errorText = reply->errorString();
    reply->deleteLater();
    return out;
}
