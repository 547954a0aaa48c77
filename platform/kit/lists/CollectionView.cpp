/*
 * Shows a data source's items as reusable cells placed by an interchangeable layout. Item counts
 * are cached in counts_ by reloadData and applyBatch, so data changes must be announced through
 * one of them. Both then run prepareLayout and layoutContent, which matches the live views to what
 * the layout reports for the visible rectangle, recycling leavers and asking the data source for
 * newcomers. Inserts, deletes, moves and partial reloads pass through record, which applies them
 * at once or collects them in pending_. A drag lives in drag_ until endDrag or cancelDrag;
 * layoutContent leaves the frames of dragged and dropping cells alone.
 */
#include "platform/kit/lists/CollectionView.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/lists/ContentFocusChain.h"
#include "platform/kit/lists/RowSwitch.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/lists/RowFade.h"
#include "platform/kit/views/ViewAnimation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// Only the preview's visible path of a lifted item shows.
void showPreview(QWidget *view, const std::optional<kit::DragPreviewParameters> &preview)
{
    // Null is accepted because the drop animation's completion passes a guarded pointer, which is
    // null if the cell was destroyed meanwhile.
    if (!view)
        return;
    if (preview && preview->visiblePath)
        view->setMask(QRegion(preview->visiblePath->toFillPolygon().toPolygon()));
    else if (auto *own = qobject_cast<kit::View *>(view))
        own->setClipsToBounds(own->clipsToBounds());  // back to the view's own clipping
    else
        view->clearMask();
}

}  // namespace

namespace kit {

const QString CollectionView::elementKindSectionHeader = QStringLiteral("CollectionElementKindSectionHeader");
const QString CollectionView::elementKindSectionFooter = QStringLiteral("CollectionElementKindSectionFooter");

CollectionView::CollectionView(std::unique_ptr<CollectionViewLayout> layout, QWidget *parent)
    : ScrollView(parent), CellHost(*this, QStringLiteral("collection view cell"), false)
{
    setBackgroundColor(Color::systemBackground());
    setCollectionViewLayout(std::move(layout));
    AccessibleView::speakForList(this);
}

CollectionView::~CollectionView()
{
    // Both are weak references; clearing them first means that a lock() made during the rest of
    // the teardown finds nobody to call.
    dataSource_.reset();
    delegate_.reset();
}

void CollectionView::setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout)
{
    // layout_ is dereferenced without a check throughout the class, so a null layout has to stop
    // here.
    if (!layout)
        foundation::fatalError(QStringLiteral("A collection view needs a layout"));
    layout_ = std::move(layout);
    layout_->collectionView_ = this;
    // Before the first reloadData there are no counts to lay out, so the layout is only stored and
    // reloadData prepares it later.
    if (loaded_) {
        prepareLayout();
        layoutContent();
    }
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    delegate_ = delegate;
    // The same object also hears the scroll events. If it has already expired, lock() gives an
    // empty pointer, the cast keeps it empty, and the scroll delegate is set to that.
    setScrollDelegate(std::static_pointer_cast<ScrollViewDelegate>(delegate.lock()));
}

// ---------------------------------------------------------------- registration and reuse

void CollectionView::registerSupplementaryNib(const Nib &nib, const QString &kind, const QString &identifier)
{
    // Each kind has its own reuse queue, created here on first use, so one identifier can be
    // registered separately for headers and for footers.
    supplementaries_[kind].registerMaker(identifier, nibMaker<CollectionReusableView>(nib, identifier, QStringLiteral("reusable view")));
}

void CollectionView::registerSupplementaryClass(const ViewClass &viewClass, const QString &kind, const QString &identifier)
{
    supplementaries_[kind].registerMaker(identifier, classMaker<CollectionReusableView>(viewClass, identifier, QStringLiteral("reusable view")));
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    // No view under this identifier counts as a missing registration and is fatal. The index path
    // only feeds the error text; the caller configures the cell for its item.
    auto *cell = takeReusable<CollectionViewCell>(cells_, identifier);
    if (!cell)
        foundation::fatalError(QStringLiteral("Unable to dequeue a cell with identifier \"%1\" for item %2 of section %3: "
                                              "register a nib or a class for the identifier first")
                                   .arg(identifier)
                                   .arg(indexPath.row)
                                   .arg(indexPath.section));
    return cell;
}

CollectionReusableView *CollectionView::dequeueReusableSupplementaryView(const QString &kind, const QString &identifier,
                                                                         const IndexPath &indexPath)
{
    // Looked up with find rather than the index operator, so asking for an unregistered kind does
    // not leave an empty queue behind.
    auto it = supplementaries_.find(kind);
    CollectionReusableView *view = it == supplementaries_.end() ? nullptr : takeReusable<CollectionReusableView>(it->second, identifier);
    if (!view)
        foundation::fatalError(QStringLiteral("Unable to dequeue a view of kind \"%1\" with identifier \"%2\" for section %3: "
                                              "register a nib or a class for the kind and identifier first")
                                   .arg(kind, identifier)
                                   .arg(indexPath.section));
    // Remembered because recycleSupplementary needs the kind to give the view back to the queue it
    // came from.
    view->elementKind_ = kind;
    return view;
}

void CollectionView::recycleSupplementary(CollectionReusableView *view)
{
    // Live supplementary views are held in guarded pointers, so an entry may have become null if
    // its view was destroyed elsewhere.
    if (!view)
        return;
    view->hide();
    if (view->reuseIdentifier_.isEmpty())
        view->deleteLater();  // not from a queue: the data source made it for this one use
    else
        supplementaries_[view->elementKind_].give(view->reuseIdentifier_, view);
}

// ---------------------------------------------------------------- data

int CollectionView::numberOfItemsInSection(int section) const
{
    // Answers from the cached counts, not from the data source, and gives 0 for a section out of
    // range. Between a change to the data and its announcement this is still the old number.
    return section >= 0 && section < int(counts_.size()) ? counts_[section] : 0;
}

bool CollectionView::isValid(const IndexPath &p) const
{
    return p.section >= 0 && p.section < int(counts_.size()) && p.row >= 0 && p.row < counts_[p.section];
}

void CollectionView::prepareLayout()
{
    // layoutContent compares this with the current width and prepares the layout again when they
    // differ; a change of height alone does not cause that.
    preparedWidth_ = viewportSize().width();
    layout_->prepare();
    setContentSize(layout_->collectionViewContentSize());
}

void CollectionView::layoutDidInvalidate()
{
    if (!loaded_)
        return;
    prepareLayout();
    layoutContent();
}

void CollectionView::reloadData()
{
    // While the collection has the keyboard, its highlight keeps its place through the reload
    // (choosing an icon or a colour draws the items again under it).
    const std::optional<IndexPath> kept = listHasKeyboard() ? keyboardItem_ : std::nullopt;
    // Done while the dragged cell is still in live_, so its alpha and mask are restored before it
    // goes back to the reuse pool for another item.
    cancelDrag();
    keyboardItem_.reset();
    for (auto &[p, cell] : live_)
        recycleCell(cell);
    live_.clear();
    for (auto &[key, view] : liveSupplementary_)
        recycleSupplementary(view);
    liveSupplementary_.clear();
    selected_.clear();
    pending_.reset();
    counts_.clear();
    loaded_ = true;
    ++fadeGeneration_;
    // Without a data source counts_ stays empty, and the layout pass below then shows nothing.
    // Negative answers count as zero.
    if (auto ds = dataSource_.lock()) {
        const int n = std::max(0, ds->numberOfSections(*this));
        for (int s = 0; s < n; ++s)
            counts_.push_back(std::max(0, ds->numberOfItemsInSection(*this, s)));
    }
    prepareLayout();
    layoutContent();
    // The highlight is kept by position, not by identity: whatever item now has that index path
    // gets it. If the highlight was on row 5 and the section now has 3 items, it is dropped. This
    // has to follow the layout pass, since focusItem needs the new counts and a live cell.
    if (kept && isValid(*kept))
        focusItem(*kept);
}

void CollectionView::performBatchUpdates(const std::function<void()> &updates, std::function<void(bool)> completion)
{
    // A nested call finds pending_ already set and adds its changes to the same batch; only the
    // outermost call applies it. The data source must report the new counts by the time the
    // outermost updates return.
    const bool outermost = !pending_;
    if (outermost)
        pending_ = BatchUpdate();
    if (updates)
        updates();
    if (outermost) {
        BatchUpdate batch = std::move(*pending_);
        pending_.reset();
        applyBatch(batch);
    }
    // Scheduled by time, not by the end of an animation: it runs one fade duration later and
    // receives true even if nothing changed. A nested call schedules its own completion too.
    if (completion)
        dispatch::Queue::main().asyncAfter(RowFade::duration, [completion = std::move(completion)] { completion(true); });
}

void CollectionView::record(const std::function<void(BatchUpdate &)> &change)
{
    // Inside performBatchUpdates the change is only noted. Outside, it becomes a batch of one and
    // is applied before the call returns, so the data source must already hold the changed data.
    if (pending_) {
        change(*pending_);
        return;
    }
    BatchUpdate batch;
    change(batch);
    applyBatch(batch);
}

// BatchUpdate speaks of rows where this class speaks of items; an item's index within its section
// is its row.
void CollectionView::reloadItems(const std::vector<IndexPath> &p) { record([&](BatchUpdate &b) { b.reloadRows(p); }); }
void CollectionView::reloadSections(const std::vector<int> &s) { record([&](BatchUpdate &b) { b.reloadSections(s); }); }
void CollectionView::insertItems(const std::vector<IndexPath> &p) { record([&](BatchUpdate &b) { b.insertRows(p); }); }
void CollectionView::deleteItems(const std::vector<IndexPath> &p) { record([&](BatchUpdate &b) { b.deleteRows(p); }); }
void CollectionView::moveItem(const IndexPath &from, const IndexPath &to) { record([&](BatchUpdate &b) { b.moveRow(from, to); }); }
void CollectionView::insertSections(const std::vector<int> &s) { record([&](BatchUpdate &b) { b.insertSections(s); }); }
void CollectionView::deleteSections(const std::vector<int> &s) { record([&](BatchUpdate &b) { b.deleteSections(s); }); }
void CollectionView::moveSection(int from, int to) { record([&](BatchUpdate &b) { b.moveSection(from, to); }); }

void CollectionView::applyBatch(const BatchUpdate &batch)
{
    auto ds = dataSource_.lock();
    // With no earlier counts to compare against, or nobody to ask for new ones, changes cannot be
    // planned, so everything is loaded afresh.
    if (!loaded_ || !ds) {
        reloadData();
        return;
    }
    std::vector<int> newCounts;
    const int n = std::max(0, ds->numberOfSections(*this));
    for (int s = 0; s < n; ++s)
        newCounts.push_back(std::max(0, ds->numberOfItemsInSection(*this, s)));
    // Sets the recorded changes against the old cached counts and the counts the data source gives
    // now. counts_ must keep the old values until this is done. A batch that yields no plan is
    // fatal, with the planner's own message.
    auto [plan, error] = batch.plan(counts_, newCounts, QStringLiteral("item"));
    if (!plan)
        foundation::fatalError(error);
    // The drag's source and destination are index paths in the old numbering, so it has to end
    // before the cells are carried over to the new one.
    cancelDrag();
    // These cells survive the update and are left out of the fade below.
    const std::set<CollectionViewCell *> kept = carryThrough(*plan);
    // Section views are asked for again: their content may follow the items.
    for (auto &[key, view] : liveSupplementary_)
        recycleSupplementary(view);
    liveSupplementary_.clear();
    counts_ = std::move(newCounts);
    prepareLayout();
    layoutContent();
    // Items that are new (or new again) fade in.
    ++fadeGeneration_;
    std::vector<View *> arriving;
    for (auto &[path, cell] : live_) {
        // A cell fades in only if it was not carried over and the plan does not call its item
        // kept. If ten rows are visible and row 0 is deleted, the item from row 10 moves up to row
        // 9 and gets a cell for the first time; its source is kept, so it appears without fading.
        if (!kept.count(cell) && plan->source(path).kind != BatchUpdate::Source::Kind::kept)
            arriving.push_back(cell);
    }
    RowFade::fadeIn(arriving, this, &fadeGeneration_);
}

// ---------------------------------------------------------------- layout

void CollectionView::layoutContent()
{
    // Setting the content size or calling the data source and delegate can lead back here. A
    // second pass inside the first would change live_ while it is being walked, so it is turned
    // away.
    if (inLayout_ || !loaded_)
        return;
    inLayout_ = true;
    if (viewportSize().width() != preparedWidth_)
        prepareLayout();
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    // With no data source the list is empty: every live view except a dragged cell is recycled,
    // and the loop that dereferences ds below has nothing to run over.
    const std::vector<CollectionViewLayoutAttributes> shown =
        ds ? layout_->layoutAttributesForElements(visibleContentRect()) : std::vector<CollectionViewLayoutAttributes>{};
    std::set<IndexPath> wantedItems;
    std::set<SupplementaryKey> wantedSupplementary;
    for (const auto &a : shown) {
        if (a.category == CollectionViewLayoutAttributes::Category::cell)
            wantedItems.insert(a.indexPath);
        else
            wantedSupplementary.insert({a.elementKind, a.indexPath});
    }
    // Leaving views are recycled before new ones are requested, so a cell that has just scrolled
    // out can serve an item that has just scrolled in during the same pass.
    for (auto it = live_.begin(); it != live_.end();) {
        // The dragged cell stays live even when its own place scrolls out of sight. Recycled, it
        // could be handed out for another item while still following the pointer.
        const bool dragged = drag_ && drag_->cell == it->second;
        if (!wantedItems.count(it->first) && !dragged) {
            recycleCell(it->second);
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = liveSupplementary_.begin(); it != liveSupplementary_.end();) {
        if (!wantedSupplementary.count(it->first)) {
            recycleSupplementary(it->second);
            it = liveSupplementary_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &a : shown) {
        if (a.category == CollectionViewLayoutAttributes::Category::cell) {
            CollectionViewCell *cell = nullptr;
            if (auto it = live_.find(a.indexPath); it != live_.end()) {
                cell = it->second;
            } else {
                cell = ds->cellForItemAt(*this, a.indexPath);
                if (!cell)
                    foundation::fatalError(QStringLiteral("The collection view's data source gave no cell for item %1 of section %2")
                                               .arg(a.indexPath.row)
                                               .arg(a.indexPath.section));
                // A reused cell is usually already a child of the container; only one that comes
                // from elsewhere is reparented, and its traits are refreshed under the new parent.
                if (cell->parentWidget() != contentContainer()) {
                    cell->setParent(contentContainer());
                    cell->updateTraitsInSubtree();
                }
                // A reused cell may still show the selection state of its last item, so the state
                // is set from selected_ either way.
                cell->setSelected(selected_.count(a.indexPath) > 0);
                // Stored before the delegate is told, so that cellForItem already finds the cell
                // from within willDisplayCell.
                live_[a.indexPath] = cell;
                if (d)
                    d->willDisplayCell(*this, *cell, a.indexPath);
            }
            // dragTo or the drop animation is setting this cell's frame; placing it here would
            // make it jump back to its slot.
            if ((drag_ && drag_->cell == cell) || dropping_ == cell)
                continue;
            cell->setFrame(QRectF(toContainer(a.frame.topLeft()), a.frame.size()));
            cell->show();
        } else {
            const SupplementaryKey key{a.elementKind, a.indexPath};
            CollectionReusableView *view = nullptr;
            // An entry whose view was destroyed counts as missing, and the data source is asked
            // again.
            if (auto it = liveSupplementary_.find(key); it != liveSupplementary_.end() && it->second) {
                view = it->second;
            } else {
                view = ds->viewForSupplementaryElementOfKind(*this, a.elementKind, a.indexPath);
                // Unlike a cell, a supplementary view may be declined. Nothing is stored then, so
                // the question is repeated on each pass while the element is visible.
                if (!view)
                    continue;
                if (view->parentWidget() != contentContainer()) {
                    view->setParent(contentContainer());
                    view->updateTraitsInSubtree();
                }
                liveSupplementary_[key] = view;
            }
            view->setFrame(QRectF(toContainer(a.frame.topLeft()), a.frame.size()));
            view->show();
        }
    }
    // Cells added in this pass may lie above the dragged one, so it is brought to the front again.
    if (drag_ && drag_->cell)
        drag_->cell->raise();
    cells_.trim(reusePoolLimit);
    for (auto &[kind, queue] : supplementaries_)
        queue.trim(reusePoolLimit);
    orderContentFocusChain(contentContainer()->parentWidget(), contentContainer());
    inLayout_ = false;
}

// ---------------------------------------------------------------- queries

std::optional<IndexPath> CollectionView::indexPathForItem(const QPointF &point) const
{
    // The layout is asked about a 1 by 1 rectangle, which can also touch a neighbour, so the frame
    // test decides. QRectF counts its edges as inside: on an edge shared by two items, the one the
    // layout lists first wins.
    for (const auto &a : layout_->layoutAttributesForElements(QRectF(point, QSizeF(1, 1)))) {
        if (a.category == CollectionViewLayoutAttributes::Category::cell && a.frame.contains(point))
            return a.indexPath;
    }
    return std::nullopt;
}

CollectionViewCell *CollectionView::cellForItem(const IndexPath &p) const
{
    return liveCell(p);
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    return livePaths();
}

CollectionReusableView *CollectionView::supplementaryView(const QString &kind, const IndexPath &p) const
{
    const auto it = liveSupplementary_.find({kind, p});
    return it == liveSupplementary_.end() ? nullptr : it->second.data();
}

std::vector<CollectionReusableView *> CollectionView::visibleSupplementaryViews(const QString &kind) const
{
    std::vector<CollectionReusableView *> views;
    for (const auto &[key, v] : liveSupplementary_) {
        if (key.first == kind && v)
            views.push_back(v);
    }
    return views;
}

void CollectionView::scrollToItem(const IndexPath &p, ScrollPosition position, bool animated)
{
    // Works from the layout's frame, so the item needs no live cell. An index path the layout does
    // not know is ignored.
    const auto a = layout_->layoutAttributesForItem(p);
    if (!a)
        return;
    const QRectF r = a->frame;
    const double vh = viewportSize().height();
    double y = contentOffset().y();
    switch (position) {
    // With a viewport 500 high, an item from y 600 to 700, a top inset of 20 and a bottom inset of
    // 30, top gives 580, centred gives 650 - 250 = 400, and bottom gives 700 - 500 + 30 = 230.
    case ScrollPosition::top: y = r.top() - contentInset().top; break;
    case ScrollPosition::centeredVertically: y = r.center().y() - vh / 2; break;
    case ScrollPosition::bottom: y = r.bottom() - vh + contentInset().bottom; break;
    case ScrollPosition::none:
        scrollRectToVisible(r, animated);
        return;
    }
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

// ---------------------------------------------------------------- selection

void CollectionView::selectItem(const std::optional<IndexPath> &p, bool animated, ScrollPosition position)
{
    // No index path means clear the selection. Otherwise scrolling follows only if selectCell
    // reports success.
    if (!p)
        deselectAllCells(animated);
    else if (selectCell(*p, animated) && position != ScrollPosition::none)
        scrollToItem(*p, position, animated);
}

void CollectionView::deselectItem(const IndexPath &p, bool animated)
{
    deselectCell(p, animated);
}

void CollectionView::selectItemAsUser(const IndexPath &p)
{
    selectCellAsUser(p);
}

bool CollectionView::shouldHighlight(const IndexPath &p)
{
    auto d = delegate_.lock();
    // Without a delegate every item may be highlighted; willSelect below follows the same rule and
    // returns no path to veto a selection.
    return !d || d->shouldHighlightItemAt(*this, p);
}

std::optional<IndexPath> CollectionView::willSelect(const IndexPath &p)
{
    auto d = delegate_.lock();
    return !d || d->shouldSelectItemAt(*this, p) ? std::optional<IndexPath>(p) : std::nullopt;
}

void CollectionView::didSelect(const IndexPath &p)
{
    if (auto d = delegate_.lock())
        d->didSelectItemAt(*this, p);
}

void CollectionView::didDeselect(const IndexPath &p)
{
    if (auto d = delegate_.lock())
        d->didDeselectItemAt(*this, p);
}

void CollectionView::focusItem(const IndexPath &p)
{
    if (!isValid(p))
        return;
    // When selection is off, the item still becomes the keyboard's place, just without being
    // selected.
    if (allowsSelection_)
        selectItem(p, false, ScrollPosition::none);
    keyboardItem_ = p;
    // Scrolls before cellForItem is asked, because an item outside the visible area has no live
    // cell to pass on.
    scrollToItem(p, ScrollPosition::none, false);
    AccessibleView::setCurrentItem(this, cellForItem(p));
    takeKeyboard();
}

// ---------------------------------------------------------------- keyboard

std::optional<IndexPath> CollectionView::neighbourItem(const std::optional<IndexPath> &from, int key) const
{
    // Items that cannot be highlighted (a section's title) are no stops for the arrows.
    auto d = delegate_.lock();
    // The delegate takes a non-const collection view, while this query is const.
    auto &self = const_cast<CollectionView &>(*this);
    std::vector<IndexPath> items;
    // Collects the stops in reading order, section by section. The starting item is included even
    // if it cannot be highlighted, since the search below must find it to step away from it.
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItemsInSection(s); ++i)
            if (const IndexPath p = IndexPath::forItem(i, s); !d || d->shouldHighlightItemAt(self, p) || (from && p == *from))
                items.push_back(p);
    if (items.empty())
        return std::nullopt;
    const auto at = from ? std::find(items.begin(), items.end(), *from) : items.end();
    // With no starting item, or one that no longer exists, Up and Left enter at the last stop and
    // the other keys at the first.
    if (at == items.end())
        return key == Qt::Key_Up || key == Qt::Key_Left ? items.back() : items.front();
    // Left and Right follow the item order across rows and sections, and stop at either end
    // instead of wrapping round.
    if (key == Qt::Key_Left)
        return at == items.begin() ? std::nullopt : std::optional<IndexPath>(*(at - 1));
    if (key == Qt::Key_Right)
        return at + 1 == items.end() ? std::nullopt : std::optional<IndexPath>(*(at + 1));
    // Up and down: the nearest item in the next row that way, by the layout's frames.
    const auto frameOf = [this](const IndexPath &p) {
        const auto attributes = layout_->layoutAttributesForItem(p);
        return attributes ? attributes->frame : QRectF();
    };
    const QRectF origin = frameOf(*at);
    const bool down = key == Qt::Key_Down;
    std::optional<IndexPath> best;
    double bestRow = 0, bestColumn = 0;
    for (const IndexPath &p : items) {
        const QRectF f = frameOf(p);
        // The vertical gap between the facing edges. Items in the same row or on the wrong side
        // come out negative and are skipped, with half a unit allowed for rounding. Items without
        // layout attributes have an empty frame and are skipped as well.
        const double dy = down ? f.top() - origin.bottom() : origin.top() - f.bottom();
        if (f.isEmpty() || dy < -0.5)
            continue;
        // From an item as wide as a row of smaller ones (a pack's title), the row is entered at
        // its start, as it is read, not under the wide item's middle.
        const bool wide = origin.width() > 1.5 * f.width();
        const double dx = wide ? std::abs(f.left() - origin.left()) : std::abs(f.center().x() - origin.center().x());
        // The nearest row wins first, then the nearest column; gaps within half a unit count as
        // one row. From an item with its bottom at 100 and centre x at 150, two items with top 110
        // and centres 40 and 140 both have a gap of 10, so the second wins with 10 against 110. An
        // item straight below with top 210 loses.
        if (!best || dy < bestRow - 0.5 || (std::abs(dy - bestRow) <= 0.5 && dx < bestColumn)) {
            best = p;
            bestRow = dy;
            bestColumn = dx;
        }
    }
    return best;
}

View *CollectionView::focusedItemView() const
{
    // The item Return would act on.
    std::optional<IndexPath> item = keyboardItem_;
    // Falls back to the first selected item when the keyboard has no valid place. The result is
    // null if the item has no live cell.
    if (!item || !isValid(*item))
        item = selected_.empty() ? std::nullopt : std::optional<IndexPath>(*selected_.begin());
    return item ? cellForItem(*item) : nullptr;
}

bool CollectionView::keyPressed(QKeyEvent *event)
{
    if (keyboardItem_ && !isValid(*keyboardItem_))
        keyboardItem_.reset();
    std::optional<IndexPath> current = keyboardItem_;
    // A selection made without the arrow keys serves as the starting point until the keyboard has
    // a place of its own.
    if (!current && !selected_.empty())
        current = *selected_.begin();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // At the edge, or with selection off, nothing moves, but the key still counts as handled.
        if (const auto next = neighbourItem(current, event->key()); next && allowsSelection_) {
            walkingHighlight_ = true;
            highlightOnly(*next);
            walkingHighlight_ = false;
            keyboardItem_ = next;
            scrollToItem(*next, ScrollPosition::none, false);
            AccessibleView::setCurrentItem(this, cellForItem(*next));
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A switch inside the cell takes the key first, and the item is then not selected.
        if (current && toggleRowSwitch(cellForItem(*current)))
            return true;
        if (current) {
            // The highlight stays on the item it acted on.
            keyboardItem_ = current;
            // Called after keyboardItem_ is set, because the selection may lead the delegate to
            // call reloadData, which puts back only the highlight recorded there.
            selectItemAsUser(*current);
        }
        return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- mouse and drags

bool CollectionView::containerMousePress(QMouseEvent *event)
{
    return pressCell(event);
}

bool CollectionView::containerMouseMove(QMouseEvent *event)
{
    return movePressedCell(event);
}

bool CollectionView::containerMouseRelease(QMouseEvent *event)
{
    return releasePressedCell(event);
}

bool CollectionView::beginCellDrag(const IndexPath &p, const QPointF &contentPoint)
{
    if (!beginDrag(p))
        return false;
    // Where inside the item it was grabbed. An item at (100, 200) pressed at (112, 230) gives (12,
    // 30); when dragTo later gets (150, 300), the cell's corner goes to (138, 270), so the item
    // does not jump under the pointer.
    if (const auto a = layout_->layoutAttributesForItem(drag_->source))
        drag_->grab = contentPoint - a->frame.topLeft();
    return true;
}

bool CollectionView::beginDrag(const IndexPath &p)
{
    // Only one drag runs at a time, and it needs a valid item plus both a drag delegate and a data
    // source.
    if (drag_ || !dragEnabled_ || !isValid(p))
        return false;
    auto dd = dragDelegate_.lock();
    auto ds = dataSource_.lock();
    if (!dd || !ds)
        return false;
    // Without a drop delegate the data source moves items itself, where it allows it.
    if (!dropDelegate_.lock() && !ds->canMoveItemAt(*this, p))
        return false;
    DragSession session;
    session.items = dd->itemsForBeginning(*this, session, p);
    // An empty list is how the drag delegate refuses the drag.
    if (session.items.empty())
        return false;
    Drag drag;
    drag.source = p;
    // Starting at the source means that letting go without any movement does not count as a move
    // in endDrag.
    drag.destination = p;
    drag.cell = cellForItem(p);
    drag.session = std::move(session);
    drag.preview = dd->dragPreviewParametersForItemAt(*this, p);
    drag_ = std::move(drag);
    if (drag_->cell) {
        // endDrag and cancelDrag both undo this alpha and the preview mask; any new way of ending
        // a drag has to do the same.
        drag_->cell->setAlpha(0.85);
        drag_->cell->raise();
        showPreview(drag_->cell, drag_->preview);
    }
    return true;
}

std::optional<IndexPath> CollectionView::proposedDestination(const QPointF &point) const
{
    // The item under the point, else the nearest item of the section the point is in.
    if (auto p = indexPathForItem(point))
        return p;
    std::optional<IndexPath> best;
    double bestDistance = 1e300;
    // Looks at the cells the layout reports in an 800 by 800 square around the point, from any
    // section, and takes the one whose centre is closest. For a point at (500, 500) the square
    // runs from 100 to 900 both ways. If it holds no cell, there is no destination.
    for (const auto &a : layout_->layoutAttributesForElements(QRectF(point.x() - 400, point.y() - 400, 800, 800))) {
        if (a.category != CollectionViewLayoutAttributes::Category::cell)
            continue;
        const QPointF c = a.frame.center();
        const double dist = std::hypot(c.x() - point.x(), c.y() - point.y());
        if (dist < bestDistance) {
            bestDistance = dist;
            best = a.indexPath;
        }
    }
    return best;
}

void CollectionView::dragTo(const QPointF &contentPoint)
{
    if (!drag_)
        return;
    std::optional<IndexPath> proposed = proposedDestination(contentPoint);
    drag_->session.location = contentPoint;
    if (auto drop = dropDelegate_.lock()) {
        // A drop delegate gets the raw proposal, which may be empty between items. Its answer
        // replaces the previous one on every movement, so endDrag acts on the last one given.
        drag_->destination = proposed;
        drag_->proposal = drop->canHandle(*this, drag_->session) ? drop->dropSessionDidUpdate(*this, drag_->session, proposed)
                                                                   : CollectionViewDropProposal{};
    } else {
        IndexPath target = proposed.value_or(drag_->source);
        if (auto d = delegate_.lock())
            target = d->targetIndexPathForMoveOfItem(*this, drag_->source, target);
        // Within its own section the item is already counted, so in a section of 5 the last place
        // is row 4. Coming from another section it may also be appended, at row 5. A target
        // outside these limits falls back to the source, which means no move.
        const int limit = target.section == drag_->source.section ? numberOfItemsInSection(target.section) - 1
                                                                  : numberOfItemsInSection(target.section);
        if (target.section < 0 || target.section >= numberOfSections() || target.row < 0 || target.row > limit)
            target = drag_->source;
        drag_->destination = target;
    }
    if (drag_->cell)
        drag_->cell->setFrame(QRectF(toContainer(contentPoint - drag_->grab), drag_->cell->frame().size()));
}

std::optional<IndexPath> CollectionView::dragDestination() const
{
    return drag_ ? drag_->destination : std::nullopt;
}

bool CollectionView::endDrag()
{
    if (!drag_)
        return false;
    // Taken out of drag_ before any delegate or data source is called, so the updates and layout
    // passes they cause treat the cell as an ordinary one and cannot cancel this drag a second
    // time.
    Drag drag = std::move(*drag_);
    drag_.reset();
    // Where the item was let go, for a drop that lands it on its new place.
    QRectF released;
    // Read before any layout pass can put the cell back in its slot. If there is no cell, the
    // item's own slot stands in as the starting point.
    if (drag.cell)
        released = QRectF(toContent(drag.cell->frame().topLeft()), drag.cell->frame().size());
    else if (const auto a = layout_->layoutAttributesForItem(drag.source))
        released = a->frame;
    if (drag.cell) {
        drag.cell->setAlpha(1.0);
        showPreview(drag.cell, std::nullopt);
    }
    bool dropped = false;
    if (auto drop = dropDelegate_.lock()) {
        // Any other operation ends the drag without a drop, and the layout pass at the end returns
        // the cell to its place.
        if (drag.proposal.operation == CollectionViewDropProposal::Operation::move
            || drag.proposal.operation == CollectionViewDropProposal::Operation::copy) {
            CollectionViewDropCoordinator coordinator;
            // The delegate may keep the handler beyond this call, so it holds a guarded pointer
            // and does nothing once the view is gone.
            QPointer<CollectionView> self(this);
            coordinator.dropHandler = [self, released, preview = drag.preview](const DragItem &, const IndexPath &to) {
                if (self)
                    self->animateDrop(released, to, preview);
            };
            coordinator.destinationIndexPath = drag.destination;
            coordinator.proposal = drag.proposal;
            coordinator.session = drag.session;
            for (const DragItem &item : drag.session.items)
                coordinator.items.push_back({item, drag.source});
            drop->performDrop(*this, coordinator);
            dropped = true;
        }
    } else if (auto ds = dataSource_.lock(); ds && drag.destination && *drag.destination != drag.source) {
        // The data source moves its data first, because applyBatch asks it for the new counts
        // straight away.
        ds->moveItemAt(*this, drag.source, *drag.destination);
        BatchUpdate batch;
        batch.moveRow(drag.source, *drag.destination);
        applyBatch(batch);
        dropped = true;
    }
    layoutContent();
    return dropped;
}

void CollectionView::animateDrop(const QRectF &fromContent, const IndexPath &to, const std::optional<DragPreviewParameters> &preview)
{
    // The destination must already be in the collection with a live cell, so the drop delegate
    // updates its items before it calls the handler. An item that is out of sight simply appears
    // in place later, without animation.
    CollectionViewCell *cell = cellForItem(to);
    const auto a = layout_->layoutAttributesForItem(to);
    if (!cell || !a)
        return;
    // Each drop gets a new number. The completion of an earlier drop sees a different one and
    // leaves the current drop alone.
    const unsigned generation = ++dropGeneration_;
    // An earlier cell still on its way must lose its preview mask here, since its own completion
    // will no longer do it.
    if (dropping_ && dropping_ != cell)
        showPreview(dropping_, std::nullopt);
    // From here until the completion, layoutContent does not touch this cell's frame.
    dropping_ = cell;
    showPreview(cell, preview);
    cell->raise();
    // Starts where the item was let go, but already in the size of its new slot, so only the
    // position is animated.
    cell->setFrame(QRectF(toContainer(fromContent.topLeft()), a->frame.size()));
    const QRectF target(toContainer(a->frame.topLeft()), a->frame.size());
    QPointer<CollectionView> self(this);
    QPointer<CollectionViewCell> moving(cell);
    ViewAnimation::animate(
        dropAnimationDuration,
        [moving, target] {
            if (moving)
                moving->setFrame(target);
        },
        [self, moving, generation](bool) {
            if (!self || self->dropGeneration_ != generation)
                return;
            showPreview(moving, std::nullopt);
            self->dropping_ = nullptr;
            // The layout may have changed during the animation while this cell was being skipped,
            // so a last pass gives it its current frame.
            self->layoutContent();
        });
}

void CollectionView::cancelDrag()
{
    if (!drag_)
        return;
    if (drag_->cell) {
        drag_->cell->setAlpha(1.0);
        showPreview(drag_->cell, std::nullopt);
    }
    // Cleared before the layout pass; otherwise layoutContent would still spare the cell as
    // dragged and leave it where the pointer had taken it.
    drag_.reset();
    layoutContent();
}

}  // namespace kit
