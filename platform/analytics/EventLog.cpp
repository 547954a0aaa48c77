/*
 * Serialises each record and appends it to the log, creating the directory on the way. The JSON is
 * built before the lock is taken; resolving the path, opening and writing happen under it, so
 * threads sharing one EventLog cannot mix their lines. The file is opened and closed for each
 * record.
 */
#include "platform/analytics/EventLog.h"

#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace analytics {

EventLog::EventLog(QString filePath) : path_(std::move(filePath)) {}

QString EventLog::filePath() const
{
    if (!path_.isEmpty())
        return path_;
    return foundation::Paths::stateDir() + QStringLiteral("/analytics-events.jsonl");
}

QByteArray EventLog::jsonLine(const EventRecord &record)
{
    QJsonObject line;
    line.insert(QStringLiteral("client"), clientName(record.client));
    line.insert(QStringLiteral("kind"), kindName(record.kind));
    if (!record.name.isEmpty())
        line.insert(QStringLiteral("name"), record.name);
    // The flag decides, not emptiness: an event sent with an empty table gets "properties":{}, one
    // sent without a table gets no such key.
    if (record.hasProperties)
        line.insert(QStringLiteral("properties"), QJsonObject::fromVariantMap(record.properties));
    if (!record.userProperties.empty()) {
        QJsonArray ops;
        for (const auto &op : record.userProperties) {
            QJsonObject o;
            o.insert(QStringLiteral("op"), op.kind == UserPropertyOperation::Kind::add ? QStringLiteral("add") : QStringLiteral("set"));
            o.insert(QStringLiteral("property"), op.property);
            o.insert(QStringLiteral("value"), QJsonValue::fromVariant(op.value));
            ops.append(o);
        }
        line.insert(QStringLiteral("userProperties"), ops);
    }
    line.insert(QStringLiteral("time"), record.time.toIsoString());
    // Compact output holds no line breaks and escapes those inside strings, so the added newline
    // is the only one and each line parses alone.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

void EventLog::deliver(const EventRecord &record)
{
    const QByteArray bytes = jsonLine(record);
    std::lock_guard<std::mutex> lock(mutex_);
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Analytics never reports a failure to its callers; a line that cannot be written is dropped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(bytes);
}

}  // namespace analytics
