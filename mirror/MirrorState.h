#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

// What the mirror last exchanged with the server, kept in a small database of its own beside
// the store: per collection its path and sync token, per task its resource, ETag, the values
// last sent or received (the base of three-way merges) and the server's text. Every change is
// written at once, so an interrupted sync resumes from where it stopped.
class MirrorState {
public:
    struct Collection {
        QString key;  // a list id, or "inbox"
        QString href;
        QString token;
        QJsonObject base;
    };
    struct Resource {
        QUuid taskId;
        QString href;
        QByteArray etag;
        QString collection;  // its collection's key
        QJsonObject base;
        QString ics;
    };

    static std::unique_ptr<MirrorState> open(const QString &path, QString *error);
    ~MirrorState();

    std::optional<QString> meta(const QString &key);
    void setMeta(const QString &key, const QString &value);

    std::vector<Collection> collections();
    std::optional<Collection> collection(const QString &key);
    void putCollection(const Collection &c);
    // Also forgets the collection's resources.
    void removeCollection(const QString &key);

    QHash<QUuid, Resource> resources();
    std::optional<Resource> resource(const QUuid &taskId);
    std::optional<Resource> resourceByHref(const QString &href);
    void putResource(const Resource &r);
    void removeResource(const QUuid &taskId);

    // When this side changed each field of a task since it was last sent: key → {"v": the value,
    // "t": microseconds since 1970 when a pass first saw it}.
    QHash<QUuid, QJsonObject> edits();
    void putEdits(const QUuid &taskId, const QJsonObject &fields);
    void removeEdits(const QUuid &taskId);

    // Forgets everything (the account was disconnected or changed).
    void clear();

    void begin();
    void commit();

private:
    explicit MirrorState(sqlite3 *db) : db_(db) {}
    bool exec(const char *sql);
    sqlite3 *db_;
};
