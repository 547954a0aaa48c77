#pragma once

#include "mirror/CalDavClient.h"
#include "mirror/MirrorState.h"
#include "mirror/MirrorStore.h"
#include "mirror/VTodoCodec.h"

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
    QHash<QUuid, ListRecord> localLists_;
};
