#include "platform/objectstore/FetchedResultsController.h"

#include "platform/dispatch/Queue.h"
#include "platform/objectstore/KeyCursor.h"
#include "platform/objectstore/PersistentStore.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <unordered_set>

namespace objectstore {

namespace {
// Rows read on opening where the rest can wait: a screenful and well beyond, so a first scroll
// reads nothing.
constexpr std::size_t firstRows = 256;
// Rows read on each later turn of the main queue, a part at a time until the turn has had its
// share of a frame, so a slow or busy machine reads fewer rows a turn rather than keeping the
// user's input waiting.
constexpr std::size_t rowsPerPart = 128;
constexpr auto turnBudget = std::chrono::milliseconds(3);
const ObjectPtr noObject;
}  // namespace

std::shared_ptr<FetchedResultsController> FetchedResultsController::create(FetchRequest request, ContextPtr context,
                                                                           QString sectionNameKeyPath)
{
    std::shared_ptr<FetchedResultsController> c(new FetchedResultsController(std::move(request), std::move(context)));
    c->sectionKeyPath_ = sectionNameKeyPath;
    if (!sectionNameKeyPath.isEmpty())
        c->sectionKeys_ = sectionNameKeyPath.split(QLatin1Char('.'));
    return c;
}

std::shared_ptr<FetchedResultsController> FetchedResultsController::create(FetchRequest request, ContextPtr context,
                                                                           SectionNameFunction sectionName)
{
    std::shared_ptr<FetchedResultsController> c(new FetchedResultsController(std::move(request), std::move(context)));
    c->sectionFunction_ = std::move(sectionName);
    return c;
}

FetchedResultsController::FetchedResultsController(FetchRequest request, ContextPtr context)
    : request_(std::move(request))
    , context_(std::move(context))
    , entity_(context_->persistentStore()->model().entityNamed(request_.entityName))
{
    for (const auto &s : request_.sortDescriptors)
        sortKeys_.push_back(s.key.split(QLatin1Char('.')));
    if (entity_)
        for (std::size_t k = 0; k < sortKeys_.size(); ++k)
            if (sortKeys_[k].size() == 1)
                if (const int slot = entity_->slotOf(sortKeys_[k].front()); slot >= 0)
                    ownSortSlots_.emplace_back(k, slot);
}

FetchedResultsController::~FetchedResultsController() = default;

FetchedResultsController::Entry FetchedResultsController::makeEntry(const ObjectPtr &o) const
{
    Entry e;
    e.object = o;
    e.pk = o->objectID().pk;
    e.keys.reserve(sortKeys_.size());
    for (const auto &k : sortKeys_)
        e.keys.push_back(o->valueForKeyPath(k));
    if (sectionFunction_)
        e.section = sectionFunction_(*o);
    else if (!sectionKeys_.isEmpty())
        e.section = o->valueForKeyPath(sectionKeys_).sectionText();
    e.hopTargets.reserve(hops_.size());
    for (const auto *r : hops_)
        e.hopTargets.push_back(o->slotValue(r->slot).toObjectID());
    return e;
}

int FetchedResultsController::compareEntries(const Entry &a, const Entry &b) const
{
    for (std::size_t i = 0; i < sortKeys_.size(); ++i) {
        const auto &s = request_.sortDescriptors[i];
        const int c = compareSortValues(a.keys[i], b.keys[i], s.comparator);
        if (c != 0)
            return s.ascending ? c : -c;
    }
    return a.pk < b.pk ? -1 : (a.pk > b.pk ? 1 : 0);
}

bool FetchedResultsController::holds(const Entry &e, const Object *o) const
{
    if (e.object)
        return e.object.get() == o;
    // A row not yet made an object is a stored row: a pending object is never it.
    return &o->entity() == entity_ && !o->objectID().isTemporary() && o->objectID().pk == e.pk;
}

std::uint32_t FetchedResultsController::keep(Entry e)
{
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        pool_[slot] = std::move(e);
    } else {
        slot = std::uint32_t(pool_.size());
        pool_.push_back(std::move(e));
    }
    const Entry &kept = pool_[slot];
    byPk_[kept.pk] = slot;
    if (kept.pk < 0 && kept.object)
        pendingObjects_[kept.object.get()] = slot;
    return slot;
}

FetchedResultsController::Entry FetchedResultsController::release(std::uint32_t slot)
{
    Entry e = std::move(pool_[slot]);
    pool_[slot] = Entry{};
    if (auto it = byPk_.find(e.pk); it != byPk_.end() && it->second == slot)
        byPk_.erase(it);
    if (e.pk < 0 && e.object)
        pendingObjects_.erase(e.object.get());
    freeSlots_.push_back(slot);
    return e;
}

void FetchedResultsController::clearEntries()
{
    pool_.clear();
    freeSlots_.clear();
    order_.clear();
    byPk_.clear();
    pendingObjects_.clear();
}

std::optional<std::uint32_t> FetchedResultsController::slotOf(const Object *o) const
{
    if (auto it = byPk_.find(o->objectID().pk); it != byPk_.end() && holds(pool_[it->second], o))
        return it->second;
    // Made from the object while it was pending: its save gave it a key since.
    if (auto it = pendingObjects_.find(o); it != pendingObjects_.end())
        return it->second;
    return std::nullopt;
}

std::optional<std::size_t> FetchedResultsController::rankOf(std::uint32_t slot) const
{
    const auto it = std::lower_bound(order_.begin(), order_.end(), slot, slotOrder());
    if (it != order_.end() && *it == slot)
        return std::size_t(it - order_.begin());
    // A part read out of our order waits to be sorted: looked for the long way meanwhile.
    const auto found = std::find(order_.begin(), order_.end(), slot);
    if (found == order_.end())
        return std::nullopt;
    return std::size_t(found - order_.begin());
}

std::optional<std::size_t> FetchedResultsController::find(const Object *o) const
{
    const auto slot = slotOf(o);
    return slot ? rankOf(*slot) : std::nullopt;
}

void FetchedResultsController::faultIn(std::size_t flat) const
{
    // Rows are made objects in runs of this many, so a screenful is read in a statement or two.
    constexpr std::size_t run = 64;
    const std::size_t start = flat - flat % run;
    const std::size_t end = std::min(start + run, rowCount());
    std::vector<KnownRow> rows;
    std::vector<std::size_t> places;
    rows.reserve(end - start);
    places.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) {
        const Entry &e = at(i);
        if (e.object)
            continue;
        KnownRow row;
        row.pk = e.pk;
        row.known.reserve(ownSortSlots_.size());
        for (const auto &[k, slot] : ownSortSlots_)
            row.known.emplace_back(slot, e.keys[k]);
        rows.push_back(std::move(row));
        places.push_back(i);
    }
    if (rows.empty() || !entity_)
        return;
    auto objects = context_->faultsFor(*entity_, std::move(rows));
    for (std::size_t j = 0; j < places.size() && j < objects.size(); ++j)
        at(places[j]).object = std::move(objects[j]);
}

const ObjectPtr &FetchedResultsController::objectAt(std::size_t flat) const
{
    ensureRow(flat);
    if (flat >= rowCount())
        return noObject;
    const Entry &e = at(flat);
    if (!e.object)
        faultIn(flat);
    return e.object;
}

void FetchedResultsController::rebuildRanges()
{
    ranges_.clear();
    for (std::size_t i = 0; i < rowCount(); ++i) {
        if (ranges_.empty() || ranges_.back().name != at(i).section)
            ranges_.push_back(Range{at(i).section, int(i), 0});
        ++ranges_.back().count;
    }
    // Without a section key there is always the one section, empty or not.
    if (ranges_.empty() && sectionKeys_.isEmpty() && !sectionFunction_)
        ranges_.push_back(Range{QString(), 0, 0});
    sectionsValid_ = false;
}

int FetchedResultsController::rangeOf(std::size_t flat) const
{
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), int(flat),
                               [](int f, const Range &r) { return f < r.start; });
    return int(it - ranges_.begin()) - 1;
}

IndexPath FetchedResultsController::pathOf(std::size_t flat) const
{
    const int s = rangeOf(flat);
    return IndexPath{s, int(flat) - ranges_[s].start};
}

void FetchedResultsController::rowLeft(std::size_t flat)
{
    const int s = rangeOf(flat);
    if (s < 0)
        return;
    --ranges_[std::size_t(s)].count;
    for (std::size_t t = std::size_t(s) + 1; t < ranges_.size(); ++t)
        --ranges_[t].start;
    // Without a section key the one section stays, empty or not.
    if (ranges_[std::size_t(s)].count == 0 && sectioned())
        ranges_.erase(ranges_.begin() + s);
}

bool FetchedResultsController::rowArrived(std::size_t flat)
{
    // `flat` is the row's place in order_, which holds it already; ranges_ do not count it yet.
    const QString &name = at(flat).section;
    int s = -1;
    if (!sectioned()) {
        s = 0;
    } else if (flat > 0 && at(flat - 1).section == name) {
        s = rangeOf(flat - 1);
    } else if (flat + 1 < rowCount() && at(flat + 1).section == name) {
        s = rangeOf(flat);
    } else {
        // A section of its own, unless it falls inside another one's run.
        const int before = flat > 0 ? rangeOf(flat - 1) : -1;
        if (before >= 0 && ranges_[std::size_t(before)].start + ranges_[std::size_t(before)].count > int(flat))
            return false;
        ranges_.insert(ranges_.begin() + (before + 1), Range{name, int(flat), 0});
        s = before + 1;
    }
    if (s < 0 || s >= int(ranges_.size()))
        return false;
    if (ranges_[std::size_t(s)].start > int(flat))
        ranges_[std::size_t(s)].start = int(flat);
    ++ranges_[std::size_t(s)].count;
    for (std::size_t t = std::size_t(s) + 1; t < ranges_.size(); ++t)
        ++ranges_[t].start;
    return true;
}

void FetchedResultsController::findHops()
{
    hopsKnown_ = true;
    hops_.clear();
    if (!entity_)
        return;
    QStringList paths;
    if (request_.predicate)
        paths = request_.predicate->keyPaths();
    for (const auto &s : request_.sortDescriptors)
        paths << s.key;
    if (!sectionKeyPath_.isEmpty())
        paths << sectionKeyPath_;
    for (const auto &p : paths) {
        const QStringList keys = p.split(QLatin1Char('.'));
        if (keys.size() < 2)
            continue;
        const RelationshipDescription *r = entity_->relationshipNamed(keys.front());
        if (!r || r->toMany || !r->storesForeignKey)
            continue;
        if (std::find(hops_.begin(), hops_.end(), r) == hops_.end())
            hops_.push_back(r);
    }
}

void FetchedResultsController::watchRelated()
{
    if (!entity_)
        return;
    QStringList entities{entity_->name()};
    for (const auto *r : hops_)
        if (!entities.contains(r->destination->name()))
            entities << r->destination->name();
    std::weak_ptr<FetchedResultsController> weak = weak_from_this();
    observerToken_ = context_->addChangeObserver(entities, [weak](const ObjectsChange &change) {
        if (auto self = weak.lock())
            self->handle(change);
    });
}

bool FetchedResultsController::fetchKeyed(bool *done, bool *countedRead, Error *error)
{
    *done = false;
    *countedRead = false;
    if (sectionFunction_)
        return true;
    std::vector<QStringList> paths = sortKeys_;
    if (!sectionKeys_.isEmpty())
        paths.push_back(sectionKeys_);
    for (const auto *r : hops_)
        paths.push_back(QStringList{r->name});
    if (!counted_) {
        if (!fetchWindow(paths, done, error))
            return false;
        if (*done)
            return true;
    }
    bool needsMemory = false;
    Error local;
    // A limit would cut the counted rows as well: then they are counted on their own.
    const bool tally = counted_ && request_.fetchLimit <= 0 && request_.fetchOffset <= 0;
    std::int64_t tallied = 0;
    auto keyed = context_->fetchKeyed(request_, paths, &needsMemory, &local, tally ? &*counted_ : nullptr,
                                      tally ? &tallied : nullptr);
    if (!keyed) {
        if (needsMemory)
            return true;
        if (error)
            *error = local;
        return false;
    }
    *done = true;
    if (tally) {
        countedRows_ = tallied;
        *countedRead = true;
    }
    clearEntries();
    related_.clear();
    pool_.reserve(keyed->pks.size());
    order_.reserve(keyed->pks.size());
    byPk_.reserve(keyed->pks.size());
    for (std::size_t i = 0; i < keyed->pks.size(); ++i)
        append(entryFromKeys(keyed->pks[i], std::move(keyed->objects[i]), std::move(keyed->keys[i])));
    return true;
}

FetchedResultsController::Entry FetchedResultsController::entryFromKeys(std::int64_t pk, ObjectPtr object,
                                                                        std::vector<Value> values) const
{
    const std::size_t sorts = sortKeys_.size();
    Entry e;
    e.object = std::move(object);
    e.pk = pk;
    std::size_t next = sorts;
    if (!sectionKeys_.isEmpty())
        e.section = values[next++].sectionText();
    e.hopTargets.reserve(hops_.size());
    for (std::size_t h = 0; h < hops_.size(); ++h)
        e.hopTargets.push_back(values[next++].toObjectID());
    // The sort keys lead the row's values: the vector is kept, only cut to them.
    values.resize(sorts);
    e.keys = std::move(values);
    return e;
}

bool FetchedResultsController::fetchWindow(const std::vector<QStringList> &paths, bool *done, Error *error)
{
    // The sections are counted by the first sort key, so they must be its values.
    const bool grouped = !sectionKeys_.isEmpty();
    if (request_.fetchLimit > 0 || request_.fetchOffset > 0
        || (grouped && (sortKeys_.empty() || sortKeys_.front() != sectionKeys_
                        || request_.sortDescriptors.front().comparator != Comparator::compare)))
        return true;
    bool unavailable = false;
    Error local;
    auto cursor = context_->openKeyCursor(request_, paths, grouped, &unavailable, &local);
    if (!cursor) {
        if (unavailable)
            return true;
        if (error)
            *error = local;
        return false;
    }
    *done = true;
    clearEntries();
    related_.clear();
    cursor_ = std::move(cursor);
    // Room for every row counted, so reading on never moves those read.
    const auto counted = std::size_t(std::max<std::int64_t>(cursor_->rows(), 0));
    pool_.reserve(counted);
    order_.reserve(counted);
    byPk_.reserve(counted);
    if (!readRows(firstRows, error)) {
        clearEntries();
        rebuildRanges();
        return false;
    }
    // Where the store's order is not ours after all, every row is read and sorted here.
    if (cursor_ && misordered_)
        finishReading();
    return true;
}

void FetchedResultsController::rangesFromCursor()
{
    ranges_.clear();
    const bool grouped = !sectionKeys_.isEmpty();
    int start = 0;
    for (const auto &g : cursor_->groups()) {
        if (g.rows <= 0)
            continue;
        const QString name = grouped ? g.value.sectionText() : QString();
        if (!ranges_.empty() && ranges_.back().name == name)
            ranges_.back().count += int(g.rows);
        else
            ranges_.push_back(Range{name, start, int(g.rows)});
        start += int(g.rows);
    }
    if (ranges_.empty() && !grouped)
        ranges_.push_back(Range{QString(), 0, 0});
    sectionsValid_ = false;
}

bool FetchedResultsController::readRows(std::size_t n, Error *error)
{
    if (!cursor_)
        return true;
    const std::size_t promised = std::size_t(std::max<std::int64_t>(cursor_->rows(), 0));
    std::vector<PersistentStore::Row> rows;
    rows.reserve(std::min(n, promised > rowCount() ? promised - rowCount() : std::size_t(1)));
    // A failed read (a damaged file, which the store reports) ends the rows where it stopped.
    const bool ok = cursor_->read(n, &rows, error);
    const std::size_t from = rowCount();
    for (auto &row : rows)
        append(entryFromKeys(row.pk, context_->registeredObject(ObjectID{entity_, row.pk}), std::move(row.values)));
    // Each part is checked against the row before it, so no turn checks them all.
    if (!std::is_sorted(order_.begin() + std::ptrdiff_t(from > 0 ? from - 1 : 0), order_.end(), slotOrder()))
        misordered_ = true;
    if (!cursor_->atEnd())
        return ok;
    cursor_.reset();
    // The snapshot gives the rows it counted in our order; should either fail, the rows read
    // are what there is.
    const bool sorted = !misordered_;
    misordered_ = false;
    if (!sorted)
        std::stable_sort(order_.begin(), order_.end(), slotOrder());
    if (!sorted || rowCount() != promised)
        rebuildRanges();
    return ok;
}

void FetchedResultsController::ensureRow(std::size_t flat) const
{
    if (!cursor_ || flat < rowCount())
        return;
    // Reading on tells nobody anything: the rows were counted, and shown as such, already.
    const_cast<FetchedResultsController *>(this)->readRows(flat + 1 - rowCount() + firstRows);
}

void FetchedResultsController::finishReading() const
{
    if (cursor_)
        const_cast<FetchedResultsController *>(this)->readRows(std::numeric_limits<std::size_t>::max());
}

void FetchedResultsController::readLater()
{
    std::weak_ptr<FetchedResultsController> weak = weak_from_this();
    const std::uint64_t generation = generation_;
    dispatch::Queue::main().async([weak, generation] {
        auto self = weak.lock();
        if (!self || self->generation_ != generation || !self->cursor_)
            return;
        const auto start = std::chrono::steady_clock::now();
        do
            self->readRows(rowsPerPart);
        while (self->cursor_ && std::chrono::steady_clock::now() - start < turnBudget);
        if (self->cursor_)
            self->readLater();
    });
}

bool FetchedResultsController::performFetch(Error *error)
{
    ++generation_;
    cursor_.reset();
    misordered_ = false;
    if (!hopsKnown_)
        findHops();
    bool done = false;
    bool countedRead = false;
    if (!fetchKeyed(&done, &countedRead, error))
        return false;
    if (counted_ && !countedRead) {
        FetchRequest count(request_.entityName);
        count.predicate = counted_;
        count.includesPendingChanges = request_.includesPendingChanges;
        countedRows_ = context_->count(count).value_or(0);
    }
    if (!done) {
        Error local;
        auto objects = context_->fetch(request_, &local);
        if (local.code != 0) {
            if (error)
                *error = local;
            return false;
        }
        clearEntries();
        // The related objects the sort and section keys read, each read once and held.
        related_.clear();
        for (const auto *r : hops_) {
            std::unordered_set<ObjectID, ObjectIDHash> targets;
            for (const auto &o : objects)
                if (const ObjectID t = o->slotValue(r->slot).toObjectID(); !t.isNull() && targets.insert(t).second)
                    if (auto target = context_->existingObject(t))
                        related_.push_back(std::move(target));
        }
        pool_.reserve(objects.size());
        order_.reserve(objects.size());
        byPk_.reserve(objects.size());
        for (const auto &o : objects)
            append(makeEntry(o));
    }
    // A first part read alone was checked as it came.
    if (!cursor_ && !std::is_sorted(order_.begin(), order_.end(), slotOrder()))
        std::stable_sort(order_.begin(), order_.end(), slotOrder());
    if (cursor_)
        rangesFromCursor();
    else
        rebuildRanges();
    if (!fetched_)
        watchRelated();
    fetched_ = true;
    if (cursor_)
        readLater();
    return true;
}

std::vector<ObjectPtr> FetchedResultsController::fetchedObjects() const
{
    finishReading();
    std::vector<ObjectPtr> out;
    out.reserve(rowCount());
    for (std::size_t i = 0; i < rowCount(); ++i)
        out.push_back(objectAt(i));
    return out;
}

ObjectPtr FetchedResultsController::object(const IndexPath &p) const
{
    if (p.section < 0 || p.section >= int(ranges_.size()) || p.row < 0 || p.row >= ranges_[p.section].count)
        return nullptr;
    return objectAt(std::size_t(ranges_[p.section].start + p.row));
}

std::optional<IndexPath> FetchedResultsController::indexPath(const ObjectPtr &object) const
{
    if (!object)
        return std::nullopt;
    auto i = find(object.get());
    if (!i && cursor_) {
        finishReading();
        i = find(object.get());
    }
    if (!i)
        return std::nullopt;
    return pathOf(*i);
}

int FetchedResultsController::numberOfObjects(int section) const
{
    return section >= 0 && section < int(ranges_.size()) ? ranges_[std::size_t(section)].count : 0;
}

QString FetchedResultsController::sectionName(int section) const
{
    return section >= 0 && section < int(ranges_.size()) ? ranges_[std::size_t(section)].name : QString();
}

const std::vector<SectionInfo> &FetchedResultsController::sections() const
{
    if (!sectionsValid_) {
        finishReading();
        sectionsCache_.clear();
        for (const auto &r : ranges_) {
            SectionInfo s;
            s.name = r.name;
            s.numberOfObjects = r.count;
            s.objects.reserve(std::size_t(r.count));
            for (int i = 0; i < r.count; ++i)
                s.objects.push_back(objectAt(std::size_t(r.start + i)));
            sectionsCache_.push_back(std::move(s));
        }
        sectionsValid_ = true;
    }
    return sectionsCache_;
}

void FetchedResultsController::handle(const ObjectsChange &change)
{
    if (!fetched_)
        return;
    // The change came after the snapshot the rows are read from: they are all placed first.
    finishReading();
    std::vector<ObjectPtr> candidates;
    std::unordered_set<const Object *> seen;
    auto consider = [&](const ObjectPtr &o) {
        if (o && &o->entity() == entity_ && seen.insert(o.get()).second)
            candidates.push_back(o);
    };
    for (const auto &o : change.inserted)
        consider(o);
    for (const auto &o : change.updated)
        consider(o);
    for (const auto &o : change.deleted)
        if (find(o.get()))
            consider(o);
    // Objects whose related object changed (e.g. a list renamed) are looked at again.
    if (!hops_.empty()) {
        std::unordered_set<ObjectID, ObjectIDHash> touched;
        for (const auto &id : change.updatedIDs)
            touched.insert(id);
        for (const auto &id : change.deletedIDs)
            touched.insert(id);
        bool any = false;
        for (const auto *r : hops_)
            for (const auto &id : touched)
                if (id.entity == r->destination)
                    any = true;
        if (any)
            for (std::size_t i = 0; i < rowCount(); ++i)
                for (const auto &target : at(i).hopTargets)
                    if (touched.count(target)) {
                        consider(objectAt(i));
                        break;
                    }
    }
    if (candidates.empty())
        return;

    struct Placement {
        ObjectPtr object;
        std::optional<IndexPath> before;
        std::optional<IndexPath> after;
        std::optional<std::uint32_t> oldSlot;
        std::optional<Entry> old;
        bool stays = false;
        bool keysChanged = false;
        bool sectionChanged = false;
    };
    std::vector<Placement> placements;
    placements.reserve(candidates.size());
    std::vector<QString> oldNames;
    for (const auto &r : ranges_)
        oldNames.push_back(r.name);
    // A few rows are taken out and put in one at a time, each found by its keys, and the
    // sections' counts follow them; a save touching many rows is merged in one pass instead.
    const bool few = candidates.size() <= 32;

    // Old places, all on the order as it was.
    std::vector<std::size_t> leaving;
    for (const auto &o : candidates) {
        Placement p;
        p.object = o;
        if (const auto slot = slotOf(o.get()))
            if (const auto i = rankOf(*slot)) {
                p.before = pathOf(*i);
                p.oldSlot = *slot;
                leaving.push_back(*i);
            }
        placements.push_back(std::move(p));
    }
    bool rangesKept = few;
    if (few) {
        // From the last, so the places of the others still hold.
        std::sort(leaving.begin(), leaving.end(), std::greater<>());
        for (const std::size_t i : leaving) {
            order_.erase(order_.begin() + std::ptrdiff_t(i));
            rowLeft(i);
        }
    } else if (!leaving.empty()) {
        std::vector<char> gone(pool_.size(), 0);
        for (const auto &p : placements)
            if (p.oldSlot)
                gone[*p.oldSlot] = 1;
        std::erase_if(order_, [&](std::uint32_t slot) { return gone[slot] != 0; });
    }
    for (auto &p : placements)
        if (p.oldSlot)
            p.old = release(*p.oldSlot);

    // New places of the objects that match now.
    std::vector<std::uint32_t> arriving;
    for (auto &p : placements) {
        const bool matches = !p.object->isDeleted() && (!request_.predicate || request_.predicate->evaluate(*p.object));
        if (!matches)
            continue;
        p.stays = true;
        Entry e = makeEntry(p.object);
        if (p.old) {
            p.sectionChanged = e.section != p.old->section;
            p.keysChanged = p.sectionChanged;
            for (std::size_t k = 0; !p.keysChanged && k < e.keys.size(); ++k)
                p.keysChanged = !(e.keys[k] == p.old->keys[k]) || e.keys[k].kind() != p.old->keys[k].kind();
        }
        arriving.push_back(keep(std::move(e)));
    }
    // The order is total (the key ends with the row's key), so sorting the arrivals and merging
    // them in places each exactly where a lower-bound insert would.
    std::sort(arriving.begin(), arriving.end(), slotOrder());
    if (few) {
        for (const std::uint32_t slot : arriving) {
            const auto it = std::lower_bound(order_.begin(), order_.end(), slot, slotOrder());
            const auto flat = std::size_t(it - order_.begin());
            order_.insert(it, slot);
            if (rangesKept)
                rangesKept = rowArrived(flat);
        }
    } else {
        const auto middle = std::ptrdiff_t(order_.size());
        order_.insert(order_.end(), arriving.begin(), arriving.end());
        std::inplace_merge(order_.begin(), order_.begin() + middle, order_.end(), slotOrder());
    }
    if (rangesKept)
        sectionsValid_ = false;
    else
        rebuildRanges();
    for (auto &p : placements)
        if (p.stays)
            p.after = indexPath(p.object);

    std::vector<QString> newNames;
    for (const auto &r : ranges_)
        newNames.push_back(r.name);

    // Objects that neither were nor are in the result concern nobody.
    const bool anything = std::any_of(placements.begin(), placements.end(),
                                      [](const Placement &p) { return p.before || p.after; });
    if (!anything)
        return;

    // Tell the delegate, stopping if it goes away or rebuilds us from inside a callback.
    auto self = shared_from_this();
    FetchedResultsControllerDelegate *d = delegate_;
    if (!d)
        return;
    const std::uint64_t generation = generation_;
    auto live = [&]() { return delegate_ == d && generation_ == generation; };
    // The new section alone, not every section's objects.
    auto sectionInfo = [&](int i) {
        SectionInfo info;
        const Range &r = ranges_[std::size_t(i)];
        info.name = r.name;
        info.numberOfObjects = r.count;
        info.objects.reserve(std::size_t(r.count));
        for (int k = 0; k < r.count; ++k)
            info.objects.push_back(objectAt(std::size_t(r.start + k)));
        return info;
    };
    d->controllerWillChangeContent(*this);
    for (int i = int(oldNames.size()) - 1; i >= 0 && live(); --i)
        if (std::find(newNames.begin(), newNames.end(), oldNames[std::size_t(i)]) == newNames.end()) {
            SectionInfo info;
            info.name = oldNames[std::size_t(i)];
            d->controllerDidChangeSection(*this, info, i, FetchedResultsChangeType::deletion);
        }
    for (int i = 0; i < int(newNames.size()) && live(); ++i)
        if (std::find(oldNames.begin(), oldNames.end(), newNames[std::size_t(i)]) == oldNames.end())
            d->controllerDidChangeSection(*this, sectionInfo(i), i, FetchedResultsChangeType::insert);
    for (const auto &p : placements) {
        if (!live())
            break;
        if (p.before && !p.after)
            d->controllerDidChangeObject(*this, p.object, p.before, FetchedResultsChangeType::deletion, std::nullopt);
        else if (!p.before && p.after)
            d->controllerDidChangeObject(*this, p.object, std::nullopt, FetchedResultsChangeType::insert, p.after);
        else if (p.before && p.after) {
            // Into another section is a move even where the numbers match: the old section may be gone.
            const bool moved = p.sectionChanged || (p.keysChanged && *p.before != *p.after);
            d->controllerDidChangeObject(*this, p.object, p.before,
                                         moved ? FetchedResultsChangeType::move : FetchedResultsChangeType::update, p.after);
        }
    }
    if (delegate_ == d)
        d->controllerDidChangeContent(*this);
}

}  // namespace objectstore
