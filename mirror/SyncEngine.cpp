/*
 * Brings the task store and a CalDAV server into step, one pass per run. A pass loads the local
 * records, notes when fields were edited here, settles the collections, pulls each one and then
 * pushes what still differs. The values last exchanged, kept in MirrorState as the base, show
 * which side changed, and the edit times settle fields changed on both. localTasks_ and
 * localLists_ are a working copy that the earlier steps update for the later ones, so the order
 * matters.
 */
#include "mirror/SyncEngine.h"

#include "mirror/RecordMerge.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Uuid.h"

#include <QDateTime>
#include <QSet>

namespace {

// The number of paths asked for in one request: 450 wanted resources go out as 200, 200 and 50.
constexpr int multigetBatch = 200;

QString microseconds(const foundation::Date &d) { return QString::number(d.microsecondsSince1970()); }
// Text that is not a whole number, an empty one included, gives the fallback.
foundation::Date dateFrom(const QString &text, const foundation::Date &fallback)
{
    bool ok = false;
    const qint64 us = text.toLongLong(&ok);
    return ok ? foundation::Date::fromMicrosecondsSince1970(us) : fallback;
}

}  // namespace

SyncEngine::SyncEngine(CalDavClient &client, MirrorState &state, MirrorStore &store, VTodoCodec codec,
                       ColorResolver colors)
    : client_(client), state_(state), store_(store), codec_(std::move(codec)), colors_(std::move(colors))
{
}

// Records a failure and returns whether the pass must stop, not whether something went wrong: a
// refused write returns false yet still leaves outcome.ok false. The first failure is kept, so a
// later one does not hide what started the trouble.
bool SyncEngine::fail(Outcome &outcome, const DavResponse &response, bool fatal)
{
    if (outcome.ok || outcome.failure.ok())
        outcome.failure = response;
    outcome.ok = false;
    // Login and network problems stop the pass; a write the server refuses stops only that write.
    return fatal || response.failure == DavFailure::unauthorized || response.failure == DavFailure::unreachable ||
           response.failure == DavFailure::tooLarge;
}

// The same key names the collection's row in the state and, for a list made from here, the last
// folder of its path on the server.
QString SyncEngine::collectionKeyFor(const std::optional<QUuid> &listId) const
{
    return listId ? foundation::uuidString(*listId) : inboxKey();
}

// The counterpart of listFromRemote: the names and text forms here must match what is read there.
// A list without a colour or icon sends an empty value, which is read back as the default look.
QHash<QString, QString> SyncEngine::ourProperties(const ListRecord &l) const
{
    QHash<QString, QString> p;
    p.insert(QStringLiteral("kind"), QStringLiteral("list"));
    p.insert(QStringLiteral("listId"), foundation::uuidString(l.listId));
    p.insert(QStringLiteral("color"), l.color.value_or(QString()));
    p.insert(QStringLiteral("icon"), l.icon.value_or(QString()));
    p.insert(QStringLiteral("order"), microseconds(l.displayOrderDate));
    p.insert(QStringLiteral("created"), microseconds(l.createdDate));
    p.insert(QStringLiteral("hideCompleted"), l.isHideCompletedTasks ? QStringLiteral("1") : QStringLiteral("0"));
    p.insert(QStringLiteral("showOverdue"), l.showOverdueTasks ? QStringLiteral("1") : QStringLiteral("0"));
    p.insert(QStringLiteral("sort"), QString::number(l.sort));
    p.insert(QStringLiteral("ascending"), l.sortAscending ? QStringLiteral("1") : QStringLiteral("0"));
    return p;
}

ListRecord SyncEngine::derivedList(const DavCollection &c, const QUuid &listId)
{
    // A calendar another client made has none of our properties: it gets the new-list look and
    // dates of the moment it is first seen, kept from then on.
    ListRecord l;
    l.listId = listId;
    l.name = c.displayName.isEmpty() ? std::nullopt : std::optional<QString>(c.displayName);
    l.color = QStringLiteral("p0color0");
    l.icon = QStringLiteral("tag");
    l.createdDate = dispatch::now();
    l.displayOrderDate = l.createdDate;
    return l;
}

// Starts from the agreed values and lays the server's over them. The name is taken from the server
// in every case, and an empty display name means no name.
ListRecord SyncEngine::listFromRemote(const DavCollection &c, const QUuid &listId, const ListRecord &agreed) const
{
    ListRecord l = agreed;
    l.listId = listId;
    l.name = c.displayName.isEmpty() ? std::nullopt : std::optional<QString>(c.displayName);
    // Presence is asked separately from the value, because an absent property keeps the agreed
    // value while an empty one can mean something of its own.
    const auto has = [&](const char *k) { return c.ours.contains(QLatin1String(k)); };
    const auto our = [&](const char *k) { return c.ours.value(QLatin1String(k)); };
    // Only what the server holds of ours counts; a server that keeps none (or a client that
    // never wrote them) leaves the agreed values alone.
    if (has("color"))
        l.color = our("color").isEmpty() ? QStringLiteral("p0color0") : our("color");
    if (has("icon"))
        l.icon = our("icon").isEmpty() ? QStringLiteral("tag") : our("icon");
    // A date that does not parse also keeps the agreed value, here and for the order below.
    if (has("created"))
        l.createdDate = dateFrom(our("created"), agreed.createdDate);
    if (has("order"))
        l.displayOrderDate = dateFrom(our("order"), agreed.displayOrderDate);
    if (has("hideCompleted"))
        l.isHideCompletedTasks = our("hideCompleted") == QLatin1String("1");
    if (has("showOverdue"))
        l.showOverdueTasks = our("showOverdue") == QLatin1String("1");
    // Text that is not a number gives 0.
    if (has("sort"))
        l.sort = qint16(our("sort").toInt());
    // An empty value counts as ascending; of the others only "1" does.
    if (has("ascending"))
        l.sortAscending = our("ascending").isEmpty() || our("ascending") == QLatin1String("1");
    return l;
}

bool SyncEngine::isOurInbox(const DavCollection &c) const
{
    if (c.ours.value(QStringLiteral("kind")) == QLatin1String("inbox"))
        return true;
    // Where the server keeps none of our properties, the name and place we gave it tell.
    return c.displayName == QLatin1String("Inbox") && c.href == home_.path() + QStringLiteral("inbox/");
}

// Fills the working copy from a snapshot and drops what an earlier pass left there.
void SyncEngine::load(const MirrorStore::Snapshot &snapshot, const QHash<QUuid, MirrorState::Resource> &resources)
{
    localTasks_.clear();
    localLists_.clear();
    held_.clear();
    for (const auto &t : snapshot.tasks)
        localTasks_.insert(t.taskId, t);
    for (const auto &t : snapshot.unnamed) {
        // An unnamed task joins the sync only if it was last exchanged without a name. Any other
        // is held: it is not sent, and its absence from localTasks_ must not be taken for a
        // deletion.
        const auto known = resources.constFind(t.taskId);
        if (known != resources.constEnd() && !known->base.contains(QStringLiteral("name")))
            localTasks_.insert(t.taskId, t);
        else
            held_.insert(t.taskId);
    }
    for (const auto &l : snapshot.lists)
        localLists_.insert(l.listId, l);
}

// Records when a pass first saw each local change, for mergeWithServer to weigh against the
// server's times. It needs load to have filled localTasks_, and has to run before anything is
// merged.
void SyncEngine::noteEdits(const QHash<QUuid, MirrorState::Resource> &resources)
{
    const qint64 now = dispatch::now().microsecondsSince1970();
    edits_ = state_.edits();
    // One transaction for all the edit rows touched below.
    state_.begin();
    for (auto it = edits_.begin(); it != edits_.end();) {
        // Edits of a task that is gone here, or that has no resource any more, have nothing left
        // to be compared with.
        if (!localTasks_.contains(it.key()) || !resources.contains(it.key())) {
            state_.removeEdits(it.key());
            it = edits_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &t : std::as_const(localTasks_)) {
        const auto known = resources.constFind(t.taskId);
        // Not exchanged yet, so there is no base to differ from; push sends the whole task.
        if (known == resources.constEnd())
            continue;
        const QJsonObject local = t.toJson();
        const QJsonObject before = edits_.value(t.taskId);
        QJsonObject fields;
        // Keys from both sides, so a field that was cleared here and now stands only in the base
        // is noticed too.
        QSet<QString> keys;
        for (const auto *o : {&local, &known->base})
            for (auto k = o->begin(); k != o->end(); ++k)
                keys.insert(k.key());
        for (const QString &key : keys) {
            const QJsonObject was = before.value(key).toObject();
            // A field set back to the value last exchanged still counts as edited, once it was.
            if (local.value(key) == known->base.value(key) && !was.contains(QStringLiteral("t")))
                continue;
            // An entry without "v" stands for a field that was removed. While the value stays as
            // noted, the entry keeps its first time: a priority set to 5 and seen at time 100
            // still says 100 on the next pass, but changing it to 7 gives it that pass's time.
            const bool same = was.contains(QStringLiteral("v")) ? was.value(QStringLiteral("v")) == local.value(key)
                                                                : !local.contains(key) && was.contains(QStringLiteral("t"));
            if (same)
                fields.insert(key, was);
            else {
                // The time is stored as decimal text, and the readers in mergeWithServer and push
                // parse it back with toLongLong.
                QJsonObject e{{QStringLiteral("t"), QString::number(now)}};
                if (local.contains(key))
                    e.insert(QStringLiteral("v"), local.value(key));
                fields.insert(key, e);
            }
        }
        // Only a task whose entries really changed is written again.
        if (fields != before) {
            state_.putEdits(t.taskId, fields);
            edits_.insert(t.taskId, fields);
        }
    }
    state_.commit();
}

// Merges one task field by field. A field changed on one side takes that side's value; one changed
// on both goes to the later change. Names of fields where the local value gave way are added to
// `lost`, and their edits are dropped from edits_ and the state.
TaskRecord SyncEngine::mergeWithServer(const QJsonObject &base, const QString &baseText, const TaskRecord &local,
                                       const TaskRecord &remote, const QString &serverText, QStringList *lost)
{
    const VTodoCodec::Revision revision = codec_.revision(serverText);
    const QSet<QString> written = codec_.writtenSince(baseText, serverText);
    const qint64 fetched = dispatch::now().microsecondsSince1970();
    // Without a modification time in the text, the server's change counts as made now, so a local
    // edit noted earlier gives way.
    const qint64 serverChange = revision.lastModified ? revision.lastModified->microsecondsSince1970() : fetched;
    const QJsonObject mine = edits_.value(local.taskId);
    const auto localWins = [&](const QString &key) {
        const QJsonObject e = mine.value(key).toObject();
        if (!e.contains(QStringLiteral("t")))
            return true;  // not seen by a pass yet: it is newer than anything the server holds
        const qint64 here = e.value(QStringLiteral("t")).toString().toLongLong();
        // A field's own time is used if the text has one, else that of the whole text. The
        // comparison is strict, so a tie goes to the server: an edit at 1000 beats a change at 900
        // but not one at 1000.
        const bool wins = here > revision.fieldTimes.value(key, serverChange);
        if (!wins && lost)
            *lost << key;
        return wins;
    };
    // A field changed here and back again was still edited here, later than the base; one
    // another store wrote since the base was changed there, though it may hold the base's
    // value again. Both are judged by their times.
    QJsonObject judgedBase = base;
    const QJsonObject localJson = local.toJson();
    // With the marker as base, both sides count as changed and the times get to decide. Take base
    // 1, changed here to 2 and back to 1, and 5 on the server: against the real base the local
    // side looks untouched and 5 would win outright, even if the edit here was later.
    for (auto e = mine.begin(); e != mine.end(); ++e)
        if (localJson.value(e.key()) == base.value(e.key()) || written.contains(e.key()))
            judgedBase.insert(e.key(), QStringLiteral("\u0001edited here"));
    const QJsonObject merged = RecordMerge::merge(judgedBase, localJson, remote.toJson(), localWins);
    // An edit here that gave way is over: the field holds the server's value now.
    QJsonObject still = mine;
    // Edits whose local value survived stay with their times, because push sends those times along
    // with the values.
    for (auto e = mine.begin(); e != mine.end(); ++e)
        if (merged.value(e.key()) != localJson.value(e.key()))
            still.remove(e.key());
    if (still != mine) {
        edits_.insert(local.taskId, still);
        state_.putEdits(local.taskId, still);
    }
    return TaskRecord::fromJson(merged);
}

// Answers from the store and the state alone, without asking the server. It refills localTasks_,
// localLists_ and held_ through load, so it must not be called while a pass is using them.
bool SyncEngine::hasLocalChanges()
{
    const auto snapshot = store_.snapshot();
    QHash<QString, MirrorState::Collection> collections;
    for (const auto &c : state_.collections())
        collections.insert(c.key, c);
    // Without a recorded inbox the first pass has not got through yet, so one is due.
    if (!collections.contains(inboxKey()))
        return true;
    int lists = 0;
    for (const auto &l : snapshot.lists) {
        const auto c = collections.constFind(foundation::uuidString(l.listId));
        if (c == collections.constEnd() || !(ListRecord::fromJson(c->base) == l))
            return true;
        ++lists;
    }
    // Each local list was matched to a collection above, and the one extra is the inbox. With 3
    // lists and 5 collections, 3 is not 4, so one list has been removed.
    if (lists != collections.size() - 1)
        return true;  // a list removed here
    const auto resources = state_.resources();
    load(snapshot, resources);
    for (const auto &t : std::as_const(localTasks_)) {
        const auto known = resources.constFind(t.taskId);
        // A task moved to another list counts as changed as well, since its resource is still
        // recorded under the old collection.
        if (known == resources.constEnd() || known->collection != collectionKeyFor(t.listId) ||
            !(TaskRecord::fromJson(known->base) == t))
            return true;
    }
    for (const auto &known : resources)
        if (!localTasks_.contains(known.taskId) && !held_.contains(known.taskId))
            return true;  // removed here
    return false;
}

// Runs one pass and reports it in the Outcome. A failure that stops the pass keeps what was
// already done, and the next run goes on from the recorded state.
SyncEngine::Outcome SyncEngine::run()
{
    Outcome outcome;
    // The home is discovered once and then read from the state until that is cleared.
    if (const auto home = state_.meta(QStringLiteral("home"))) {
        home_ = QUrl(*home);
    } else {
        DavResponse failure;
        const auto found = client_.discoverCalendarHome(&failure);
        if (!found) {
            fail(outcome, failure, true);
            return outcome;
        }
        home_ = *found;
        state_.setMeta(QStringLiteral("home"), home_.toString());
    }
    // load and noteEdits work from this one reading; push reads the rows again because the pulls
    // change them.
    const auto resources = state_.resources();
    load(store_.snapshot(), resources);
    noteEdits(resources);
    keptDeleted_.clear();
    gaveWay_.clear();
    // Called on both ways out once pulling has begun, so notices gathered before a stop are still
    // told.
    const auto tell = [&] {
        if (!keptDeleted_.isEmpty())
            outcome.notices << (keptDeleted_.size() == 1
                                    ? QStringLiteral("The task \u201c%1\u201d was deleted on another device. It was "
                                                     "changed here, so it is kept and is on the server again.")
                                          .arg(keptDeleted_.first())
                                    : QStringLiteral("%1 tasks deleted on another device were changed here, so they "
                                                     "are kept and are on the server again: %2.")
                                          .arg(keptDeleted_.size())
                                          .arg(keptDeleted_.join(QStringLiteral(", "))));
        if (!gaveWay_.isEmpty())
            outcome.notices << QStringLiteral("Changed on another device after your change here, so the later "
                                              "change was kept: %1.")
                                   .arg(gaveWay_.join(QStringLiteral(", ")));
    };

    if (!syncCollections(outcome))
        return outcome;
    // All collections are pulled before anything is pushed, so changes from both sides are already
    // merged when push decides what to send.
    for (const auto &c : state_.collections())
        if (!pullCollection(c, outcome)) {
            tell();
            return outcome;
        }
    // The return value is not needed, as the outcome already holds any failure.
    push(outcome);
    tell();
    return outcome;
}

// Settles which lists exist on each side and merges their properties. Returns false when the pass
// must stop. Tasks are touched only where their whole list has gone.
bool SyncEngine::syncCollections(Outcome &outcome)
{
    DavResponse failure;
    const auto remote = client_.listCollections(home_, &failure);
    // Must come before the comparison below: the empty result of a failed listing would look as if
    // every list had been deleted on the server.
    if (!failure.ok())
        return !fail(outcome, failure, true);
    QHash<QString, DavCollection> byHref;
    for (const auto &c : remote)
        if (c.isCalendar && c.holdsTodos)
            byHref.insert(c.href, c);

    MirrorStore::Changes changes;
    // Paths the state already had at the start, so the loop over new collections further down
    // leaves them alone.
    QSet<QString> known;
    for (const auto &sc : state_.collections()) {
        known.insert(sc.href);
        const bool onServer = byHref.contains(sc.href);
        if (sc.key == inboxKey()) {
            if (!onServer)
                state_.removeCollection(sc.key);  // made again below; its tasks are sent anew
            continue;
        }
        const auto id = foundation::parseUuid(sc.key);
        // Four cases follow. Gone on both sides: forgotten. Gone on the server only: dropped here,
        // unless there is unsent work. Gone here only: deleted on the server. On both: merged.
        const bool here = id && localLists_.contains(*id);
        if (!onServer && !here) {
            state_.removeCollection(sc.key);
        } else if (!onServer) {
            // Removed elsewhere. Work here not yet sent is kept: the list stays with the tasks
            // changed since, and its calendar is made again below.
            const bool listEdited = !(ListRecord::fromJson(sc.base) == localLists_.value(*id));
            const auto resources = state_.resources();
            QList<QUuid> unchanged;
            bool tasksEdited = false;
            for (const auto &t : std::as_const(localTasks_)) {
                if (t.listId != id)
                    continue;
                const auto known = resources.constFind(t.taskId);
                // The server had exactly this version, so its deletion covers the task. In a list
                // of three tasks with one edited here, two go and the edited one stays with the
                // list.
                if (known != resources.constEnd() && known->collection == sc.key && TaskRecord::fromJson(known->base) == t)
                    unchanged << t.taskId;
                else
                    tasksEdited = true;
            }
            if (listEdited || tasksEdited) {
                for (const QUuid &taskId : unchanged) {
                    changes.removeTasks.push_back(taskId);
                    // The resources are forgotten below, so a task left in the working copy would
                    // look new to push and be sent again.
                    localTasks_.remove(taskId);
                }
                outcome.received += int(unchanged.size());
                outcome.notices << QStringLiteral("The list \u201c%1\u201d was deleted on the server while it had "
                                                  "changes not yet sent. It is kept here with those changes and "
                                                  "made again on the server.")
                                       .arg(localLists_.value(*id).name.value_or(QString()));
            } else {
                // The list goes here too, with its tasks.
                changes.removeLists.push_back(*id);
                // Only the working copy needs clearing by hand; in the store the tasks go with
                // their list.
                for (auto it = localTasks_.begin(); it != localTasks_.end();)
                    it = it->listId == id ? localTasks_.erase(it) : std::next(it);
                localLists_.remove(*id);
                ++outcome.received;
            }
            // For a list that is kept, the missing row is what lets the loop over lists that exist
            // only here make its calendar again.
            state_.removeCollection(sc.key);
        } else if (!here) {
            // An answer of not found is fine, as the calendar was to go anyway.
            const DavResponse r = client_.remove(client_.resolve(sc.href));
            if (!r.ok() && r.failure != DavFailure::notFound && fail(outcome, r, false))
                return false;
            state_.removeCollection(sc.key);
            ++outcome.sent;
        } else {
            const ListRecord local = localLists_.value(*id);
            const ListRecord remoteRecord = listFromRemote(byHref.value(sc.href), *id, ListRecord::fromJson(sc.base));
            // Lists have no edit times, so a property changed on both sides keeps the local value.
            const QJsonObject merged = RecordMerge::merge(sc.base, local.toJson(), remoteRecord.toJson());
            const ListRecord result = ListRecord::fromJson(merged);
            // This check and the next are independent. With the name changed here and the colour
            // there, the result differs from both sides: it is saved in the store and sent to the
            // server.
            if (!(result == local)) {
                changes.upsertLists.push_back(result);
                localLists_.insert(*id, result);
                ++outcome.received;
            }
            if (!(result == remoteRecord)) {
                const DavResponse r = client_.patchCollection(client_.resolve(sc.href), result.name.value_or(QString()),
                                                              colors_ ? colors_(result.color.value_or(QString())) : QString(),
                                                              ourProperties(result));
                if (!r.ok() && fail(outcome, r, false))
                    return false;
                ++outcome.sent;
            }
            // A copy with a new base; path and sync token stay as they are.
            auto updated = sc;
            updated.base = merged;
            state_.putCollection(updated);
        }
    }
    // Collections new to us: made by another store on the account or by another client.
    for (const auto &c : byHref) {
        if (known.contains(c.href))
            continue;
        if (isOurInbox(c)) {
            // Recorded without a token, so the first pull lists everything in it. If an inbox is
            // already recorded, this one is ignored.
            if (!state_.collection(inboxKey()))
                state_.putCollection({inboxKey(), c.href, QString(), QJsonObject()});
            continue;
        }
        // The id comes from our own property if there is one, else from the last folder of the
        // path ("abc" in "/home/abc/") if that is an id, else it is derived from the whole path.
        QUuid id = foundation::parseUuid(c.ours.value(QStringLiteral("listId"))).value_or(QUuid());
        if (id.isNull()) {
            const QString last = c.href.section(QLatin1Char('/'), -2, -2);
            id = foundation::parseUuid(last).value_or(VTodoCodec::taskIdForUid(c.href));
        }
        if (state_.collection(foundation::uuidString(id)))
            continue;  // the same list under a second path: keep the first
        const ListRecord remoteRecord = listFromRemote(c, id, derivedList(c, id));
        ListRecord record = remoteRecord;
        if (localLists_.contains(id)) {
            // Both sides have it and nothing joins them yet: ours wins where they differ.
            record = localLists_.value(id);
        } else {
            changes.upsertLists.push_back(record);
            localLists_.insert(id, record);
            ++outcome.received;
        }
        // The base is what the server holds, not `record`: where our list differs, the next pass
        // sees a local change and sends it.
        state_.putCollection({foundation::uuidString(id), c.href, QString(), remoteRecord.toJson()});
    }
    // The lists have to be in the store before the pulls, because a pulled task is attached to its
    // list by looking it up there.
    if (!changes.isEmpty() && !store_.apply(changes)) {
        // A failed local save is reported in the form of a server response, since that is what the
        // Outcome carries.
        DavResponse r;
        r.failure = DavFailure::refused;
        r.errorText = QStringLiteral("the changes could not be saved in the task store");
        fail(outcome, r, true);
        return false;
    }
    // Lists that exist only here.
    for (const auto &l : localLists_) {
        const QString key = foundation::uuidString(l.listId);
        if (state_.collection(key))
            continue;
        // The path is built from the list's id, so another store can recover the id from it even
        // if the server keeps none of our properties.
        const QString href = home_.path() + key + QLatin1Char('/');
        const DavResponse r = client_.makeCalendar(client_.resolve(href), l.name.value_or(QString()),
                                                   colors_ ? colors_(l.color.value_or(QString())) : QString(),
                                                   ourProperties(l));
        if (!r.ok() && fail(outcome, r, false))
            return false;
        // A refused calendar gets no row. push then skips the list's tasks, and the next pass
        // tries to make it again.
        if (r.ok()) {
            state_.putCollection({key, href, QString(), l.toJson()});
            ++outcome.sent;
        }
    }
    if (!state_.collection(inboxKey())) {
        const QString href = home_.path() + QStringLiteral("inbox/");
        QHash<QString, QString> ours{{QStringLiteral("kind"), QStringLiteral("inbox")}};
        const DavResponse r = client_.makeCalendar(client_.resolve(href), QStringLiteral("Inbox"), QString(), ours);
        // Another store may have made it a moment ago.
        if (r.ok() || r.status == 405 || r.status == 409 || r.status == 403) {
            // These three statuses are taken to mean the path already exists, so it is recorded as
            // the inbox, but only a calendar really made here counts as sent.
            state_.putCollection({inboxKey(), href, QString(), QJsonObject()});
            outcome.sent += r.ok() ? 1 : 0;
        }
        else if (fail(outcome, r, false))
            return false;
    }
    return true;
}

// Fetches what changed in one collection since its token, merges it into the working copy and the
// store, and then records the result. Returns false when the pass must stop; a refusal that
// concerns only this collection returns true, so the others still get their turn.
bool SyncEngine::pullCollection(const MirrorState::Collection &collection, Outcome &outcome)
{
    const QUrl url = client_.resolve(collection.href);
    DavSyncResult sync = client_.syncCollection(url, collection.token);
    // A token the server no longer accepts is replaced by a full listing. That costs little, as
    // resources with a matching ETag are not fetched again.
    if (sync.tokenInvalid)
        sync = client_.syncCollection(url, QString());
    if (!sync.response.ok())
        return !fail(outcome, sync.response, false);
    const std::optional<QUuid> listId =
        collection.key == inboxKey() ? std::nullopt : foundation::parseUuid(collection.key);

    QStringList wanted;
    for (const auto &[href, etag] : sync.changed) {
        const auto known = state_.resourceByHref(href);
        // A matching ETag means this version is already recorded, for instance from our own last
        // write. An empty ETag proves nothing, so such a resource is fetched.
        if (!known || known->etag != etag || etag.isEmpty())
            wanted << href;
    }
    MirrorStore::Changes changes;
    // Rows are held back here until the store has saved the tasks they describe.
    QList<MirrorState::Resource> settled;
    // A resource not taken now keeps the token where it was, so the next pass asks again.
    QStringList unreadable;
    QSet<QString> answered;
    for (int i = 0; i < wanted.size(); i += multigetBatch) {
        const QStringList batch = wanted.mid(i, multigetBatch);
        DavResponse failure;
        auto fetched = client_.multiget(url, batch, &failure);
        if (failure.failure == DavFailure::badResponse) {
            // One resource can spoil the whole listing (bytes that are not UTF-8): one by one.
            fetched.clear();
            for (const QString &href : batch) {
                const DavResponse one = client_.get(client_.resolve(href));
                if (one.failure == DavFailure::notFound)
                    continue;  // gone meanwhile: the next listing says so
                if (!one.ok())
                    return !fail(outcome, one, false);
                if (const auto text = CalDavClient::utf8Text(one.body))
                    fetched.push_back({href, one.etag, *text});
                else
                    unreadable << QStringLiteral("%1 (it is not UTF-8 text)").arg(href);
            }
        } else if (!failure.ok()) {
            return !fail(outcome, failure, false);
        }
        for (const auto &res : fetched) {
            // Marked before decoding: an answer that gives no task but reports no problem counts
            // as dealt with and does not hold the token back.
            answered.insert(res.href);
            QString problem;
            auto remote = codec_.decode(res.data, &problem);
            if (!remote) {
                if (!problem.isEmpty())
                    unreadable << QStringLiteral("%1 (%2)").arg(res.href, problem);
                continue;
            }
            // Which list a task belongs to follows from the collection it was found in.
            remote->listId = listId;
            const auto known = state_.resource(remote->taskId);
            const auto local = localTasks_.find(remote->taskId);
            if (local == localTasks_.end()) {
                if (known || held_.contains(remote->taskId))
                    continue;  // removed here meanwhile (sent below), or in an editor
                changes.upsertTasks.push_back(*remote);
                // With the task in the working copy and its row stored below, push finds nothing
                // to send for it.
                localTasks_.insert(remote->taskId, *remote);
            } else {
                // Without a recorded resource the base is empty and there are no edit times, so
                // where both sides hold different values the local one stands, while fields only
                // the server has are added.
                const QJsonObject base = known ? known->base : QJsonObject();
                QStringList lost;
                const TaskRecord merged = mergeWithServer(base, known ? known->ics : QString(), *local, *remote, res.data, &lost);
                if (!lost.isEmpty())
                    gaveWay_ << QStringLiteral("\u201c%1\u201d").arg(merged.name.value_or(QString()));
                if (!(merged == *local)) {
                    changes.upsertTasks.push_back(merged);
                    *local = merged;
                }
            }
            // The base is the server's version, not the merged one, so whatever of ours survived
            // still differs and is sent by push. If the server has priority 1 and 5 was kept here,
            // the base says 1 and push sends 5.
            settled.append({remote->taskId, res.href, res.etag, collection.key, remote->toJson(), res.data});
        }
    }
    for (const QString &href : sync.removed) {
        const auto known = state_.resourceByHref(href);
        // push records a moved task under its new path and then deletes the old resource, so the
        // report of that deletion must not touch the task.
        if (!known || known->collection != collection.key)
            continue;
        const auto local = localTasks_.find(known->taskId);
        // Unchanged here since the last exchange, or already gone here: the deletion stands.
        if (local == localTasks_.end() || local->toJson() == known->base) {
            if (local != localTasks_.end()) {
                changes.removeTasks.push_back(known->taskId);
                localTasks_.erase(local);
            }
            state_.removeResource(known->taskId);
            continue;
        }
        // Changed here since: made again under its own UID and path, with what the server had.
        auto again = *known;
        // push treats an empty ETag as a resource still to be made, and the kept text lets it
        // encode on top of what the server had.
        again.etag.clear();
        state_.putResource(again);
        keptDeleted_ << local->name.value_or(QString());
    }
    outcome.received += int(changes.upsertTasks.size() + changes.removeTasks.size());
    // Saved before the token and the rows of fetched tasks are written: if this fails, the next
    // pass is given the same changes again.
    if (!store_.apply(changes)) {
        DavResponse r;
        r.failure = DavFailure::refused;
        r.errorText = QStringLiteral("the changes could not be saved in the task store");
        return !fail(outcome, r, true);
    }
    bool complete = unreadable.isEmpty();
    // A path that was asked for but not answered also keeps the old token, so the next listing
    // names it again.
    for (const QString &href : std::as_const(wanted))
        complete = complete && answered.contains(href);
    state_.begin();
    // These rows are stored even when the token stays, so the next pass recognises them by their
    // ETags and fetches only the rest.
    for (const auto &r : settled)
        state_.putResource(r);
    if (complete) {
        auto updated = collection;
        updated.token = sync.newToken;
        state_.putCollection(updated);
    }
    state_.commit();
    if (!unreadable.isEmpty()) {
        DavResponse r;
        r.failure = DavFailure::badResponse;
        r.errorText = unreadable.size() == 1
                          ? QStringLiteral("the to-do %1 could not be read").arg(unreadable.first())
                          : QStringLiteral("the to-do %1 and %2 more could not be read").arg(unreadable.first()).arg(unreadable.size() - 1);
        // Does not stop the pass; it marks the outcome as failed while the remaining collections
        // go on.
        fail(outcome, r, false);
    }
    return true;
}

// Sends each task that differs from its base, then deletes on the server what was removed here. It
// relies on the pulls having merged the server's changes into localTasks_ first. Returns whether
// the whole pass is still without failure.
bool SyncEngine::push(Outcome &outcome)
{
    MirrorStore::Changes merges;
    QSet<QString> createdIn;  // collections we made resources in
    // A copy taken now: the loop replaces rows in the state, while `known` goes on showing the
    // path, ETag and text from before.
    auto resources = state_.resources();
    for (auto &local : localTasks_) {
        const QString key = collectionKeyFor(local.listId);
        const auto collection = state_.collection(key);
        if (!collection)
            continue;  // its list could not be made on the server; tried again next time
        const QJsonObject localJson = local.toJson();
        auto known = resources.find(local.taskId);
        // Its list changed, so it belongs in another collection: it is made there as a new
        // resource and the old one is deleted afterwards.
        const bool moved = known != resources.end() && known->collection != key;
        if (known != resources.end() && !moved && known->base == localJson)
            continue;
        TaskRecord toSend = local;
        // The last text from the server is carried over even for a moved task, so encode can build
        // on it. Path and ETag are not: a moved or new task goes to the collection's path plus its
        // id and ".ics", with no ETag.
        QString previous = known != resources.end() ? known->ics : QString();
        QByteArray etag = known != resources.end() && !moved ? known->etag : QByteArray();
        QString href = known != resources.end() && !moved ? known->href
                                                         : collection->href + foundation::uuidString(local.taskId) + QStringLiteral(".ics");
        QJsonObject base = known != resources.end() ? known->base : QJsonObject();
        DavResponse r;
        bool storeBehind = false;  // what is sent differs from what the store holds
        // A conflict or a deletion found on the way uses up one attempt. If the third still fails,
        // the failure is reported and the row keeps its old base, so the next pass tries again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            VTodoCodec::Write write;
            write.at = dispatch::now();
            // Read again for each attempt, because a merge in the previous one may have dropped
            // edits that gave way.
            const QJsonObject mine = edits_.value(local.taskId);
            for (auto e = mine.begin(); e != mine.end(); ++e)
                write.editTimes.insert(e.key(), e.value().toObject().value(QStringLiteral("t")).toString().toLongLong());
            const QString ics = codec_.encode(toSend, previous, write);
            // The text may say more than the record (a time of day kept with a new due day):
            // what was sent is what both sides hold.
            if (const auto sent = codec_.decode(ics);
                sent && sent->reminderDate != toSend.reminderDate && sent->reminderDate && toSend.reminderDate &&
                std::abs(sent->reminderDate->timeIntervalSince(*toSend.reminderDate)) >= 1) {
                // Reached only when both have a reminder and they are at least a second apart; a
                // difference of 0.4 seconds is left alone.
                toSend.reminderDate = sent->reminderDate;
                storeBehind = true;
            }
            r = client_.put(client_.resolve(href), ics, etag);
            if (r.ok()) {
                // No ETag means the resource was new, so its collection is pulled once more at the
                // end.
                if (etag.isEmpty())
                    createdIn.insert(key);
                // What was sent becomes the new base together with its text and ETag, and the
                // edits are over because the server now has them.
                state_.putResource({local.taskId, href, r.etag, key, toSend.toJson(), ics});
                state_.removeEdits(local.taskId);
                ++outcome.sent;
                break;
            }
            // With the ETag cleared, the next attempt makes the resource anew instead of updating
            // one that is gone.
            const auto deletedThere = [&] {
                // Made again under its own UID and path, with what it held.
                etag.clear();
                keptDeleted_ << local.name.value_or(QString());
            };
            if (r.failure == DavFailure::notFound && !etag.isEmpty()) {
                deletedThere();
                continue;
            }
            // Only a conflict is worth merging and trying again; any other failure ends the
            // attempts for this task.
            if (r.failure != DavFailure::conflict)
                break;
            // Changed on the server meanwhile: merge what it holds now, then try again. A
            // precondition on a resource deleted meanwhile fails the same way.
            const DavResponse current = client_.get(client_.resolve(href));
            if (current.failure == DavFailure::notFound && !etag.isEmpty()) {
                deletedThere();
                continue;
            }
            if (!current.ok()) {
                r = current;
                break;
            }
            const QString currentText = QString::fromUtf8(current.body);
            auto remote = codec_.decode(currentText);
            if (!remote) {
                r.failure = DavFailure::badResponse;
                break;
            }
            // The move to a list is decided here, so the server's copy is given the local list and
            // the merge leaves it alone.
            remote->listId = local.listId;
            QStringList lost;
            // Merges into toSend, not local, so the result of an earlier attempt is carried on.
            // Text, ETag and base then move to the version just fetched, which is what the next
            // attempt has to be compared with.
            const TaskRecord merged = mergeWithServer(base, previous, toSend, *remote, currentText, &lost);
            if (!lost.isEmpty())
                gaveWay_ << QStringLiteral("\u201c%1\u201d").arg(merged.name.value_or(QString()));
            storeBehind = storeBehind || !(merged == toSend);
            toSend = merged;
            previous = currentText;
            etag = current.etag;
            base = remote->toJson();
            if (toSend.toJson() == base) {
                // Nothing of ours is left to send.
                state_.putResource({local.taskId, href, etag, key, base, previous});
                state_.removeEdits(local.taskId);
                // r still holds the conflict; it is cleared because both sides now agree and
                // nothing failed.
                r = DavResponse{};
                break;
            }
        }
        // The store still has the old values, so the merged record is queued and saved with the
        // others after the loops.
        if (storeBehind && !(toSend == local))
            merges.upsertTasks.push_back(toSend);
        if (!r.ok()) {
            // A refused task is left for the next pass and the loop goes on; a login or network
            // failure ends it.
            if (fail(outcome, r, false))
                break;
            continue;
        }
        if (moved) {
            // The old copy goes only after the new one is in place, so an interruption leaves two
            // copies rather than none. If deleting with the recorded ETag fails, it is tried once
            // more without it.
            const DavResponse gone = client_.remove(client_.resolve(known->href), known->etag);
            if (!gone.ok() && gone.failure != DavFailure::notFound)
                client_.remove(client_.resolve(known->href));
        }
    }
    // Removed here: removed there.
    if (outcome.ok || outcome.failure.failure == DavFailure::refused) {
        // Runs when nothing has failed, or when the first failure was a refusal, which concerns a
        // single write. After other failures the removals wait for a later pass, as their rows are
        // still there.
        for (const auto &known : resources) {
            // Only what was deleted here goes: a task that is only not sent keeps its resource.
            if (localTasks_.contains(known.taskId) || held_.contains(known.taskId))
                continue;
            DavResponse r = client_.remove(client_.resolve(known.href), known.etag);
            if (r.failure == DavFailure::conflict)
                r = client_.remove(client_.resolve(known.href));  // a removal wins over an edit
            // Already gone on the server is as good as removed. In both cases the row is dropped,
            // so the removal is not sent again.
            if (r.ok() || r.failure == DavFailure::notFound) {
                state_.removeResource(known.taskId);
                ++outcome.sent;
            } else if (fail(outcome, r, false)) {
                break;
            }
        }
    }
    if (!merges.isEmpty() && store_.apply(merges))
        outcome.received += int(merges.upsertTasks.size());
    // A server may leave out of its next report a resource made after our token and deleted
    // before that report: the token is brought past what we made, so a deletion is reported.
    for (const QString &key : std::as_const(createdIn))
        if (const auto c = state_.collection(key); c && outcome.ok && !pullCollection(*c, outcome))
            break;
    return outcome.ok;
}
