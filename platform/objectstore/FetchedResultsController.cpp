#include "platform/objectstore/FetchedResultsController.h"

#include "platform/dispatch/Queue.h"
#include "platform/objectstore/KeyCursor.h"
#include "platform/objectstore/PersistentStore.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace objectstore {

namespace {
// Rows read on opening where the rest can wait: a screenful and well beyond, so a first scroll
// reads nothing.
constexpr std::size_t firstRows = 256;
// Rows read on each later turn of the main queue: a few milliseconds' work.
constexpr std::size_t rowsPerTurn = 2048;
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

std::optional<std::size_t> FetchedResultsController::find(const Object *o) const
{
    constexpr int scansBeforeIndex = 16;
    if (!positionsValid_ && ++scans_ > scansBeforeIndex) {
        byObject_.clear();
        byPk_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].object)
                byObject_.emplace(entries_[i].object.get(), i);
            else
                byPk_.emplace(entries_[i].pk, i);
        }
        positionsValid_ = true;
    }
    if (positionsValid_) {
        if (auto it = byObject_.find(o); it != byObject_.end())
            return it->second;
        // Made an object since the index was built: still found by its row.
        if (auto it = byPk_.find(o->objectID().pk); it != byPk_.end() && holds(entries_[it->second], o))
            return it->second;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (holds(entries_[i], o))
            return i;
    return std::nullopt;
}

void FetchedResultsController::entriesChanged()
{
    byObject_.clear();
    byPk_.clear();
    positionsValid_ = false;
    scans_ = 0;
}

void FetchedResultsController::faultIn(std::size_t flat) const
{
    // Rows are made objects in runs of this many, so a screenful is read in a statement or two.
    constexpr std::size_t run = 64;
    const std::size_t start = flat - flat % run;
    const std::size_t end = std::min(start + run, entries_.size());
    std::vector<KnownRow> rows;
    std::vector<std::size_t> at;
    rows.reserve(end - start);
    at.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) {
        const Entry &e = entries_[i];
        if (e.object)
            continue;
        KnownRow row;
        row.pk = e.pk;
        row.known.reserve(ownSortSlots_.size());
        for (const auto &[k, slot] : ownSortSlots_)
            row.known.emplace_back(slot, e.keys[k]);
        rows.push_back(std::move(row));
        at.push_back(i);
    }
    if (rows.empty() || !entity_)
        return;
    auto objects = context_->faultsFor(*entity_, std::move(rows));
    for (std::size_t j = 0; j < at.size() && j < objects.size(); ++j)
        entries_[at[j]].object = std::move(objects[j]);
}

const ObjectPtr &FetchedResultsController::objectAt(std::size_t flat) const
{
    ensureRow(flat);
    if (flat >= entries_.size())
        return noObject;
    const Entry &e = entries_[flat];
    if (!e.object)
        faultIn(flat);
    return e.object;
}

void FetchedResultsController::rebuildRanges()
{
    ranges_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (ranges_.empty() || ranges_.back().name != entries_[i].section)
            ranges_.push_back(Range{entries_[i].section, int(i), 0});
        ++ranges_.back().count;
    }
    // Without a section key there is always the one section, empty or not.
    if (ranges_.empty() && sectionKeys_.isEmpty() && !sectionFunction_)
        ranges_.push_back(Range{QString(), 0, 0});
    sectionsValid_ = false;
}

IndexPath FetchedResultsController::pathOf(std::size_t flat) const
{
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), int(flat),
                               [](int f, const Range &r) { return f < r.start; });
    const int s = int(it - ranges_.begin()) - 1;
    return IndexPath{s, int(flat) - ranges_[s].start};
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
    entries_.clear();
    related_.clear();
    entries_.reserve(keyed->pks.size());
    for (std::size_t i = 0; i < keyed->pks.size(); ++i)
        entries_.push_back(entryFromKeys(keyed->pks[i], std::move(keyed->objects[i]), std::move(keyed->keys[i])));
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
    entries_.clear();
    related_.clear();
    cursor_ = std::move(cursor);
    // Room for every row counted, so reading on never moves those read.
    entries_.reserve(std::size_t(std::max<std::int64_t>(cursor_->rows(), 0)));
    if (!readRows(firstRows, error)) {
        entries_.clear();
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
    rows.reserve(std::min(n, promised > entries_.size() ? promised - entries_.size() : std::size_t(1)));
    // A failed read (a damaged file, which the store reports) ends the rows where it stopped.
    const bool ok = cursor_->read(n, &rows, error);
    const std::size_t from = entries_.size();
    for (auto &row : rows)
        entries_.push_back(entryFromKeys(row.pk, context_->registeredObject(ObjectID{entity_, row.pk}),
                                         std::move(row.values)));
    entriesChanged();
    // Each part is checked against the row before it, so no turn checks them all.
    if (!std::is_sorted(entries_.begin() + std::ptrdiff_t(from > 0 ? from - 1 : 0), entries_.end(), order()))
        misordered_ = true;
    if (!cursor_->atEnd())
        return ok;
    cursor_.reset();
    // The snapshot gives the rows it counted in our order; should either fail, the rows read
    // are what there is.
    const bool sorted = !misordered_;
    misordered_ = false;
    if (!sorted)
        std::stable_sort(entries_.begin(), entries_.end(), order());
    if (!sorted || entries_.size() != promised)
        rebuildRanges();
    return ok;
}

void FetchedResultsController::ensureRow(std::size_t flat) const
{
    if (!cursor_ || flat < entries_.size())
        return;
    // Reading on tells nobody anything: the rows were counted, and shown as such, already.
    const_cast<FetchedResultsController *>(this)->readRows(flat + 1 - entries_.size() + firstRows);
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
        self->readRows(rowsPerTurn);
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
        entries_.clear();
        // The related objects the sort and section keys read, each read once and held.
        related_.clear();
        for (const auto *r : hops_) {
            std::unordered_set<ObjectID, ObjectIDHash> targets;
            for (const auto &o : objects)
                if (const ObjectID t = o->slotValue(r->slot).toObjectID(); !t.isNull() && targets.insert(t).second)
                    if (auto target = context_->existingObject(t))
                        related_.push_back(std::move(target));
        }
        entries_.reserve(objects.size());
        for (const auto &o : objects)
            entries_.push_back(makeEntry(o));
    }
    // A first part read alone was checked as it came.
    if (!cursor_ && !std::is_sorted(entries_.begin(), entries_.end(), order()))
        std::stable_sort(entries_.begin(), entries_.end(), order());
    entriesChanged();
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
    out.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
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
            for (std::size_t i = 0; i < entries_.size(); ++i)
                for (const auto &target : entries_[i].hopTargets)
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

    // Old places, then out of the list in one pass, so a save touching every row stays linear.
    std::vector<char> leaving(entries_.size(), 0);
    bool anyLeaving = false;
    for (const auto &o : candidates) {
        Placement p{o, std::nullopt, std::nullopt, std::nullopt, false, false, false};
        if (auto i = find(o.get())) {
            p.before = pathOf(*i);
            p.old = std::move(entries_[*i]);
            leaving[*i] = 1;
            anyLeaving = true;
        }
        placements.push_back(std::move(p));
    }
    if (anyLeaving) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!leaving[i]) {
                if (kept != i)
                    entries_[kept] = std::move(entries_[i]);
                ++kept;
            }
        entries_.erase(entries_.begin() + std::ptrdiff_t(kept), entries_.end());
    }
    entriesChanged();

    // New places of the objects that match now.
    std::vector<Entry> arriving;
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
        arriving.push_back(std::move(e));
    }
    // The order is total (the key ends with the row's key), so sorting the arrivals and merging
    // them in places each exactly where a lower-bound insert would.
    std::sort(arriving.begin(), arriving.end(), order());
    const auto middle = std::ptrdiff_t(entries_.size());
    entries_.insert(entries_.end(), std::make_move_iterator(arriving.begin()), std::make_move_iterator(arriving.end()));
    std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), order());
    entriesChanged();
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
    d->controllerWillChangeContent(*this);
    for (int i = int(oldNames.size()) - 1; i >= 0 && live(); --i)
        if (std::find(newNames.begin(), newNames.end(), oldNames[std::size_t(i)]) == newNames.end()) {
            SectionInfo info;
            info.name = oldNames[std::size_t(i)];
            d->controllerDidChangeSection(*this, info, i, FetchedResultsChangeType::deletion);
        }
    for (int i = 0; i < int(newNames.size()) && live(); ++i)
        if (std::find(oldNames.begin(), oldNames.end(), newNames[std::size_t(i)]) == oldNames.end())
            d->controllerDidChangeSection(*this, sections()[std::size_t(i)], i, FetchedResultsChangeType::insert);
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
