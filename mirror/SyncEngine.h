#pragma once

#include "mirror/CalDavClient.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/VTodoCodec.h"

#include <QSet>

#include <functional>

// One sync pass between the store and the account: collections first (one per list, one for
// the Inbox), then what changed on the server since the last pass (sync tokens, RFC 6578),
// merged property by property, then what changed here (ETags guard every write). A property
// changed here and not yet sent wins; the server's values are taken for the rest.
class SyncEngine {
public:
    struct Outcome {
        bool ok = true;
        DavResponse failure;  // the first failure that stopped or spoiled the pass
        int received = 0;     // tasks and lists changed here from the server
        int sent = 0;         // writes and removals on the server
        QStringList notices;  // things the user is told once, though the pass went well
        bool skipped = false; // nothing was asked of the server: there was nothing to send
    };
    // A list's colour key → "#RRGGBB" for other clients; none gives no colour.
    using ColorResolver = std::function<QString(const QString &colorKey)>;

    SyncEngine(CalDavClient &client, MirrorState &state, MirrorStore &store, VTodoCodec codec,
               ColorResolver colors = {});

    Outcome run();
    // Whether the store holds anything not yet sent (a new, changed or removed list or task),
    // judged against the records alone, without a request.
    bool hasLocalChanges();

    static QString inboxKey() { return QStringLiteral("inbox"); }

private:
    // Fills the local maps. A task without a name is sent like any other when the server's copy
    // has none either; else it is held back (an editor's task not yet saved) and kept there.
    void load(const MirrorStore::Snapshot &snapshot, const QHash<QUuid, MirrorState::Resource> &resources);
    // Notes when each field changed here since the last exchange, for the later-wins merge.
    void noteEdits(const QHash<QUuid, MirrorState::Resource> &resources);
    // Merges a server copy into what is here: where both changed a field, the later change wins.
    // `baseText` is the server's text `base` was read from. `lost` gets the fields whose change
    // here gave way.
    TaskRecord mergeWithServer(const QJsonObject &base, const QString &baseText, const TaskRecord &local,
                               const TaskRecord &remote, const QString &serverText, QStringList *lost = nullptr);
    bool syncCollections(Outcome &outcome);
    bool pullCollection(const MirrorState::Collection &collection, Outcome &outcome);
    bool push(Outcome &outcome);
    bool fail(Outcome &outcome, const DavResponse &response, bool fatal);
    QHash<QString, QString> ourProperties(const ListRecord &list) const;
    // `agreed`: the list as last exchanged; what the calendar does not say is taken from it.
    ListRecord listFromRemote(const DavCollection &c, const QUuid &listId, const ListRecord &agreed) const;
    static ListRecord derivedList(const DavCollection &c, const QUuid &listId);
    bool isOurInbox(const DavCollection &c) const;
    QString collectionKeyFor(const std::optional<QUuid> &listId) const;

    CalDavClient &client_;
    MirrorState &state_;
    MirrorStore &store_;
    VTodoCodec codec_;
    ColorResolver colors_;
    QUrl home_;
    QHash<QUuid, TaskRecord> localTasks_;
    QSet<QUuid> held_;
    QHash<QUuid, QJsonObject> edits_;
    QStringList keptDeleted_;  // tasks deleted elsewhere and kept for their changes here
    QStringList gaveWay_;      // tasks whose change here met a later one from elsewhere
    QHash<QUuid, ListRecord> localLists_;
};
