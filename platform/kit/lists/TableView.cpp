/*
 * Shows sections of rows in a scroll view, holding cells only for the rows on screen and a dragged
 * one. reloadData() and applyBatch() ask the data source and delegate for counts and heights,
 * recomputeGeometry() stacks the sections, and layoutContent() measures and places what shows.
 * Views in use sit in live_, liveHeaders_ and liveFooters_; the others wait in the reuse queues.
 * Keyboard, drag and swipe state refers to index paths, so a reload or batch drops it or carries
 * it over. The data source must already hold the new state when a change is applied, and nothing
 * is laid out before the first reload.
 */
#include "platform/kit/lists/TableView.h"

#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/lists/ContentFocusChain.h"
#include "platform/kit/lists/RowSwitch.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/lists/RowFade.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

constexpr double groupedSpacing = 18;
// The least width of a swipe button; a long title makes its button wider.
constexpr double swipeButtonMinimumWidth = 74;
// How far sideways wheel steps must add up before a row's actions open.
constexpr double swipeRevealDistance = 30;

QString describe(const IndexPath &p)
{
    return QStringLiteral("row %1 of section %2").arg(p.row).arg(p.section);
}

}  // namespace

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent), CellHost(*this, QStringLiteral("table view cell"), true), style_(style)
{
    setBackgroundColor(style == Style::plain ? Color::systemBackground() : Color::secondarySystemBackground());
    AccessibleView::speakForList(this);
}

TableView::~TableView()
{
    // Nothing may call back now. The cells on screen wait with the others, so the queue can keep
    // them for the next table; the rest go with the container.
    dataSource_.reset();
    delegate_.reset();
    QWidget *focused = QApplication::focusWidget();
    for (auto &[path, cell] : live_) {
        // Hiding the focused row would hand the focus on to whatever comes next; the row only
        // leaves, as if destroyed.
        if (focused && (focused == cell || cell->isAncestorOf(focused)))
            focused->clearFocus();
        recycleCell(cell);
    }
    live_.clear();
    // The queue may pass these cells on to another table, so none may keep pointing at this one.
    for (QWidget *view : cells_.waitingViews())
        static_cast<TableViewCell *>(view)->table_ = nullptr;
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    delegate_ = delegate;
    // The same object also hears the scroll events through its base interface. An expired or empty
    // delegate locks to null, and that null is what is passed on.
    setScrollDelegate(std::static_pointer_cast<ScrollViewDelegate>(delegate.lock()));
}

// ---------------------------------------------------------------- registration and reuse

void TableView::registerHeaderFooterNib(const Nib &nib, const QString &identifier)
{
    headerFooters_.registerMaker(identifier, nibMaker<TableViewHeaderFooterView>(nib, identifier, QStringLiteral("header-footer view")));
}

void TableView::registerHeaderFooterClass(const ViewClass &viewClass, const QString &identifier)
{
    headerFooters_.registerMaker(identifier, classMaker<TableViewHeaderFooterView>(viewClass, identifier, QStringLiteral("header-footer view")));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    return takeReusable<TableViewCell>(cells_, identifier, [this](TableViewCell &cell) { cell.table_ = this; });
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    TableViewCell *cell = dequeueReusableCell(identifier);
    // Without a path a missing registration gives null; with one, the caller counts on a cell, so
    // the program stops here and names the identifier and the row.
    if (!cell) {
        foundation::fatalError(QStringLiteral("Unable to dequeue a cell with identifier \"%1\" for %2: "
                                              "register a nib or a class for the identifier first")
                                   .arg(identifier, describe(indexPath)));
    }
    return cell;
}

TableViewHeaderFooterView *TableView::dequeueReusableHeaderFooterView(const QString &identifier)
{
    return takeReusable<TableViewHeaderFooterView>(headerFooters_, identifier);
}

void TableView::recycleSupplementary(View *view)
{
    if (!view)
        return;
    // Hidden but still a child of the container, so a view handed out again soon needs no new
    // parent.
    view->hide();
    // Views that are not reusable stay with the table: the delegate may hand them out again.
    if (auto *hf = dynamic_cast<TableViewHeaderFooterView *>(view); hf && !hf->reuseIdentifier_.isEmpty())
        headerFooters_.give(hf->reuseIdentifier_, hf);
}

void TableView::recycleAll()
{
    // Last row first: the queue hands out the last given first, so a reload that shows the same
    // rows gives each its own view again, whose text and look are already laid out.
    for (auto it = live_.rbegin(); it != live_.rend(); ++it)
        recycleCell(it->second);
    live_.clear();
    // Headers and footers also go back last first, so that each section tends to get its own view
    // again.
    for (auto *map : {&liveHeaders_, &liveFooters_}) {
        for (auto it = map->rbegin(); it != map->rend(); ++it)
            recycleSupplementary(it->second);
        map->clear();
    }
}

// ---------------------------------------------------------------- data

int TableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < int(sections_.size()) ? sections_[section].rows : 0;
}

double TableView::contentWidth() const
{
    return std::max(0.0, viewportSize().width() - contentInset().left - contentInset().right);
}

// Takes the first answer that is not negative: the delegate's height, then rowHeight_, then the
// delegate's estimate, then the table's own estimate, and 44 at the end. The first two set
// `measured`, and layoutContent() then leaves the row's height alone; an estimate is replaced once
// the row is measured on screen. A delegate that answers -1 while rowHeight_ is 60 therefore gives
// a final 60.
double TableView::freshRowHeight(const IndexPath &path, TableViewDelegate *d, bool *measured) const
{
    *measured = true;
    if (d) {
        // The delegate's interface takes a table it may change, while this method is const.
        const double h = d->heightForRowAt(const_cast<TableView &>(*this), path);
        if (h >= 0)
            return h;
    }
    if (rowHeight_ >= 0)
        return rowHeight_;
    *measured = false;
    if (d) {
        const double e = d->estimatedHeightForRowAt(const_cast<TableView &>(*this), path);
        if (e >= 0)
            return e;
    }
    return estimatedRowHeight_ > 0 ? estimatedRowHeight_ : 44;
}

// Finds the heights of a section's header and footer: the delegate's answer, else the table-wide
// setting, else a measurement. A header with an estimate puts its measurement off until it shows;
// a footer is measured here, which may already create its view. `previousHeader` is the height
// last measured for the same section and replaces the estimate, so a batch does not make a known
// header jump.
void TableView::loadSupplementaryHeights(int index, TableViewDelegate *d, std::optional<double> previousHeader)
{
    Section &s = sections_[index];
    for (bool header : {true, false}) {
        double h = automaticDimension;
        if (d)
            h = header ? d->heightForHeaderInSection(*this, index) : d->heightForFooterInSection(*this, index);
        if (h < 0)
            h = header ? sectionHeaderHeight_ : sectionFooterHeight_;
        // For headers 2 means final, 0 an estimate still to be measured and 1 measured on screen.
        // Only the estimate branch below takes the 2 back.
        if (header)
            s.headerMeasured = 2;
        if (h < 0 && header && estimatedSectionHeaderHeight_ > 0) {
            // Measured when it comes on screen (layoutContent).
            h = previousHeader.value_or(estimatedSectionHeaderHeight_);
            s.headerMeasured = 0;
        } else if (h < 0) {
            h = measureSupplementary(header, index, d);
        }
        (header ? s.headerHeight : s.footerHeight) = std::max(0.0, h);
    }
}

// Measures the real view, which stays in the live map afterwards; layoutContent() then either
// places that view or recycles it. Where the delegate gives no view, a header outside the plain
// style still takes groupedSpacing as a gap, and everything else takes no room.
double TableView::measureSupplementary(bool header, int index, TableViewDelegate *d)
{
    View *view = obtainSupplementary(header, index, d);
    if (!view)
        return (header && style_ != Style::plain) ? groupedSpacing : 0;
    if (auto *hf = dynamic_cast<TableViewHeaderFooterView *>(view))
        return hf->fittingHeight(contentWidth());
    // A plain widget without a layout has a negative size hint, and then its present height
    // counts.
    return view->sizeHint().height() >= 0 ? view->sizeHint().height() : view->height();
}

// Returns the view already live for the section before asking the delegate, so measuring and then
// placing a header uses one view. An entry whose view has been destroyed counts as missing, and
// the delegate is asked again.
View *TableView::obtainSupplementary(bool header, int section, TableViewDelegate *d)
{
    auto &map = header ? liveHeaders_ : liveFooters_;
    if (auto it = map.find(section); it != map.end() && it->second)
        return it->second;
    if (!d)
        return nullptr;
    View *view = header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section);
    if (!view)
        return nullptr;
    // A view with new ancestors has its traits refreshed; one reused within this table skips that
    // work.
    if (view->parentWidget() != contentContainer()) {
        view->setParent(contentContainer());
        view->updateTraitsInSubtree();
    }
    map[section] = view;
    return view;
}

// Stacks the table header, then each section's header, rows and footer, then the table footer, all
// in content coordinates. A first section with a header of 18, two rows of 44 and a footer of 10
// has its rows at 18 and its bottom at 116. It must run after heights change and before positions
// are read from the sections.
void TableView::recomputeGeometry()
{
    double y = tableHeader_ ? tableHeader_->height() : 0;
    for (Section &s : sections_) {
        s.top = y;
        y += s.headerHeight;
        s.rowsTop = y;
        y += s.heights.total();
        y += s.footerHeight;
        s.bottom = y;
    }
    if (tableFooter_)
        y += tableFooter_->height();
    setContentSize(QSizeF(contentWidth(), y));
}

// Drops everything known about the rows and asks for it again. What should survive, the keyboard's
// row and the scroll position, is read first from the old state and put back at the end, the
// scroll position before the layout and the keyboard after it.
void TableView::reloadData()
{
    // While the table has the keyboard, the highlight stays with its row, else keeps its place
    // in the list (a reorder or a settings change reloads everything under it).
    std::optional<IndexPath> keptRow = hasKeyboard() ? keyboardRow_ : std::nullopt;
    QString keptIdentifier;
    if (keptRow)
        if (TableViewCell *cell = cellForRow(*keptRow))
            keptIdentifier = cell->rowIdentifier_;
    // An earlier batch of this turn may have taken the keyboard's row out; the reload takes over
    // the wait for it, as the record is cleared below.
    if (lostKeyboard_ && hasKeyboard() && !keptRow) {
        keptRow = lostKeyboard_->place;
        keptIdentifier = lostKeyboard_->identifier;
    }
    // A list scrolled down keeps its top row where it shows: the rows above it go back to their
    // estimates, which would move the rows on screen under the same offset.
    std::optional<std::pair<IndexPath, double>> shownTop;
    // A list resting at its top is left out, so new rows arriving above come into view there.
    if (loaded_ && contentOffset().y() > minimumContentOffset().y() + 0.5) {
        const double top = visibleContentRect().top();
        for (const auto &[path, cell] : live_)
            if (rectForRow(path).bottom() > top) {
                // live_ runs in path order, so the first match is the topmost row in view. Its
                // distance from the scroll offset is kept, negative when the row is partly
                // scrolled out.
                shownTop = std::pair{path, rectForRow(path).top() - contentOffset().y()};
                break;
            }
    }
    lostKeyboard_.reset();
    // Closing the swipe and the drag looks up cells and lays out by path, so both come while the
    // old sections and cells still match.
    hideSwipeActions();
    cancelDrag();
    recycleAll();
    selected_.clear();
    keyboardRow_.reset();
    sections_.clear();
    // A batch still open is given up; its endUpdates() then finds depth 0 and does nothing.
    pending_.reset();
    updateDepth_ = 0;
    loaded_ = true;
    // A fade still running jumps to its end, as its cells may now show other rows.
    ++fadeGeneration_;
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    if (ds) {
        const int n = std::max(0, ds->numberOfSections(*this));
        sections_.resize(n);
        for (int i = 0; i < n; ++i) {
            Section &s = sections_[i];
            s.rows = std::max(0, ds->numberOfRowsInSection(*this, i));
            for (int r = 0; r < s.rows; ++r) {
                bool measured = false;
                const double h = freshRowHeight({i, r}, d.get(), &measured);
                // 2 marks a height that was given and is final, 0 an estimate.
                s.heights.append(h, measured ? 2 : 0);
            }
            loadSupplementaryHeights(i, d.get());
        }
    }
    recomputeGeometry();
    // Done between geometry and layout, so that cells are made for the right part of the list. A
    // row that was at 500 under offset 510 was kept as -10; if it is now at 440, the offset
    // becomes 450.
    if (shownTop && isValid(shownTop->first))
        setContentOffset(QPointF(contentOffset().x(), rectForRow(shownTop->first).top() - shownTop->second), false);
    layoutContent();
    if (keptRow) {
        // What the row shows counts before where it was: after a reorder the highlight follows the
        // identifier, and only without a match does it stay near the old path.
        if (const auto row = liveRowShowing(keptIdentifier))
            focusRow(*row);
        else
            keepKeyboardNear(*keptRow);
    }
}

// Looks only among the rows that have a visible cell. An empty identifier matches nothing, since
// rows without one cannot be told apart.
std::optional<IndexPath> TableView::liveRowShowing(const QString &identifier) const
{
    if (identifier.isEmpty())
        return std::nullopt;
    for (const auto &[path, cell] : live_)
        if (cell->rowIdentifier_ == identifier && cell->isVisible())
            return path;
    return std::nullopt;
}

// Decides where the keyboard goes once its row has lost its place: to the row now showing the same
// identifier, else at once to the nearest row if there is no identifier to wait for, else into a
// wait that settleLostKeyboard() ends.
void TableView::followKeyboard(const IndexPath &place, const QString &identifier)
{
    if (const auto row = liveRowShowing(identifier)) {
        focusRow(*row);
        return;
    }
    if (identifier.isEmpty()) {
        keepKeyboardNear(place);
        return;
    }
    // The row may come back at once in a batch that follows (a task that moves from one of the
    // screen's parts to another leaves one and enters the other): the keyboard waits on the
    // table, on no row, until this turn ends.
    lostKeyboard_ = LostKeyboard{identifier, place};
    keyboardRow_.reset();
    // The container's parent is the widget that takes the list's keys. Giving it the focus keeps
    // the keyboard in the list while no row has it.
    if (QWidget *keyboard = contentContainer()->parentWidget(); !keyboard->hasFocus())
        keyboard->setFocus(Qt::OtherFocusReason);
    // Each loss gets its own number, so when several batches run in one turn only the last queued
    // task settles the matter.
    const unsigned generation = ++lostGeneration_;
    QPointer<TableView> self(this);
    dispatch::Queue::main().async([self, generation] {
        if (self && self->lostGeneration_ == generation)
            self->settleLostKeyboard();
    });
}

void TableView::settleLostKeyboard()
{
    // The record is taken out first, so this wait ends here whichever way the lines below go.
    const auto lost = std::exchange(lostKeyboard_, std::nullopt);
    // Nothing is left to do if a row was given the keyboard in the meantime, or if the focus has
    // gone elsewhere; pulling it back would disturb the user.
    if (!lost || keyboardRow_ || !hasKeyboard())
        return;
    if (const auto row = liveRowShowing(lost->identifier))
        focusRow(*row);
    else
        keepKeyboardNear(lost->place);
}

bool TableView::hasKeyboard() const
{
    return listHasKeyboard();
}

// Puts the keyboard on the row nearest to a path that may no longer exist. In a section of three
// rows {1, 5} becomes {1, 2}; a path past the last section becomes the last row of the last one.
void TableView::keepKeyboardNear(IndexPath p)
{
    const int n = numberOfSections();
    if (n == 0)
        return;
    if (p.section >= n)
        p = IndexPath{n - 1, sections_[n - 1].rows - 1};
    else if (p.row >= sections_[p.section].rows)
        p.row = sections_[p.section].rows - 1;
    // An empty section leaves row -1 here. The next row further down is tried first, then the one
    // above; a table without rows keeps the keyboard where it is.
    if (!isValid(p)) {
        const auto near = neighbourRow(p, 1);
        const auto before = near ? near : neighbourRow(p, -1);
        if (!before)
            return;
        p = *before;
    }
    focusRow(p);
}

// Calls nest: only the outermost one starts a batch, and the inner ones add to it.
void TableView::beginUpdates()
{
    if (updateDepth_++ == 0) {
        pending_ = BatchUpdate();
        pendingAnimated_ = false;
    }
}

void TableView::endUpdates()
{
    // An end without a begin is ignored, as after a reload that gave up the open batch.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ > 0)
        return;
    // The batch is taken out before it is applied, so a change that a callback makes meanwhile is
    // not recorded into a batch already under way.
    BatchUpdate batch = std::move(*pending_);
    pending_.reset();
    applyBatch(batch, pendingAnimated_);
}

void TableView::performBatchUpdates(const std::function<void()> &updates, std::function<void(bool)> completion)
{
    beginUpdates();
    if (updates)
        updates();
    // Worked out before endUpdates() lowers the depth. A nested call applies nothing itself, so it
    // has no fade to wait for.
    const bool animated = pendingAnimated_ && updateDepth_ == 1;  // this call is the outermost
    endUpdates();
    if (completion) {
        // After the rows that came in have faded in.
        dispatch::Queue::main().asyncAfter(animated ? RowFade::duration : 0.0,
                                           [completion = std::move(completion)] { completion(true); });
    }
}

// Common path of all the single changes. Inside an open batch the change is only recorded, and one
// animated change makes the whole batch animated. Outside, it becomes a batch of its own and is
// applied at once, so the data source must have changed already.
void TableView::updateOrRecord(const std::function<void(BatchUpdate &)> &change, RowAnimation animation)
{
    const bool animated = animation != RowAnimation::none;
    if (pending_) {
        change(*pending_);
        pendingAnimated_ = pendingAnimated_ || animated;
        return;
    }
    BatchUpdate batch;
    change(batch);
    applyBatch(batch, animated);
}

void TableView::reloadRows(const std::vector<IndexPath> &p, RowAnimation a)
{
    updateOrRecord([&](BatchUpdate &b) { b.reloadRows(p); }, a);
}
void TableView::reloadSections(const std::vector<int> &s, RowAnimation a)
{
    updateOrRecord([&](BatchUpdate &b) { b.reloadSections(s); }, a);
}
void TableView::insertRows(const std::vector<IndexPath> &p, RowAnimation a)
{
    updateOrRecord([&](BatchUpdate &b) { b.insertRows(p); }, a);
}
void TableView::deleteRows(const std::vector<IndexPath> &p, RowAnimation a)
{
    updateOrRecord([&](BatchUpdate &b) { b.deleteRows(p); }, a);
}
void TableView::moveRow(const IndexPath &from, const IndexPath &to)
{
    // A move asks for no animation, so a batch made of moves alone fades nothing.
    updateOrRecord([&](BatchUpdate &b) { b.moveRow(from, to); }, RowAnimation::none);
}
void TableView::insertSections(const std::vector<int> &s, RowAnimation a)
{
    updateOrRecord([&](BatchUpdate &b) { b.insertSections(s); }, a);
}
void TableView::deleteSections(const std::vector<int> &s, RowAnimation a)
{
    updateOrRecord([&](BatchUpdate &b) { b.deleteSections(s); }, a);
}
void TableView::moveSection(int from, int to)
{
    updateOrRecord([&](BatchUpdate &b) { b.moveSection(from, to); }, RowAnimation::none);
}

// Turns the old sections into the new ones by a plan made from the recorded changes. Heights and
// cells of surviving rows are carried over, and only new and reloaded rows are asked about. Old
// paths index sections_ until the new sections replace it, so all that is looked up by an old path
// is gathered before that. Layout, keyboard and fade follow, in this order, as each needs the
// result of the one before.
void TableView::applyBatch(const BatchUpdate &batch, bool animated)
{
    if (!loaded_) {
        // Nothing was shown yet: the data source's current state is the whole story.
        reloadData();
        return;
    }
    auto ds = dataSource_.lock();
    if (!ds) {
        // Without a data source a reload leaves the table empty.
        reloadData();
        return;
    }
    auto d = delegate_.lock();
    std::vector<int> oldCounts;
    for (const Section &s : sections_)
        oldCounts.push_back(s.rows);
    // These counts must describe the state after the batch, so the data source has to be changed
    // before the batch ends.
    std::vector<int> newCounts;
    const int n = std::max(0, ds->numberOfSections(*this));
    for (int i = 0; i < n; ++i)
        newCounts.push_back(std::max(0, ds->numberOfRowsInSection(*this, i)));
    auto [plan, error] = batch.plan(oldCounts, newCounts);
    // plan() gives an error in place of a plan when the recorded changes cannot turn the old
    // counts into the new ones.
    if (!plan)
        foundation::fatalError(error);

    // Both work on the old paths, so they come before any cell gets a new one.
    hideSwipeActions();
    cancelDrag();

    // The focused row, if it leaves the screen (deleted, or moved out of view), hands the focus
    // to the row then in its place.
    TableViewCell *focusedCell = nullptr;
    std::optional<IndexPath> focusedAt;
    if (QWidget *focused = QApplication::focusWidget())
        for (auto &[old, cell] : live_)
            if (focused == cell || cell->isAncestorOf(focused)) {
                // The cell is remembered along with its old path, so that after the layout it can
                // be seen whether the same cell still shows the same row.
                focusedCell = cell;
                focusedAt = old;
            }
    // What the row with the keyboard (the highlight, or a control of the row) shows: the
    // keyboard stays with that, wherever the batch puts it.
    QString keyboardIdentifier;
    if (focusedCell)
        keyboardIdentifier = focusedCell->rowIdentifier_;
    else if (keyboardRow_)
        if (const auto it = live_.find(*keyboardRow_); it != live_.end())
            keyboardIdentifier = it->second->rowIdentifier_;
    // The cells that stayed with their rows; they were on screen before and take no part in the
    // fade.
    const std::set<TableViewCell *> kept = carryThrough(*plan);
    // These maps are keyed by section number, which the batch may shift, so all the views go back
    // and layoutContent() asks for them anew.
    for (auto *map : {&liveHeaders_, &liveFooters_}) {
        for (auto &[section, view] : *map)
            recycleSupplementary(view);
        map->clear();
    }
    // The highlight goes where the focus goes (below): with its row while the row stays on
    // screen, else to the row then in its place. The focus mark and the screen reader follow it.
    const std::optional<IndexPath> keyboardFrom = keyboardRow_ && isValid(*keyboardRow_) ? keyboardRow_ : std::nullopt;
    // Asked before the layout, which may recycle the cell that holds the focus.
    const bool keyboardHere = hasKeyboard();
    keyboardRow_.reset();

    // Each section that was there before keeps its rows' heights; only the rows the batch names
    // are taken out or put in.
    std::map<IndexPath, std::pair<double, char>> movedHeights;
    for (const auto &[from, to] : plan->moved)
        movedHeights[from] = {sections_[from.section].heights.height(from.row), sections_[from.section].heights.measured(from.row)};
    auto freshHeight = [&](int section, int row, RowHeights &heights, bool insert) {
        bool measured = false;
        const double h = freshRowHeight({section, row}, d.get(), &measured);
        if (insert)
            heights.insert(row, h, measured ? 2 : 0);
        else
            heights.set(row, h, measured ? 2 : 0);
    };
    std::vector<Section> sections(n);
    for (int i = 0; i < n; ++i) {
        Section &s = sections[i];
        s.rows = newCounts[i];
        const auto &sp = plan->sections[std::size_t(i)];
        // A section new to the table, or replaced as a whole, has no heights to keep, so each of
        // its rows is asked about.
        if (sp.fresh) {
            for (int r = 0; r < s.rows; ++r) {
                bool measured = false;
                const double h = freshRowHeight({i, r}, d.get(), &measured);
                s.heights.append(h, measured ? 2 : 0);
            }
            continue;
        }
        // Taking the table over as a whole keeps the measurements of all the rows that the batch
        // does not name.
        s.heights = std::move(sections_[sp.oldSection].heights);
        // Removed from the back, which keeps the smaller numbers right: taking out row 1 first
        // would turn row 3 into row 2.
        for (auto it = sp.removed.rbegin(); it != sp.removed.rend(); ++it)
            s.heights.erase(*it);
        // These rows carry their new numbers, which fit only once the removed ones are out. A
        // moved row brings its height and flag along; an inserted one is asked about.
        for (const auto &[row, source] : sp.placed) {
            if (source.kind == BatchUpdate::Source::Kind::kept) {
                const auto &[h, m] = movedHeights.at(source.old);
                s.heights.insert(row, h, m);
            } else {
                freshHeight(i, row, s.heights, true);
            }
        }
        // Reloaded rows come last, when their new numbers hold, and have their height replaced
        // rather than inserted.
        for (const int old : sp.reloaded)
            freshHeight(i, sp.survivorNewRow(old), s.heights, false);
    }
    std::vector<std::optional<double>> previousHeaders(n);
    for (int i = 0; i < n; ++i) {
        const int old = plan->oldSectionForNew[i];
        // Only a height that was really measured is worth keeping, and not for a section that is
        // being reloaded.
        if (old >= 0 && !batch.reloadedSections.count(old) && sections_[old].headerMeasured == 1)
            previousHeaders[i] = sections_[old].headerHeight;
    }
    // From here on sections_ answers to new paths only.
    sections_ = std::move(sections);
    // Runs after the swap because it writes into sections_, and the delegate it asks should find
    // the new table.
    for (int i = 0; i < n; ++i)
        loadSupplementaryHeights(i, d.get(), previousHeaders[i]);
    recomputeGeometry();
    layoutContent();
    // The keyboard stays with its row while the row is on screen, else goes to the row then in
    // its place. The focus mark and the screen reader follow it.
    const auto movedTo = focusedAt ? plan->newPathForOld(*focusedAt) : std::nullopt;
    const auto shown = movedTo ? live_.find(*movedTo) : live_.end();
    // Either the row left the screen or another cell shows it now. In both cases the focus inside
    // the old cell is lost and has to be placed again.
    if (focusedCell && (shown == live_.end() || shown->second != focusedCell)) {
        followKeyboard(*focusedAt, keyboardIdentifier);
    } else if (keyboardFrom && !focusedCell) {
        // The highlight was on a row with no focus inside its cell. It moves with the row; the
        // focus is set only if the list had the keyboard, and a row now out of sight is merely
        // remembered when it had not.
        const auto moved = plan->newPathForOld(*keyboardFrom);
        if (moved && live_.count(*moved)) {
            keyboardRow_ = moved;
            if (keyboardHere)
                focusRow(*moved);
        } else if (keyboardHere) {
            followKeyboard(*keyboardFrom, keyboardIdentifier);
        } else if (moved) {
            keyboardRow_ = moved;
        }
    } else if (lostKeyboard_ && !keyboardRow_ && keyboardHere) {
        // An earlier batch of this turn took the keyboard's row out; this one may bring it back.
        if (const auto row = liveRowShowing(lostKeyboard_->identifier)) {
            lostKeyboard_.reset();
            focusRow(*row);
        }
    }

    // Raised for batches without animation too, so that an earlier fade ends at full alpha.
    ++fadeGeneration_;
    if (animated) {
        // Rows that are new to the screen because they are new (or new again) fade in.
        std::vector<View *> arriving;
        for (auto &[path, cell] : live_) {
            if (kept.count(cell))
                continue;
            // A row that only came into view because others left has a kept source and appears at
            // once.
            if (plan->source(path).kind != BatchUpdate::Source::Kind::kept)
                arriving.push_back(cell);
        }
        RowFade::fadeIn(arriving, this, &fadeGeneration_);
    }
}

// ---------------------------------------------------------------- layout

TableViewCell *TableView::obtainCell(const IndexPath &path, TableViewDataSource &ds, TableViewDelegate *d)
{
    TableViewCell *cell = ds.cellForRowAt(*this, path);
    if (!cell)
        foundation::fatalError(QStringLiteral("The table view's data source gave no cell for %1").arg(describe(path)));
    if (cell->parentWidget() != contentContainer()) {
        cell->setParent(contentContainer());
        cell->updateTraitsInSubtree();
    }
    // Set here as well, for a cell that the data source did not take from the queue.
    cell->table_ = this;
    cell->rowIdentifier_ = ds.identifierForRowAt(*this, path);
    cell->setSelected(selected_.count(path) > 0);
    cell->setSeparatorShown(separatorStyle_ == SeparatorStyle::singleLine, separatorColor_);
    if (d)
        d->willDisplayCell(*this, *cell, path);
    return cell;
}

// Gives the visible rows their cells and places them. Each pass works out which rows show,
// recycles the others, obtains the missing cells and measures those that only had an estimate. A
// changed height moves the rows below and may change what shows, so passes repeat until nothing
// changes or the limit is reached. Frames are set only afterwards, by the final geometry, followed
// by headers, footers and the swipe strip.
void TableView::layoutContent()
{
    // Cells, delegates and offset changes can lead back here while a layout runs; the inner call
    // returns and the running one carries on.
    if (inLayout_ || !loaded_)
        return;
    inLayout_ = true;
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    const double width = contentWidth();
    if (std::abs(width - measuredWidth_) > 0.5) {
        // Text wraps differently at another width: self-sized rows are measured again as
        // they show, the visible ones at once.
        measuredWidth_ = width;
        for (Section &s : sections_) {
            s.heights.forgetMeasurements();
            if (s.headerMeasured == 1)
                s.headerMeasured = 0;
        }
    }
    std::set<IndexPath> wanted;
    auto recycleUnwanted = [&] {
        for (auto it = live_.begin(); it != live_.end();) {
            // The dragged cell stays although its row may have scrolled away, since it is still
            // under the pointer.
            const bool dragged = drag_ && drag_->cell == it->second;
            if (!wanted.count(it->first) && !dragged) {
                recycleCell(it->second);
                it = live_.erase(it);
            } else {
                ++it;
            }
        }
    };
    // A list scrolled to its end stays there while its rows are measured: rows taller than their
    // estimate would push the last ones below the bottom (the scroll bar dragged to its end).
    const bool atEnd = maximumContentOffset().y() > minimumContentOffset().y() + 0.5 &&
                       contentOffset().y() >= maximumContentOffset().y() - 0.5;
    // The bound keeps heights that do not settle from looping on. At the end of the list more
    // passes are allowed, because each return to the new end can bring further unmeasured rows
    // into view.
    for (int pass = 0; pass < (atEnd ? 16 : 6); ++pass) {
        const QRectF visible = visibleContentRect();
        wanted.clear();
        bool changed = false;
        // Estimated headers that are on screen now are measured.
        for (int si = 0; si < int(sections_.size()); ++si) {
            Section &s = sections_[si];
            // Leaves out headers that are final or measured already, and those outside the visible
            // part.
            if (s.headerMeasured != 0 || s.top >= visible.bottom() || s.top + s.headerHeight <= visible.top())
                continue;
            const double h = std::max(0.0, measureSupplementary(true, si, d.get()));
            s.headerMeasured = 1;
            // Differences of up to a quarter of a point do not count as a change, so rounding
            // cannot cause another pass.
            if (std::abs(h - s.headerHeight) > 0.25) {
                s.headerHeight = h;
                changed = true;
            }
        }
        // The rows below move with them; this pass places rows by the new geometry.
        if (changed)
            recomputeGeometry();
        for (int si = 0; si < int(sections_.size()) && ds; ++si) {
            const Section &s = sections_[si];
            if (s.bottom <= visible.top() || s.top >= visible.bottom())
                continue;
            // From the row that holds the visible top down to the visible bottom.
            int r = std::max(0, s.heights.rowAt(visible.top() - s.rowsTop));
            // rowAt() gives -1 while the visible top lies above the rows, hence the limit to 0.
            // With rows of 44, a visible top 100 into the rows and a height of 200, it starts at
            // row 2 (88 to 132) and ends with row 6 (264 to 308).
            for (double y = s.rowTop(r); r < s.rows && y < visible.bottom(); ++r) {
                const double h = s.heights.height(r);
                if (y + h > visible.top())
                    wanted.insert(IndexPath{si, r});
                y += h;
            }
        }
        // Cells that left go back to the pool first, so the new rows can take them.
        recycleUnwanted();
        // Rows taller than their estimate push the ones after them down: a row pushed below the
        // visible bottom gets no cell in this pass (the next pass places rows by the new heights).
        double grownAbove = 0;   // growth in the sections before this one
        // Kept apart from grownAbove until the section ends: if section 0 has grown by 30, a row
        // of section 1 is tested 30 further down than its stored place.
        double grownHere = 0;
        int section = -1;
        for (auto it = wanted.begin(); it != wanted.end();) {
            const IndexPath path = *it;
            if (path.section != section) {
                grownAbove += grownHere;
                grownHere = 0;
                section = path.section;
            }
            Section &s = sections_[path.section];
            TableViewCell *cell = nullptr;
            if (const auto live = live_.find(path); live != live_.end()) {
                // A row with a cell and a known height needs nothing more in this loop.
                if (s.heights.measured(path.row)) {
                    ++it;
                    continue;
                }
                // A live cell whose height has been forgotten, as after a change of width, or was
                // only estimated is measured in place.
                cell = live->second;
            } else if (changed && s.rowTop(path.row) + grownAbove >= visible.bottom()) {
                // Taken out of the wanted rows without asking the data source, which saves
                // building a cell that would be recycled at once.
                it = wanted.erase(it);
                continue;
            } else {
                cell = obtainCell(path, *ds, d.get());
                live_[path] = cell;
            }
            ++it;
            if (!s.heights.measured(path.row)) {
                const double before = s.heights.height(path.row);
                // The cell gets the table's width and a layout first, so that its text wraps as it
                // will be shown. The cached sizes are then cleared, so that the height is worked
                // out for that width.
                cell->resize(int(width), int(before));
                cell->layoutIfNeeded();
                cell->invalidateLayoutCaches();
                const double h = std::max(0.0, cell->fittingHeight(width));
                // Marked even when the estimate was right; otherwise the row would be measured
                // again in later passes and layouts.
                s.heights.setMeasured(path.row, 1);
                if (std::abs(h - before) > 0.25) {
                    s.heights.set(path.row, h, 1);
                    grownHere += h - before;
                    changed = true;
                }
            }
        }
        // The geometry already fits the heights, so the wanted rows are the right ones.
        if (!changed)
            break;
        recomputeGeometry();
        // The content has grown below the offset. Going back to the end makes the next pass look
        // at the rows that are really last.
        if (atEnd && contentOffset().y() < maximumContentOffset().y() - 0.5)
            setContentOffset(maximumContentOffset(), false);
    }
    recycleUnwanted();
    // Trimmed only now, when the rows that came in have taken what they need from the pools.
    cells_.trim(reusePoolLimit);
    headerFooters_.trim(reusePoolLimit);

    for (auto &[path, cell] : live_) {
        const Section &s = sections_[path.section];
        QRectF frame(0, s.rowTop(path.row), width, s.heights.height(path.row));
        if (drag_ && drag_->cell == cell)
            frame.moveTop(cell->frame().top() + offsetFromContainer().y());
        cell->setFrame(QRectF(toContainer(frame.topLeft()), frame.size()));
        if (!cell->isVisible())
            cell->show();
    }
    if (drag_ && drag_->cell)
        drag_->cell->raise();

    // Headers and footers of the sections on screen.
    const QRectF visible = visibleContentRect();
    for (int si = 0; si < int(sections_.size()); ++si) {
        const Section &s = sections_[si];
        for (bool header : {true, false}) {
            auto &map = header ? liveHeaders_ : liveFooters_;
            const double h = header ? s.headerHeight : s.footerHeight;
            // The footer's top is counted up from the section's bottom.
            const double top = header ? s.top : s.bottom - s.footerHeight;
            // A header or footer without height gets no view at all.
            const bool onScreen = h > 0 && top < visible.bottom() && top + h > visible.top();
            if (!onScreen) {
                if (auto it = map.find(si); it != map.end()) {
                    recycleSupplementary(it->second);
                    map.erase(it);
                }
                continue;
            }
            View *view = obtainSupplementary(header, si, d.get());
            if (!view)
                continue;
            view->setFrame(QRectF(toContainer(QPointF(0, top)), QSizeF(width, h)));
            view->show();
            // Lies above the cells, so a cell placed later does not cover it.
            view->raise();
        }
    }
    for (View *v : {tableHeader_.data(), tableFooter_.data()}) {
        if (!v)
            continue;
        // The table header starts the content and the footer ends it, after all the sections.
        const double top = v == tableHeader_ ? 0 : contentSize().height() - v->height();
        v->setFrame(QRectF(toContainer(QPointF(0, top)), QSizeF(width, v->height())));
        v->show();
    }
    // Comes after the cells have their frames, since it shifts the swiped cell and lays the strip
    // beside it.
    placeSwipeStrip();
    // Reads the places of the controls to find their order, so all cells, headers and footers must
    // be in place by now.
    orderContentFocusChain(contentContainer()->parentWidget(), contentContainer());
    inLayout_ = false;
}

QPointF TableView::offsetFromContainer() const
{
    // The difference between content and container coordinates: at offset 480, a row at content y
    // 500 lies at 20 in the container.
    return contentOffset();
}

void TableView::traitCollectionDidChange(const TraitCollection &previous)
{
    ScrollView::traitCollectionDidChange(previous);
    // Only the cells on screen are repainted here.
    for (auto &[path, cell] : live_)
        cell->update();
}

// ---------------------------------------------------------------- geometry queries

bool TableView::isValid(const IndexPath &p) const
{
    return p.section >= 0 && p.section < int(sections_.size()) && p.row >= 0 && p.row < sections_[p.section].rows;
}

// Gives the row's place in content coordinates, whether or not it has a cell. An invalid path
// gives an empty rectangle.
QRectF TableView::rectForRow(const IndexPath &p) const
{
    if (!isValid(p))
        return {};
    const Section &s = sections_[p.section];
    return QRectF(0, s.rowTop(p.row), contentWidth(), s.heights.height(p.row));
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= int(sections_.size()))
        return {};
    const Section &s = sections_[section];
    return QRectF(0, s.top, contentWidth(), s.bottom - s.top);
}

QRectF TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= int(sections_.size()))
        return {};
    const Section &s = sections_[section];
    return QRectF(0, s.top, contentWidth(), s.headerHeight);
}

// Finds the row under a point in content coordinates. Headers, footers and the space outside the
// sections give nothing.
std::optional<IndexPath> TableView::indexPathForRow(const QPointF &point) const
{
    for (int si = 0; si < int(sections_.size()); ++si) {
        const Section &s = sections_[si];
        if (point.y() < s.rowsTop || point.y() >= s.bottom - s.footerHeight)
            continue;
        const int r = s.heights.rowAt(point.y() - s.rowsTop);
        // rowAt() also answers with the last row for a point below all the rows, so the row's
        // bottom has to be checked.
        if (r >= 0 && r < s.rows && point.y() < s.rowTop(r) + s.heights.height(r))
            return IndexPath{si, r};
    }
    return std::nullopt;
}

TableViewCell *TableView::cellForRow(const IndexPath &p) const
{
    return liveCell(p);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return livePaths();
}

View *TableView::headerView(int section) const
{
    const auto it = liveHeaders_.find(section);
    return it == liveHeaders_.end() ? nullptr : it->second.data();
}

View *TableView::footerView(int section) const
{
    const auto it = liveFooters_.find(section);
    return it == liveFooters_.end() ? nullptr : it->second.data();
}

void TableView::scrollToRow(const IndexPath &p, ScrollPosition position, bool animated)
{
    if (!isValid(p))
        return;
    // Rows that come into view are measured there and can move the target row: without an
    // animation the offset is worked out again until the row stays where it was put.
    for (int pass = 0; pass < (animated ? 1 : 4); ++pass) {
        // Kept to compare with the row's place after the layout.
        const QRectF r = rectForRow(p);
        const double vh = viewportSize().height();
        const EdgeInsets in = contentInset();
        double y = contentOffset().y();
        switch (position) {
        case ScrollPosition::top:
            // The row goes just below the inset: a row at 500 with a top inset of 20 asks for
            // offset 480.
            y = r.top() - in.top;
            // Headers here do not float over the rows: a section's first row brought to the top
            // keeps its header in view above it.
            if (style_ == Style::plain && p.row == 0)
                y -= sections_[size_t(p.section)].headerHeight;
            break;
        // A row from 500 to 544 in a viewport 400 high has its centre at 522, which gives offset
        // 322.
        case ScrollPosition::middle: y = r.center().y() - vh / 2; break;
        case ScrollPosition::bottom: y = r.bottom() - vh + in.bottom; break;
        case ScrollPosition::none:
            // Scrolls only as far as is needed to show the row, and does not go through the
            // passes.
            scrollRectToVisible(r, animated);
            return;
        }
        setContentOffset(QPointF(contentOffset().x(), y), animated);
        if (animated)
            break;
        layoutContent();
        // The row did not move while its neighbours were measured, so the offset is right.
        if (rectForRow(p) == r)
            break;
    }
}

// Takes the view over: it becomes a child of the container and is deleted when another takes its
// place. Passing the present view again changes nothing, and null removes it. Its height is read
// as the geometry is worked out, so set the height first.
void TableView::setTableHeaderView(View *view)
{
    if (tableHeader_ == view)
        return;
    // Deleted later rather than now, because the call may come from a control inside the old view.
    if (tableHeader_)
        tableHeader_->deleteLater();
    tableHeader_ = view;
    if (view) {
        view->setParent(contentContainer());
        view->updateTraitsInSubtree();
        view->show();
    }
    recomputeGeometry();
    layoutContent();
}

// Works like the table header, with the same ownership, but ends the content instead of starting
// it.
void TableView::setTableFooterView(View *view)
{
    if (tableFooter_ == view)
        return;
    if (tableFooter_)
        tableFooter_->deleteLater();
    tableFooter_ = view;
    if (view) {
        view->setParent(contentContainer());
        view->updateTraitsInSubtree();
        view->show();
    }
    recomputeGeometry();
    layoutContent();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    separatorStyle_ = style;
    for (auto &[path, cell] : live_)
        cell->setSeparatorShown(style == SeparatorStyle::singleLine, separatorColor_);
}

void TableView::setSeparatorColor(const Color &color)
{
    separatorColor_ = color;
    // Setting the same style again passes the new colour to the cells on screen; later ones get it
    // in obtainCell().
    setSeparatorStyle(separatorStyle_);
}

// ---------------------------------------------------------------- selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (selected_.empty())
        return std::nullopt;
    // With several rows selected this is just the first one in the set.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return selectedPaths();
}

// No path clears the selection. The table scrolls only if the row was really selected.
void TableView::selectRow(const std::optional<IndexPath> &p, bool animated, ScrollPosition position)
{
    if (!p)
        deselectAllCells(animated);
    else if (selectCell(*p, animated) && position != ScrollPosition::none)
        scrollToRow(*p, position, animated);
}

void TableView::deselectRow(const IndexPath &p, bool animated)
{
    deselectCell(p, animated);
}

void TableView::selectRowAsUser(const IndexPath &p)
{
    selectCellAsUser(p);
}

bool TableView::shouldHighlight(const IndexPath &p)
{
    auto d = delegate_.lock();
    // Without a delegate any row may be highlighted.
    return !d || d->shouldHighlightRowAt(*this, p);
}

std::optional<IndexPath> TableView::willSelect(const IndexPath &p)
{
    auto d = delegate_.lock();
    // The delegate may answer with another row to select that one instead, or with nothing to
    // refuse. Without a delegate the row itself is taken.
    return d ? d->willSelectRowAt(*this, p) : std::optional<IndexPath>(p);
}

void TableView::didSelect(const IndexPath &p)
{
    if (auto d = delegate_.lock())
        d->didSelectRowAt(*this, p);
}

void TableView::didDeselect(const IndexPath &p)
{
    if (auto d = delegate_.lock())
        d->didDeselectRowAt(*this, p);
}

// Makes a row the one that keys act on, and ends any wait for a lost one. Where selection is off
// the row is not highlighted but still gets the keyboard. A path that does not exist changes
// nothing.
void TableView::focusRow(const IndexPath &p)
{
    if (!isValid(p))
        return;
    if (allowsSelection_)
        highlightOnly(p);
    keyboardRow_ = p;
    lostKeyboard_.reset();
    AccessibleView::setCurrentItem(this, cellForRow(p));
    takeKeyboard();
}

// Steps to the next row up or down, across sections and past empty ones. From the last row of
// section 0, with section 1 empty, a step of 1 gives {2, 0}. The start need not be a row: {0, -1}
// with step 1 finds the first one. At either end of the table the answer is nothing.
std::optional<IndexPath> TableView::neighbourRow(const IndexPath &from, int step) const
{
    IndexPath p = from;
    for (;;) {
        p.row += step;
        while (p.section >= 0 && p.section < int(sections_.size()) && (p.row < 0 || p.row >= sections_[p.section].rows)) {
            p.section += step;
            if (p.section < 0 || p.section >= int(sections_.size()))
                return std::nullopt;
            // A section is entered at the end it is reached from; an empty one gives an invalid
            // row, and the inner loop goes on.
            p.row = step > 0 ? 0 : sections_[p.section].rows - 1;
        }
        if (p.section < 0 || p.section >= int(sections_.size()))
            return std::nullopt;
        if (isValid(p))
            return p;
    }
}

View *TableView::focusedItemView() const
{
    // The row Return would act on.
    std::optional<IndexPath> row = keyboardRow_;
    // Falls back to the selected row, as keyPressed() does, so both mean the same row.
    if (!row || !isValid(*row))
        row = indexPathForSelectedRow();
    return row ? cellForRow(*row) : nullptr;
}

// Acts on the keyboard's row, else on the selected one. True means the key is used up; a false
// lets it travel on to other widgets.
bool TableView::keyPressed(QKeyEvent *event)
{
    auto d = delegate_.lock();
    // Guards against a path that changes to the table have left without a row.
    if (keyboardRow_ && !isValid(*keyboardRow_))
        keyboardRow_.reset();
    const std::optional<IndexPath> current = keyboardRow_ ? keyboardRow_ : indexPathForSelectedRow();
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)))
        return showRowMenu(current);
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        if (event->modifiers() & Qt::AltModifier) {
            if (current)
                moveRowByKeyboard(*current, step);
            // Used up even when the row could not move, so Alt with an arrow does not end up
            // moving the highlight.
            return true;
        }
        // The arrows move the highlight only; a row acts (opens, picks) on Return or Space,
        // as a click would, so walking a list opens nothing on the way.
        std::optional<IndexPath> next;
        // With no row to start from, Down begins before the first row and Up after the last, so
        // they reach the first and the last row.
        if (current)
            next = neighbourRow(*current, step);
        else
            next = neighbourRow(step > 0 ? IndexPath{0, -1} : IndexPath{int(sections_.size()) - 1, numberOfRowsInSection(int(sections_.size()) - 1)}, step);
        if (next && allowsSelection_) {
            highlightOnly(*next);
            keyboardRow_ = next;
            // Scrolling comes first, so that the row has a cell to report to the screen reader.
            scrollToRow(*next, ScrollPosition::none, false);
            AccessibleView::setCurrentItem(this, cellForRow(*next));
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A row with a single usable switch flips it and is not selected.
        if (current && toggleRowSwitch(cellForRow(*current)))
            return true;
        if (current) {
            // From here the selection stands in for the keyboard's row, which is what the keys
            // fall back to.
            keyboardRow_.reset();
            selectRowAsUser(*current);
            if (d)
                d->performPrimaryActionForRowAt(*this, *current);
        }
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (current) {
            // The table takes nothing out here: the data source is asked to, and the row goes when
            // the table is told of the change.
            if (auto ds = dataSource_.lock(); ds && ds->canEditRowAt(*this, *current))
                ds->commitEditingStyle(*this, TableViewDataSource::EditingStyle::remove, *current);
        }
        return true;
    case Qt::Key_Escape:
        // Only a drag or open swipe actions are the table's to cancel; otherwise Escape goes
        // on to the window (it closes the sheet the table is in).
        if (!drag_ && !swipedRow_)
            return false;
        cancelDrag();
        hideSwipeActions();
        return true;
    default: return false;
    }
}

bool TableView::showRowMenu(std::optional<IndexPath> row)
{
    // The row of a control that has the keyboard, else the highlighted row.
    if (QWidget *focus = QApplication::focusWidget())
        for (auto &[path, cell] : live_)
            if (cell->isAncestorOf(focus))
                row = path;
    if (!row || !isValid(*row))
        return false;
    // A row that has scrolled out of sight has no cell to offer a menu, so it is brought back
    // first.
    scrollToRow(*row, ScrollPosition::none, false);
    TableViewCell *cell = cellForRow(*row);
    if (!cell)
        return false;
    // The cell offers its own actions, as the desktop's menu key asks any widget to.
    const QPoint at(cell->width() / 2, cell->height() / 2);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, cell->mapToGlobal(at));
    // Qt events start out accepted. Ignoring this one first makes isAccepted() below tell whether
    // the cell really took it.
    menu.ignore();
    QApplication::sendEvent(cell, &menu);
    return menu.isAccepted();
}

bool TableView::moveRowByKeyboard(const IndexPath &from, int step)
{
    // Where a drag could take the row, and the same write as a dropped drag.
    if (!dragEnabled_ || drag_ || !isValid(from))
        return false;
    auto ds = dataSource_.lock();
    auto dd = dragDelegate_.lock();
    if (!ds || !dd || !ds->canMoveRowAt(*this, from))
        return false;
    // An empty session, used only to ask whether the row can be dragged; the delegate hears of no
    // drag beginning or ending.
    DragSession session;
    if (dd->itemsForBeginning(*this, session, from).empty())
        return false;
    // The keyboard moves a row within its section only, so Up on the first row is refused.
    const IndexPath proposed{from.section, from.row + step};
    if (proposed.row < 0 || proposed.row >= numberOfRowsInSection(from.section))
        return false;
    auto d = delegate_.lock();
    const IndexPath target = d ? d->targetIndexPathForMoveFromRowAt(*this, from, proposed) : proposed;
    // The delegate may shift the target, but one that leaves the section, does not exist or
    // changes nothing is refused.
    if (target == from || target.section != from.section || target.row < 0 || target.row >= numberOfRowsInSection(from.section))
        return false;
    hideSwipeActions();
    // The data source changes first, because applyBatch() reads its counts.
    ds->moveRowAt(*this, from, target);
    BatchUpdate batch;
    batch.moveRow(from, target);
    applyBatch(batch, false);
    // The row keeps the keyboard at its new place, so repeated presses carry it further.
    if (isValid(target)) {
        focusRow(target);
        scrollToRow(target, ScrollPosition::none, false);
        AccessibleView::setCurrentItem(this, cellForRow(target));
    }
    return true;
}

// ---------------------------------------------------------------- mouse

bool TableView::containerMousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPointF point = event->position();
    if (swipeStrip_ && swipeStrip_->geometry().contains(point.toPoint()))
        return false;  // the strip's buttons take the click
    // With actions open, a press anywhere else only closes them and is used up, so it selects
    // nothing.
    if (swipedRow_) {
        hideSwipeActions();
        return true;
    }
    return pressCell(event);
}

bool TableView::containerMouseMove(QMouseEvent *event)
{
    return movePressedCell(event);
}

bool TableView::containerMouseRelease(QMouseEvent *event)
{
    // A click makes its row the one the keys act on and gives the list the keyboard, before the
    // row acts: a sheet it opens hands the keyboard back to the list, on that row, as it closes.
    if (event->button() == Qt::LeftButton && pressed_ && !hasActiveDrag() && isValid(*pressed_) &&
        cellPathAt(toContent(event->position())) == pressed_) {
        keyboardRow_ = *pressed_;
        lostKeyboard_.reset();
        takeKeyboard();
        AccessibleView::setCurrentItem(this, cellForRow(*pressed_));
    }
    return releasePressedCell(event);
}

void TableView::userWillScroll()
{
    // The open actions belong to one row's place, so scrolling by the user closes them.
    hideSwipeActions();
}

// ---------------------------------------------------------------- drag reordering

bool TableView::beginDrag(const IndexPath &p)
{
    if (drag_ || !dragEnabled_ || !isValid(p))
        return false;
    auto ds = dataSource_.lock();
    auto dd = dragDelegate_.lock();
    if (!ds || !dd || !ds->canMoveRowAt(*this, p))
        return false;
    DragSession session;
    session.items = dd->itemsForBeginning(*this, session, p);
    if (session.items.empty())
        return false;
    hideSwipeActions();
    // A row out of sight is scrolled in, so that there is a cell to move.
    if (!cellForRow(p))
        scrollToRow(p, ScrollPosition::none, false);
    Drag drag;
    drag.source = p;
    drag.destination = p;
    drag.cell = cellForRow(p);
    drag.session = std::move(session);
    // Taken as held by its middle; beginCellDrag() puts the pointer's real distance from the row's
    // top here instead.
    drag.grab = rectForRow(p).height() / 2;
    drag_ = std::move(drag);
    // drag_ is set by now, so calls the delegate makes back into the table find the drag running.
    dd->dragSessionWillBegin(*this, drag_->session);
    if (drag_->cell) {
        drag_->cell->setAlpha(0.85);
        drag_->cell->raise();
    }
    return true;
}

bool TableView::beginCellDrag(const IndexPath &p, const QPointF &contentPoint)
{
    if (!beginDrag(p))
        return false;
    drag_->grab = contentPoint.y() - rectForRow(drag_->source).top();
    return true;
}

// Works out where the dragged row would land, counted as if it had been taken out. With rows of
// 44, row 0 dragged to y 100 is over row 2, whose middle is at 110, which gives 2; the dragged
// row's own middle lies above, so the answer is 1.
IndexPath TableView::proposedDestination(double y) const
{
    int si = 0;
    for (int i = 0; i < int(sections_.size()); ++i) {
        // The last section that starts at or above y wins, so a point below the whole table falls
        // in the last one.
        if (y >= sections_[i].top)
            si = i;
    }
    const Section &s = sections_[si];
    // The rows whose middle is above y, the dragged one aside: the middles go down with the
    // rows, so they are those up to the row that holds y.
    auto above = [&](int r) { return s.rowTop(r) + s.heights.height(r) / 2 < y; };
    const int holder = std::min(s.rows - 1, s.heights.rowAt(y - s.rowsTop));
    // Above the first row there is no holder, and the row goes to the front. Otherwise it goes
    // before or after the holder, depending on which half y is in.
    int index = holder < 0 ? 0 : holder + (above(holder) ? 1 : 0);
    if (drag_ && drag_->source.section == si && drag_->source.row < s.rows && above(drag_->source.row))
        --index;
    return IndexPath{si, std::max(0, index)};
}

// Moves the dragged cell and remembers the place it would drop into. The other rows stay where
// they are until the drop.
void TableView::dragTo(const QPointF &contentPoint)
{
    if (!drag_)
        return;
    IndexPath proposed = proposedDestination(contentPoint.y());
    auto d = delegate_.lock();
    IndexPath target = d ? d->targetIndexPathForMoveFromRowAt(*this, drag_->source, proposed) : proposed;
    // A target outside the table after the move keeps the row where it was.
    const int rowsAfter = target.section == drag_->source.section ? numberOfRowsInSection(target.section) - 1
                                                                  : numberOfRowsInSection(target.section);
    // Within its own section the move adds no row, so with three rows the last place is 2; another
    // section with three rows gains one and also allows 3.
    if (target.section < 0 || target.section >= numberOfSections() || target.row < 0 || target.row > rowsAfter)
        target = drag_->source;
    drag_->destination = target;
    if (drag_->cell) {
        const double top = contentPoint.y() - drag_->grab;
        drag_->cell->setFrame(QRectF(toContainer(QPointF(0, top)), drag_->cell->frame().size()));
        drag_->cell->raise();
    }
}

std::optional<IndexPath> TableView::dragDestination() const
{
    if (!drag_)
        return std::nullopt;
    return drag_->destination;
}

bool TableView::endDrag()
{
    if (!drag_)
        return false;
    // The drag is over before anything else runs: the layout below places the cell as an ordinary
    // one, and the cancelDrag() inside applyBatch() finds nothing to cancel.
    Drag drag = std::move(*drag_);
    drag_.reset();
    if (drag.cell)
        drag.cell->setAlpha(1.0);
    auto ds = dataSource_.lock();
    bool moved = false;
    if (ds && drag.destination != drag.source) {
        // The data moves first and the table follows with the same move, since applyBatch() asks
        // the data source for the new state.
        ds->moveRowAt(*this, drag.source, drag.destination);
        BatchUpdate batch;
        batch.moveRow(drag.source, drag.destination);
        applyBatch(batch, false);
        moved = true;
    } else {
        // Nothing moved, so the layout puts the cell back in its row.
        layoutContent();
    }
    // The delegate hears of the end after the rows have settled, whether or not one moved.
    if (auto dd = dragDelegate_.lock())
        dd->dragSessionDidEnd(*this, drag.session);
    return moved;
}

// Ends a drag without moving anything. It does nothing when none is running, so reloads and
// batches call it without asking. The delegate still hears that the session ended.
void TableView::cancelDrag()
{
    if (!drag_)
        return;
    Drag drag = std::move(*drag_);
    // Cleared before the layout, which would otherwise leave the cell where the pointer had it.
    drag_.reset();
    if (drag.cell)
        drag.cell->setAlpha(1.0);
    layoutContent();
    if (auto dd = dragDelegate_.lock())
        dd->dragSessionDidEnd(*this, drag.session);
}

// ---------------------------------------------------------------- swipe actions

bool TableView::revealSwipeActions(const IndexPath &p, SwipeEdge edge)
{
    if (!isValid(p) || drag_)
        return false;
    auto d = delegate_.lock();
    if (!d)
        return false;
    SwipeActionsConfigurationPtr config = edge == SwipeEdge::trailing ? d->trailingSwipeActionsConfigurationForRowAt(*this, p)
                                                                      : d->leadingSwipeActionsConfigurationForRowAt(*this, p);
    if (!config || config->actions.empty())
        return false;
    hideSwipeActions();
    if (!cellForRow(p))
        scrollToRow(p, ScrollPosition::none, false);
    swipedRow_ = p;
    swipedEdge_ = edge;
    swipeConfig_ = config;
    // The strip is a child of the container and the parent of its buttons, so deleting it removes
    // them too.
    auto *strip = new View(contentContainer());
    strip->setAccessibilityIdentifier(QStringLiteral("swipeActions"));
    swipeStrip_ = strip;
    for (std::size_t i = 0; i < config->actions.size(); ++i) {
        const ContextualAction &a = *config->actions[i];
        auto *b = new Button(strip);
        b->setTitle(a.title);
        b->setTitleColor(Color::whiteColor());
        if (a.image)
            b->setImage(a.image);
        b->setBackgroundColor(a.backgroundColor ? *a.backgroundColor
                                                : (a.style == ContextualAction::Style::destructive ? Color::systemRed() : Color::systemGray()));
        b->setAccessibilityIdentifier(QStringLiteral("swipeAction%1").arg(i));
        // The button remembers the action's place, and runSwipeAction() looks the action up when
        // it is pressed.
        const int index = int(i);
        QPointer<TableView> self(this);
        b->addTarget([self, index] {
            if (self)
                self->runSwipeAction(index);
        });
        swipeButtons_.push_back(b);
    }
    placeSwipeStrip();
    strip->show();
    return true;
}

// Runs when the actions open and again at the end of each layout, so the strip keeps to its row
// when the place or width changes. If the row no longer has a cell, the actions close.
void TableView::placeSwipeStrip()
{
    if (!swipeStrip_ || !swipedRow_)
        return;
    TableViewCell *cell = cellForRow(*swipedRow_);
    if (!cell) {
        hideSwipeActions();
        return;
    }
    double total = 0;
    std::vector<double> widths;
    for (const auto &b : swipeButtons_) {
        // A title 60 wide makes a button of 84, while one 30 wide stays at the least width of 74.
        const double w = std::max(swipeButtonMinimumWidth, QFontMetricsF(b->titleLabel()->font().qfont()).horizontalAdvance(b->currentTitle().value_or(QString())) + 24);
        widths.push_back(w);
        total += w;
    }
    const QRectF row = rectForRow(*swipedRow_);
    const bool trailing = swipedEdge_ == SwipeEdge::trailing;
    const double x = trailing ? row.right() - total : row.left();
    swipeStrip_->setFrame(QRectF(toContainer(QPointF(x, row.top())), QSizeF(total, row.height())));
    // The first action sits at the outer edge.
    double bx = 0;
    for (std::size_t i = 0; i < swipeButtons_.size(); ++i) {
        // At the trailing edge the buttons are filled in backwards. Three of 74 in a row 400 wide
        // start at 178; the first action comes last, from 326 to 400.
        const std::size_t at = trailing ? swipeButtons_.size() - 1 - i : i;
        const double w = widths[at];
        if (swipeButtons_[at])
            swipeButtons_[at]->setFrame(QRectF(bx, 0, w, row.height()));
        bx += w;
    }
    // The cell slides aside by the width of the strip, so the buttons show beside it.
    cell->setTranslation(QPointF(trailing ? -total : total, 0));
    swipeStrip_->raise();
}

// Puts the row back and forgets its actions. It can be called when none are open, as most callers
// do without asking.
void TableView::hideSwipeActions()
{
    if (swipedRow_) {
        if (auto *cell = cellForRow(*swipedRow_))
            cell->setTranslation(QPointF());
    }
    swipedRow_.reset();
    swipeConfig_.reset();
    swipeButtons_.clear();
    if (swipeStrip_) {
        // It vanishes at once but is deleted later, as this may run from the click of a button
        // inside it.
        swipeStrip_->hide();
        swipeStrip_->deleteLater();
    }
    swipeStrip_ = nullptr;
}

std::vector<Button *> TableView::swipeActionButtons() const
{
    std::vector<Button *> buttons;
    // Buttons that have been destroyed are left out.
    for (const auto &b : swipeButtons_) {
        if (b)
            buttons.push_back(b);
    }
    return buttons;
}

void TableView::runSwipeAction(int index)
{
    if (!swipeConfig_ || index < 0 || index >= int(swipeConfig_->actions.size()))
        return;
    // This copy keeps the action alive if its handler closes the strip, which lets go of the
    // configuration.
    ContextualActionPtr action = swipeConfig_->actions[index];
    QWidget *source = index < int(swipeButtons_.size()) ? swipeButtons_[index].data() : nullptr;
    QPointer<TableView> self(this);
    const unsigned generation = ++swipeGeneration_;
    // The completion may come much later. It closes the actions only if the table still exists and
    // neither another action nor a sideways wheel step has raised the number since.
    auto completion = [self, generation](bool) {
        if (self && self->swipeGeneration_ == generation)
            self->hideSwipeActions();
    };
    if (action->handler)
        action->handler(*action, source, completion);
    else
        completion(false);
}

bool TableView::performSwipeAction(const IndexPath &p, SwipeEdge edge, int index)
{
    // Actions already open at this row and edge are used as they are; otherwise they are opened
    // first, just as a swipe would.
    if (swipedRow_ != p || swipedEdge_ != edge) {
        if (!revealSwipeActions(p, edge))
            return false;
    }
    if (!swipeConfig_ || index < 0 || index >= int(swipeConfig_->actions.size()))
        return false;
    runSwipeAction(index);
    return true;
}

// Adds up sideways wheel steps over a row: a short sum does nothing yet, a longer one opens the
// row's actions, and a very long one runs the first. False only where there is no row under the
// pointer, so the step can serve something else.
bool TableView::horizontalWheel(double dx, const QPointF &containerPoint)
{
    const auto p = indexPathForRow(toContent(containerPoint));
    if (!p)
        return false;
    swipeAccumulated_ += dx;
    const unsigned generation = ++swipeGeneration_;
    QPointer<TableView> self(this);
    // A pause of 0.3 s ends the swipe and clears the sum. Each step raises the number, so only the
    // task queued by the last one counts.
    dispatch::Queue::main().asyncAfter(0.3, [self, generation] {
        if (self && self->swipeGeneration_ == generation)
            self->swipeAccumulated_ = 0;
    });
    // The step is used up although nothing shows yet, as it may be the start of a swipe.
    if (std::abs(swipeAccumulated_) < swipeRevealDistance)
        return true;
    const SwipeEdge edge = swipeAccumulated_ > 0 ? SwipeEdge::trailing : SwipeEdge::leading;
    // Swiping back closes the open actions and starts the sum again, so the opposite edge opens
    // only after a further swipe.
    if (swipedRow_ == p && swipedEdge_ != edge) {
        hideSwipeActions();
        swipeAccumulated_ = 0;
        return true;
    }
    if (swipedRow_ != p || swipedEdge_ != edge)
        revealSwipeActions(*p, edge);
    // A long swipe runs the outermost action.
    if (swipeConfig_ && swipeConfig_->performsFirstActionWithFullSwipe && std::abs(swipeAccumulated_) >= contentWidth() * 0.75) {
        // In a table 400 wide this is reached at 300. The sum is cleared first, so the next steps
        // of the same swipe do not run the action again at once.
        swipeAccumulated_ = 0;
        runSwipeAction(0);
    }
    return true;
}

// Builds cells ahead of need into the store that all queues share, so a table whose maker names
// the same kind can take them instead of building its own. `atMostNow` bounds the work of one
// call, and the result is the number built.
int TableView::keepSpareCells(const Nib &nib, int count, int atMostNow, const std::function<void(TableViewCell &)> &ready)
{
    return ReuseQueue::keepSpares(nib.kind(), [nib, ready]() -> QWidget * {
        QWidget *root = nib.instantiate();
        auto *cell = dynamic_cast<TableViewCell *>(root);
        // Another kind of view must not get into the store, because tables treat what they take
        // from it as cells.
        if (!cell)
            foundation::fatalError(QStringLiteral("The nib \"%1\" kept for spare cells does not hold a table view cell").arg(nib.name()));
        // Runs once per new cell, before it goes into the store, for set-up that is better done
        // ahead of time.
        if (ready)
            ready(*cell);
        return root;
    }, count, atMostNow);
}

}  // namespace kit
