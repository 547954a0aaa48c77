#pragma once

#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/FetchedResultsControllerDelegate.h"
#include "platform/objectstore/IndexPath.h"
#include "platform/objectstore/SectionInfo.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace objectstore {

class KeyCursor;

// The live, sectioned result of a fetch on a main-queue context. After each merge or save it
// updates itself from the changed objects only and tells its delegate what moved. The first
// sort descriptor is expected to order the sections. Where the store can work out the order and
// the sections itself, the fetch reads only those keys and hands out faults: a row's values are
// read when it is first used (a shown row), in batches, not all on opening. Where it can count
// the sections' rows too, a fetch reads the first rows only; the rest come from the same snapshot
// of the store a part at a time on later turns of the main queue, or at once when first needed.
class FetchedResultsController : public std::enable_shared_from_this<FetchedResultsController> {
public:
    using SectionNameFunction = std::function<QString(const Object &)>;

    // `sectionNameKeyPath` may name an attribute, a derived key or a to-one path ("list.name");
    // empty = one section.
    static std::shared_ptr<FetchedResultsController> create(FetchRequest request, ContextPtr context,
                                                            QString sectionNameKeyPath = {});
    // Sections named by a function of the object (e.g. a formatted date).
    static std::shared_ptr<FetchedResultsController> create(FetchRequest request, ContextPtr context,
                                                            SectionNameFunction sectionName);
    ~FetchedResultsController();

    const FetchRequest &fetchRequest() const { return request_; }
    ContextPtr managedObjectContext() const { return context_; }
    const QString &sectionNameKeyPath() const { return sectionKeyPath_; }

    bool performFetch(Error *error = nullptr);
    std::vector<ObjectPtr> fetchedObjects() const;
    ObjectPtr object(const IndexPath &indexPath) const;
    std::optional<IndexPath> indexPath(const ObjectPtr &object) const;
    const std::vector<SectionInfo> &sections() const;
    // The shape alone, without gathering each section's objects as sections() does.
    int sectionCount() const { return int(ranges_.size()); }
    int numberOfObjects(int section) const;
    QString sectionName(int section) const;

    // A count taken by each performFetch, in the same read of the store as the result where
    // the store can: the objects matching `counted`, whether the result holds them or not.
    void setCountedAlongside(std::optional<Predicate> counted) { counted_ = std::move(counted); }
    std::int64_t countedAlongside() const { return countedRows_; }

    void setDelegate(FetchedResultsControllerDelegate *delegate) { delegate_ = delegate; }
    FetchedResultsControllerDelegate *delegate() const { return delegate_; }

private:
    struct Entry {
        mutable ObjectPtr object;  // null until the row is first used (a keyed fetch)
        std::vector<Value> keys;
        QString section;
        std::int64_t pk = 0;
        std::vector<ObjectID> hopTargets;  // per hops_ entry: the related object's identity
    };
    struct Range {
        QString name;
        int start = 0;
        int count = 0;
    };

    FetchedResultsController(FetchRequest request, ContextPtr context);
    void handle(const ObjectsChange &change);
    Entry makeEntry(const ObjectPtr &o) const;
    int compareEntries(const Entry &a, const Entry &b) const;
    // The result's order, for the standard algorithms.
    struct EntryOrder {
        const FetchedResultsController *controller;
        bool operator()(const Entry &a, const Entry &b) const { return controller->compareEntries(a, b) < 0; }
    };
    EntryOrder order() const { return EntryOrder{this}; }
    // The same order on the places of entries in pool_.
    struct SlotOrder {
        const FetchedResultsController *controller;
        bool operator()(std::uint32_t a, std::uint32_t b) const
        {
            return controller->compareEntries(controller->pool_[a], controller->pool_[b]) < 0;
        }
    };
    SlotOrder slotOrder() const { return SlotOrder{this}; }
    Entry &at(std::size_t flat) { return pool_[order_[flat]]; }
    const Entry &at(std::size_t flat) const { return pool_[order_[flat]]; }
    std::size_t rowCount() const { return order_.size(); }
    // Into the pool and the lookups, not yet into the order.
    std::uint32_t keep(Entry e);
    // Out of the pool and the lookups (the caller takes it out of the order).
    Entry release(std::uint32_t slot);
    void clearEntries();
    void append(Entry e) { order_.push_back(keep(std::move(e))); }
    std::optional<std::uint32_t> slotOf(const Object *o) const;
    // By the entry's keys, in the sorted order.
    std::optional<std::size_t> rankOf(std::uint32_t slot) const;
    std::optional<std::size_t> find(const Object *o) const;
    bool holds(const Entry &e, const Object *o) const;
    int rangeOf(std::size_t flat) const;
    // The sections' counts after one row left or arrived at `flat`; false where they cannot be
    // kept so (a row inside another section's run), and must be rebuilt.
    void rowLeft(std::size_t flat);
    bool rowArrived(std::size_t flat);
    bool sectioned() const { return !sectionKeys_.isEmpty() || sectionFunction_; }
    // Makes the objects of the rows around `flat` that have none yet, together.
    void faultIn(std::size_t flat) const;
    const ObjectPtr &objectAt(std::size_t flat) const;
    void rebuildRanges();
    IndexPath pathOf(std::size_t flat) const;
    void watchRelated();
    void findHops();
    bool fetchKeyed(bool *done, bool *countedRead, Error *error);
    Entry entryFromKeys(std::int64_t pk, ObjectPtr object, std::vector<Value> values) const;
    // A first part of the rows, the rest left to a cursor on the same snapshot; false when the
    // store cannot read so (`*done` false) or the read failed.
    bool fetchWindow(const std::vector<QStringList> &paths, bool *done, Error *error);
    void rangesFromCursor();
    // Up to `n` more rows from the cursor; when it has given the last, it goes. False when the
    // read failed; the rows read before stay.
    bool readRows(std::size_t n, Error *error = nullptr);
    // The rows up to `flat` and a part beyond, or all of them.
    void ensureRow(std::size_t flat) const;
    void finishReading() const;
    void readLater();

    FetchRequest request_;
    ContextPtr context_;
    QString sectionKeyPath_;
    QStringList sectionKeys_;
    SectionNameFunction sectionFunction_;
    FetchedResultsControllerDelegate *delegate_ = nullptr;
    std::optional<Predicate> counted_;
    std::int64_t countedRows_ = 0;

    bool fetched_ = false;
    std::uint64_t generation_ = 0;
    // Entries stay where they were made; the result's order lists their places, so a change
    // moves a few numbers, not the rows.
    std::vector<Entry> pool_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;
    // Set while only a first part of the rows is in order_ (ranges_ count them all).
    std::unique_ptr<KeyCursor> cursor_;
    // Set when a part the cursor gave was out of our order: all are sorted once the last is in.
    bool misordered_ = false;
    // Where each entry is: by its row key (a pending object's is negative) and, for entries made
    // from a pending object, by the object, which keeps its entry when a save gives it a key.
    std::unordered_map<std::int64_t, std::uint32_t> byPk_;
    std::unordered_map<const Object *, std::uint32_t> pendingObjects_;
    std::vector<Range> ranges_;
    mutable std::vector<SectionInfo> sectionsCache_;
    mutable bool sectionsValid_ = false;
    std::shared_ptr<void> observerToken_;
    // To-one hops (first relationship of a key path) whose targets' changes concern us.
    std::vector<const RelationshipDescription *> hops_;
    const EntityDescription *entity_ = nullptr;
    // Sort keys that are the entity's own attributes (key index, slot): a fault knows them.
    std::vector<std::pair<std::size_t, int>> ownSortSlots_;
    std::vector<QStringList> sortKeys_;
    bool hopsKnown_ = false;
    // Objects reached through hops_ while the result was built in memory, held so each is read once.
    std::vector<ObjectPtr> related_;
};

}  // namespace objectstore
