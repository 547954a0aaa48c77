/*
 * Runs the collection view against a small in-memory model and checks layout frames, cell reuse,
 * batch updates, selection, scrolling and drags. A typical test builds a Grid, hands it to
 * makeGrid with a layout, calls reloadData and then compares the visible tiles with both the model
 * and the layout. Grid serves as data source and as delegate, and its log shows which callbacks
 * arrived and in what order. The view keeps its own item counts, so a change to the model must be
 * matched by the updates announced to the view. Animated steps run on a virtual clock that the
 * test advances itself.
 */
#include "ListTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/lists/CollectionViewListLayout.h"
#include "platform/kit/lists/RowFade.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace kit;
using namespace kitlists;

namespace {

// A cell that knows whether it was reset before being handed out again. The flag starts true,
// cellForItemAt clears it once the tile is filled, and prepareForReuse sets it again. Q_OBJECT
// gives the class its own meta-object, which findChildren needs to tell tiles from other children,
// and is why the moc file is included at the end.
class Tile : public CollectionViewCell {
    Q_OBJECT
public:
    void prepareForReuse() override
    {
        CollectionViewCell::prepareForReuse();
        text.clear();
        fresh = true;
    }
    QString text;
    bool fresh = true;
};

class SectionHeader : public CollectionReusableView {
    Q_OBJECT
public:
    // Stays -1 until the data source fills the view in, so an unconfigured header cannot pass for
    // section 0.
    int section = -1;
};

class SectionFooter : public CollectionReusableView {
    Q_OBJECT
public:
    int section = -1;
};

class Grid : public CollectionViewDataSource, public CollectionViewDelegate, public CollectionViewDelegateFlowLayout,
             public CollectionViewDragDelegate {
public:
    std::vector<QStringList> sections;
    QStringList log;
    // Counts tiles that were dequeued while still marked as used, that is, without prepareForReuse
    // in between.
    int stale = 0;
    // Left empty, it makes sizeForItemAt return nullopt, and the layout's own item size and
    // columns apply.
    std::function<std::optional<QSizeF>(const IndexPath &)> size;
    bool headers = false;

    int numberOfSections(CollectionView &) override { return int(sections.size()); }
    int numberOfItemsInSection(CollectionView &, int s) override { return int(sections[s].size()); }
    CollectionViewCell *cellForItemAt(CollectionView &cv, const IndexPath &p) override
    {
        // The cast holds because makeGrid registers Tile under this identifier.
        auto *tile = static_cast<Tile *>(cv.dequeueReusableCell(QStringLiteral("Tile"), p));
        if (!tile->fresh)
            ++stale;
        tile->text = sections[p.section][p.row];
        tile->fresh = false;
        return tile;
    }
    CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView &cv, const QString &kind, const IndexPath &p) override
    {
        // Whatever is not a header is treated as a footer, which fits the two kinds makeGrid
        // registers. A further kind would need its own branch here.
        if (kind == CollectionView::elementKindSectionHeader) {
            auto *h = static_cast<SectionHeader *>(cv.dequeueReusableSupplementaryView(kind, QStringLiteral("SectionHeader"), p));
            h->section = p.section;
            return h;
        }
        auto *f = static_cast<SectionFooter *>(cv.dequeueReusableSupplementaryView(kind, QStringLiteral("SectionFooter"), p));
        f->section = p.section;
        return f;
    }
    bool canMoveItemAt(CollectionView &, const IndexPath &) override { return true; }
    void moveItemAt(CollectionView &, const IndexPath &from, const IndexPath &to) override
    {
        log << QStringLiteral("move %1.%2 -> %3.%4").arg(from.section).arg(from.row).arg(to.section).arg(to.row);
        // The item is taken out before the insert runs, so the target row counts in the list
        // without it. Moving row 0 to row 2 in a0 a1 a2 a3 gives a1 a2 a0 a3.
        sections[to.section].insert(to.row, sections[from.section].takeAt(from.row));
    }
    void didSelectItemAt(CollectionView &, const IndexPath &p) override { log << QStringLiteral("select %1.%2").arg(p.section).arg(p.row); }
    void didDeselectItemAt(CollectionView &, const IndexPath &p) override { log << QStringLiteral("deselect %1.%2").arg(p.section).arg(p.row); }
    std::optional<QSizeF> sizeForItemAt(CollectionView &, const IndexPath &p) override { return size ? size(p) : std::nullopt; }
    // Only section 0 gets a header, 60 points high. A zero size means no header for that section,
    // while nullopt leaves the choice to the layout.
    std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView &cv, int section) override
    {
        if (!headers)
            return std::nullopt;
        return section == 0 ? QSizeF(cv.width(), 60) : QSizeF(0, 0);
    }
    std::vector<DragItem> itemsForBeginning(CollectionView &, DragSession &, const IndexPath &p) override
    {
        // The item carries its text, which lets a drop delegate tell what was dragged without
        // asking the model.
        return {DragItem{sections[p.section][p.row], {}}};
    }
};

// Registers the classes and connects the model, but leaves reloadData to the caller, who may first
// set insets or a drop delegate.
std::unique_ptr<CollectionView> makeGrid(const std::shared_ptr<Grid> &grid, std::unique_ptr<CollectionViewLayout> layout,
                                         QSize size = QSize(400, 600))
{
    auto cv = std::make_unique<CollectionView>(std::move(layout));
    cv->registerClass<Tile>(QStringLiteral("Tile"));
    cv->registerSupplementaryClass(ViewClass::of<SectionHeader>(), CollectionView::elementKindSectionHeader, QStringLiteral("SectionHeader"));
    cv->registerSupplementaryClass(ViewClass::of<SectionFooter>(), CollectionView::elementKindSectionFooter, QStringLiteral("SectionFooter"));
    cv->setDataSource(grid);
    cv->setDelegate(grid);
    cv->setDragDelegate(grid);
    cv->resize(size);
    cv->show();
    return cv;
}

std::shared_ptr<Grid> makeGridModel(std::vector<QStringList> sections)
{
    auto g = std::make_shared<Grid>();
    g->sections = std::move(sections);
    return g;
}

// Checks each visible tile's text against the model and its place against the layout. Tile frames
// are relative to the viewport and layout frames to the content, so the offset is added: with an
// offset of -24, a tile seen at x 24 belongs at 0. The half point of tolerance allows for
// rounding.
void expectTilesMatch(CollectionView &cv, const Grid &grid)
{
    for (const IndexPath &p : cv.indexPathsForVisibleItems()) {
        auto *tile = static_cast<Tile *>(cv.cellForItem(p));
        EXPECT_EQ(tile->text, grid.sections[p.section][p.row]) << p.section << "." << p.row;
        const auto a = cv.collectionViewLayout()->layoutAttributesForItem(p);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(tile->frame().left() + cv.contentOffset().x(), a->frame.left(), 0.5);
        EXPECT_NEAR(tile->frame().top() + cv.contentOffset().y(), a->frame.top(), 0.5);
    }
}

// The layout's frame in content coordinates. For an item the layout does not know it falls back to
// the frame of default attributes, so the comparison fails instead of reading an empty optional.
QRectF frameOf(CollectionView &cv, const IndexPath &p)
{
    return cv.collectionViewLayout()->layoutAttributesForItem(p).value_or(CollectionViewLayoutAttributes{}).frame;
}

// ---------------------------------------------------------------- layouts

TEST(CollectionViewFlow, LinesFillTheWidthBetweenTheInsets)
{
    // Two 164-point squares and a 24-point gap fill 400 points less 24 on each side.
    auto grid = makeGridModel({QStringList{QStringLiteral("today"), QStringLiteral("inbox")}, rows(QStringLiteral("list"), 4)});
    grid->headers = true;
    grid->size = [](const IndexPath &p) -> std::optional<QSizeF> {
        if (p.section == 1 && p.row == 3)
            return QSizeF(82, 164);  // beside an odd list
        return QSizeF(164, 164);
    };
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->minimumLineSpacing = 24;
    layout->minimumInteritemSpacing = 24;
    // The order is top, left, bottom, right: only the bottom inset is set, which separates the two
    // sections.
    layout->sectionInset = {0, 0, 24, 0};
    auto cv = makeGrid(grid, std::move(layout));
    cv->setContentInset({6, 24, 24, 24});
    cv->reloadData();
    // At rest the offset is minus the left inset, which puts content x 0 at 24 points from the
    // view's edge.
    EXPECT_DOUBLE_EQ(cv->contentOffset().x(), -24);
    EXPECT_EQ(frameOf(*cv, {0, 0}), QRectF(0, 60, 164, 164));
    EXPECT_EQ(frameOf(*cv, {0, 1}), QRectF(188, 60, 164, 164));
    // Header 60, one line of 164 and the bottom inset of 24 make 248. The zero-sized header of
    // section 1 adds nothing.
    EXPECT_EQ(frameOf(*cv, {1, 0}), QRectF(0, 60 + 164 + 24, 164, 164));
    EXPECT_EQ(frameOf(*cv, {1, 2}), QRectF(0, 248 + 164 + 24, 164, 164));
    // The half-width item keeps the usual gap and starts at 164 + 24 = 188; the space left over
    // stays on its right.
    EXPECT_EQ(frameOf(*cv, {1, 3}), QRectF(188, 436, 82, 164));
    auto *header = dynamic_cast<SectionHeader *>(cv->supplementaryView(CollectionView::elementKindSectionHeader, {0, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->section, 0);
    EXPECT_EQ(cv->visibleSupplementaryViews(CollectionView::elementKindSectionHeader).size(), 1u);
    expectTilesMatch(*cv, *grid);
}

TEST(CollectionViewFlow, ColumnsSetTheItemWidthAndListsSpanTheWidth)
{
    auto grid = makeGridModel({rows(QStringLiteral("t"), 7)});
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->numberOfColumns = 3;
    // With columns set, the width of 10 is ignored: (400 - 2 * 10 insets - 2 * 10 gaps) / 3 = 120.
    // The height of 50 still counts.
    layout->itemSize = QSizeF(10, 50);
    layout->minimumInteritemSpacing = 10;
    layout->minimumLineSpacing = 10;
    layout->sectionInset = {10, 10, 10, 10};
    // The height alone is enough for a footer; unlike a size of 0 by 0, this one produces a view.
    layout->footerReferenceSize = QSizeF(0, 20);
    auto cv = makeGrid(grid, std::move(layout));
    cv->reloadData();
    EXPECT_EQ(frameOf(*cv, {0, 2}), QRectF(270, 10, 120, 50));
    EXPECT_EQ(frameOf(*cv, {0, 3}), QRectF(10, 70, 120, 50));
    EXPECT_EQ(frameOf(*cv, {0, 6}), QRectF(10, 130, 120, 50));
    // Seven items in three columns make three lines. Top inset, lines, two gaps, bottom inset and
    // footer add up to 210, so the footer starts at 190.
    EXPECT_DOUBLE_EQ(cv->contentSize().height(), 10 + 3 * 50 + 2 * 10 + 10 + 20);
    auto *footer = dynamic_cast<SectionFooter *>(cv->supplementaryView(CollectionView::elementKindSectionFooter, {0, 0}));
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->frame().top(), 190, 0.5);

    auto list = std::make_unique<CollectionViewListLayout>();
    list->itemHeight = 44;
    list->spacing = 2;
    // The new layout must take effect without a reloadData: row 1 starts at 44 + 2 = 46 and spans
    // all 400 points.
    cv->setCollectionViewLayout(std::move(list));
    EXPECT_EQ(frameOf(*cv, {0, 1}), QRectF(0, 46, 400, 44));
    expectTilesMatch(*cv, *grid);
}

// ---------------------------------------------------------------- reuse

TEST(CollectionViewReuse, OnlyVisibleTilesAndASmallPoolLive)
{
    auto grid = makeGridModel({rows(QStringLiteral("t"), 3000)});
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->numberOfColumns = 3;
    layout->itemSize = QSizeF(0, 100);
    auto cv = makeGrid(grid, std::move(layout));
    cv->reloadData();
    for (int i = 0; i < 30; ++i) {
        // Steps alternate between 130 points, which keeps most lines on screen, and 600, a full
        // view height that replaces nearly all of them. Both partial and complete reuse are
        // covered.
        cv->setContentOffset(cv->contentOffset() + QPointF(0, i % 2 ? 600 : 130));
        // Objects whose deletion Qt has deferred remain children until it is processed, so this
        // has to come before the count.
        flushDeletes();
        const auto all = cv->contentContainer()->findChildren<Tile *>();
        EXPECT_LE(int(all.size()), int(cv->visibleCells().size()) + CollectionView::reusePoolLimit);
    }
    EXPECT_EQ(grid->stale, 0);
    expectTilesMatch(*cv, *grid);
}

TEST(CollectionViewReuse, UnregisteredIdentifiersStopTheProgram)
{
    CollectionView cv(std::make_unique<CollectionViewFlowLayout>());
    // The path reads section first, then item. EXPECT_DEATH runs the call in a child process, so
    // the view here survives and can be used again.
    EXPECT_DEATH(cv.dequeueReusableCell(QStringLiteral("Nope"), {0, 1}), "Unable to dequeue a cell with identifier \"Nope\" for item 1 of section 0");
    cv.registerSupplementaryClass(ViewClass::of<SectionHeader>(), CollectionView::elementKindSectionHeader, QStringLiteral("SectionHeader"));
    // The identifier is registered, but for headers. Kind and identifier must match together.
    EXPECT_DEATH(cv.dequeueReusableSupplementaryView(CollectionView::elementKindSectionFooter, QStringLiteral("SectionHeader"), {2, 0}),
                 "Unable to dequeue a view of kind \"CollectionElementKindSectionFooter\" with identifier \"SectionHeader\"");
}

// ---------------------------------------------------------------- batch updates, selection, scrolling

TEST(CollectionViewUpdates, ABatchLandsItemsWhereTheModelSaysAndAMismatchStops)
{
    auto grid = makeGridModel({rows(QStringLiteral("a"), 5), rows(QStringLiteral("b"), 2)});
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->numberOfColumns = 2;
    auto cv = makeGrid(grid, std::move(layout));
    cv->reloadData();
    // Selects a4, the last item of section 0, to see whether the selection follows it through the
    // batch.
    cv->selectItem(IndexPath{0, 4}, false, CollectionView::ScrollPosition::none);
    bool done = false;
    {
        // The clock lives only in this block, and the completion handler is expected to have run
        // once the fade's duration has passed on it.
        dispatch::ScopedVirtualClock clock;
        cv->performBatchUpdates(
            [&] {
                // The model changes inside the same block as the calls that describe it. Deleting
                // old row 1 drops a1, moving old row 3 carries a3 to the front of section 1, and
                // "new" enters at row 0. Section 0 goes from 5 to 5 - 1 - 1 + 1 = 4 items and
                // section 1 from 2 to 3.
                grid->sections[0] = QStringList{QStringLiteral("new"), QStringLiteral("a0"), QStringLiteral("a2"), QStringLiteral("a4")};
                grid->sections[1].prepend(QStringLiteral("a3"));
                cv->deleteItems({{0, 1}});
                cv->insertItems({{0, 0}});
                cv->moveItem({0, 3}, {1, 0});
            },
            [&](bool finished) { done = finished; });
        clock->advance(RowFade::duration);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(cv->numberOfItemsInSection(0), 4);
    EXPECT_EQ(cv->numberOfItemsInSection(1), 3);
    // Two items before a4 went and one came, so its selection shifts from row 4 to row 3.
    EXPECT_EQ(cv->indexPathsForSelectedItems(), std::vector<IndexPath>{(IndexPath{0, 3})});
    expectTilesMatch(*cv, *grid);

    // The model now has no items in section 1 while the view still counts 3. Reloading an item of
    // section 0 announces no such change, so the mismatch is caught even in a section the update
    // does not name.
    grid->sections[1].clear();
    EXPECT_DEATH(cv->reloadItems({{0, 0}}), "Invalid update: invalid number of items in section 1");
}

TEST(CollectionViewUpdates, ClicksSelectScrollingLocksAndGoesToTop)
{
    // Declared before the view and therefore destroyed after it, so the view never outlives the
    // virtual clock.
    dispatch::ScopedVirtualClock clock;
    auto grid = makeGridModel({rows(QStringLiteral("a"), 60)});
    auto layout = std::make_unique<CollectionViewListLayout>();
    auto cv = makeGrid(grid, std::move(layout));
    cv->reloadData();
    auto click = [&](const IndexPath &p) {
        // Events need container coordinates, while frameOf answers in content coordinates.
        const QPointF at = cv->toContainer(frameOf(*cv, p).center());
        QMouseEvent press(QEvent::MouseButtonPress, at, cv->contentContainer()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cv->contentContainer(), &press);
        // On release the list of held buttons is already empty, as in a real Qt release event.
        QMouseEvent release(QEvent::MouseButtonRelease, at, cv->contentContainer()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cv->contentContainer(), &release);
    };
    click({0, 2});
    click({0, 3});
    // Selection is single here, and the old item is deselected before the new one is selected.
    EXPECT_EQ(grid->log, (QStringList{QStringLiteral("select 0.2"), QStringLiteral("deselect 0.2"), QStringLiteral("select 0.3")}));
    EXPECT_TRUE(cv->cellForItem({0, 3})->isSelected());

    cv->scrollToItem({0, 40}, CollectionView::ScrollPosition::top, false);
    // Rows are 44 points high by default with no spacing. The end of the content allows an offset
    // of 60 * 44 - 600 = 2040, so 1760 is reached without being cut short.
    EXPECT_DOUBLE_EQ(cv->contentOffset().y(), 40 * 44);
    cv->setScrollEnabled(false);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(0, -30), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cv->contentContainer(), &wheel);
    EXPECT_DOUBLE_EQ(cv->contentOffset().y(), 40 * 44);
    // Locking stops the wheel but not scrolling from code, so this still animates to the top.
    cv->scrollToTop(true);
    clock->advance(ScrollView::scrollAnimationDuration);
    EXPECT_DOUBLE_EQ(cv->contentOffset().y(), 0);
    expectTilesMatch(*cv, *grid);
}

// ---------------------------------------------------------------- drags

TEST(CollectionViewDrag, TheDataSourceMovesADraggedItem)
{
    auto grid = makeGridModel({rows(QStringLiteral("a"), 6)});
    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->numberOfColumns = 3;
    layout->itemSize = QSizeF(0, 100);
    auto cv = makeGrid(grid, std::move(layout));
    cv->reloadData();
    ASSERT_TRUE(cv->beginDrag({0, 0}));
    // The drag position is given in content coordinates, like the layout's frames.
    cv->dragTo(frameOf(*cv, {0, 2}).center());
    EXPECT_EQ(cv->dragDestination(), (IndexPath{0, 2}));
    EXPECT_TRUE(cv->endDrag());
    // Without a drop delegate, ending the drag calls the data source's moveItemAt, once for the
    // whole drag.
    EXPECT_EQ(grid->log, QStringList{QStringLiteral("move 0.0 -> 0.2")});
    expectTilesMatch(*cv, *grid);
}

// Refuses drops over section 0 and accepts them elsewhere, also when there is no destination. It
// only logs the drop and leaves the model as it is.
class Dropper : public CollectionViewDropDelegate {
public:
    QStringList log;
    CollectionViewDropProposal dropSessionDidUpdate(CollectionView &, const DragSession &, const std::optional<IndexPath> &d) override
    {
        if (d && d->section == 0)
            return {CollectionViewDropProposal::Operation::cancel, CollectionViewDropProposal::Intent::unspecified};
        return {CollectionViewDropProposal::Operation::move, CollectionViewDropProposal::Intent::insertAtDestinationIndexPath};
    }
    void performDrop(CollectionView &, const CollectionViewDropCoordinator &c) override
    {
        // Both paths are read without a check, which relies on a drag that started in this view
        // and ends over an item.
        log << QStringLiteral("drop %1 from %2.%3 at %4.%5")
                   .arg(c.items.at(0).dragItem.text)
                   .arg(c.items.at(0).sourceIndexPath->section)
                   .arg(c.items.at(0).sourceIndexPath->row)
                   .arg(c.destinationIndexPath->section)
                   .arg(c.destinationIndexPath->row);
    }
};

TEST(CollectionViewDrag, ADropDelegateDecidesAndPerformsTheDrop)
{
    auto grid = makeGridModel({rows(QStringLiteral("a"), 2), rows(QStringLiteral("b"), 3)});
    auto dropper = std::make_shared<Dropper>();
    auto cv = makeGrid(grid, std::make_unique<CollectionViewListLayout>());
    cv->setDropDelegate(dropper);
    cv->reloadData();
    ASSERT_TRUE(cv->beginDrag({1, 0}));
    cv->dragTo(frameOf(*cv, {0, 1}).center());
    // The cancel proposal makes endDrag return false without calling performDrop: the log later
    // holds only the second drag.
    EXPECT_FALSE(cv->endDrag());
    ASSERT_TRUE(cv->beginDrag({1, 0}));
    cv->dragTo(frameOf(*cv, {1, 2}).center());
    EXPECT_TRUE(cv->endDrag());
    EXPECT_EQ(dropper->log, QStringList{QStringLiteral("drop b0 from 1.0 at 1.2")});
    // With a drop delegate in place the drop is its business, and the data source gets no
    // moveItemAt call.
    EXPECT_TRUE(grid->log.isEmpty());
}

}  // namespace

#include "CollectionViewTests.moc"
