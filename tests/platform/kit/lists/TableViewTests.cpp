/*
 * Exercises the table view from end to end: cell reuse, batch updates, row sizing, scrolling,
 * selection and keys, swipe actions and drag reordering. A typical test changes the model first,
 * then tells the table, and finally compares the cells on screen with the model. Input is sent as
 * synthetic events to the content container or the scroll area around it, and what the delegate
 * heard is read from the model's log. Animations run on a virtual clock that has to exist before
 * the action that starts them. The nib registry, the kept cells and the build counters are shared
 * by the whole process, so tests unregister their nibs and compare counter differences or reset
 * the counter first.
 */
#include "ListTestSupport.h"

#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/lists/RowFade.h"
#include "platform/kit/views/ThinScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

using namespace kit;
using namespace kitlists;

namespace {

class OtherCell : public TableViewCell {
    Q_OBJECT
};

class NibTextCell : public TextCell {
    Q_OBJECT
public:
    // Records that the table's nib path woke the cell; building the object alone leaves the flag
    // false.
    void awakeFromNib() override { awoken = true; }
    bool awoken = false;
};

QStringList visibleTexts(TableView &tv)
{
    QStringList texts;
    // Needs each visible cell to be a TextCell. The tests read the first and last entries as the
    // top and bottom rows, so the list is expected in screen order.
    for (TableViewCell *c : tv.visibleCells())
        texts << static_cast<TextCell *>(c)->text;
    return texts;
}

// ---------------------------------------------------------------- registration and reuse

TEST(TableViewReuse, DequeuedCellsAreOfTheRegisteredClassAndResetBeforeReuse)
{
    auto model = makeModel({rows(QStringLiteral("r"), 100)});
    auto tv = makeTable(model);
    const auto first = tv->visibleCells();
    ASSERT_EQ(first.size(), 10u);  // 440 / 44
    for (TableViewCell *c : first)
        EXPECT_NE(dynamic_cast<TextCell *>(c), nullptr);
    // Kept as bare addresses, to recognise the same cell objects when they turn up for other rows.
    const std::set<TableViewCell *> before(first.begin(), first.end());

    // Jumps twenty rows with ten on screen, so no row is shared between the two views and a cell
    // seen again must have changed rows.
    tv->setContentOffset(QPointF(0, 44 * 20));
    EXPECT_EQ(visibleTexts(*tv).first(), QStringLiteral("r20"));
    int reused = 0;
    for (TableViewCell *c : tv->visibleCells()) {
        auto *cell = static_cast<TextCell *>(c);
        if (before.count(c)) {
            ++reused;
            // A cell met again now shows another row, so it must have been through
            // prepareForReuse() at least once.
            EXPECT_GE(cell->reuseCount, 1);
        }
        EXPECT_EQ(c->reuseIdentifier(), QStringLiteral("TextCell"));
    }
    EXPECT_GT(reused, 0);
    EXPECT_EQ(model->staleCellsHandedOut, 0);
    expectCellsMatch(*tv, *model);
}

// A reload of the rows on screen gives each its own cell again (nothing to lay out anew); a
// reload to fewer rows leaves no cell of the others showing.
TEST(TableViewReuse, AReloadGivesEachShownRowItsCellAgainAndHidesTheCellsLeftOver)
{
    auto model = makeModel({rows(QStringLiteral("r"), 100)});
    auto tv = makeTable(model);
    // Remembers the cell of each index path, so the reload is checked row by row and not just for
    // using the same set of cells.
    std::map<IndexPath, TableViewCell *> before;
    for (int r = 0; r < 10; ++r)
        before[IndexPath::forRow(r, 0)] = tv->cellForRow(IndexPath::forRow(r, 0));
    tv->reloadData();
    for (const auto &[path, cell] : before)
        EXPECT_EQ(tv->cellForRow(path), cell) << path.row;
    expectCellsMatch(*tv, *model);

    model->sections = {rows(QStringLiteral("r"), 3)};
    tv->reloadData();
    EXPECT_EQ(visibleTexts(*tv), (QStringList{QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2")}));
    int shown = 0;
    // Searches the container's children instead of visibleCells(), because a leftover cell the
    // table has forgotten but not hidden would appear only here.
    for (TableViewCell *c : tv->contentContainer()->findChildren<TableViewCell *>())
        shown += c->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 3);
}

TEST(TableViewReuse, NibRegistrationBuildsTheNibAndWakesIt)
{
    // The registry is shared by the process, so the builder is removed again at the end of the
    // test.
    NibRegistry::shared().registerNib(QStringLiteral("NibTextCell"), [] { return new NibTextCell; });
    auto model = makeModel({rows(QStringLiteral("n"), 3)});
    TableView tv;
    tv.registerNib(Nib::named(QStringLiteral("NibTextCell")), QStringLiteral("TextCell"));
    tv.setDataSource(model);
    tv.resize(320, 200);
    tv.show();
    tv.reloadData();
    // Three rows of 44 take 132 of the 200 points, so all of them are on screen and each gets
    // checked.
    ASSERT_EQ(tv.visibleCells().size(), 3u);
    for (TableViewCell *c : tv.visibleCells()) {
        auto *cell = dynamic_cast<NibTextCell *>(c);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->awoken);
    }
    NibRegistry::shared().unregister(QStringLiteral("NibTextCell"));
}

// Counts the cells ever built. The count is never set back, so tests note it beforehand and
// compare differences.
class KeptTextCell : public TextCell {
    Q_OBJECT
public:
    KeptTextCell() { ++built; }
    static inline int built = 0;
};

// Builds a table inside a given window whose cells come from the KeptTextCell nib, which the
// caller must have registered. The identifier is still "TextCell", since that is the one the model
// asks for.
std::unique_ptr<TableView> nibTable(const std::shared_ptr<Model> &model, QWidget *window)
{
    auto tv = std::make_unique<TableView>(TableView::Style::plain, window);
    tv->registerNib(Nib::named(QStringLiteral("KeptTextCell")), QStringLiteral("TextCell"));
    tv->setDataSource(model);
    tv->setDelegate(model);
    tv->resize(320, 200);
    tv->show();
    tv->reloadData();
    return tv;
}

// Follows three cells through three tables. The first table goes and its cells are kept, the
// second takes those same cells without building any, and after the nib is registered anew the
// third must build its own.
TEST(TableViewReuse, ATableThatGoesLeavesItsNibCellsToTheNextTableOfThatNib)
{
    NibRegistry::shared().registerNib(QStringLiteral("KeptTextCell"), [] { return new KeptTextCell; });
    const QString kind = Nib::named(QStringLiteral("KeptTextCell")).kind();
    QWidget firstWindow, secondWindow;
    firstWindow.show();
    secondWindow.show();

    auto model = makeModel({rows(QStringLiteral("a"), 3)});
    auto first = nibTable(model, &firstWindow);
    // Leaves one cell selected, so the later check that the second table's cells are unselected
    // tests a real reset.
    first->selectRow(IndexPath{0, 1}, false, TableView::ScrollPosition::none);
    std::set<TableViewCell *> made;
    // These pointers turn null when a cell is destroyed, which tells a kept cell from a deleted
    // one without touching freed memory.
    std::vector<QPointer<TableViewCell>> guards;
    for (TableViewCell *c : first->visibleCells()) {
        made.insert(c);
        guards.emplace_back(c);
    }
    ASSERT_EQ(made.size(), 3u);
    const int builtBefore = KeptTextCell::built;

    // The focused row leaves as if destroyed: the focus goes nowhere, not on to the next control.
    QLineEdit after(&firstWindow);
    // Gives the window another control that could take the focus; without it, finding no focus
    // afterwards would prove little.
    after.show();
    TableViewCell *focusedRow = first->visibleCells().front();
    focusedRow->setFocusPolicy(Qt::StrongFocus);
    firstWindow.activateWindow();
    // The application reports a focus widget only within its active window, so this has to come
    // before the focus check.
    QApplication::setActiveWindow(&firstWindow);
    focusedRow->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focusedRow);
    // Destroys the table while one of its rows holds the focus.
    first.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // Undoes the policy set above, as this same cell object is about to serve the second table.
    focusedRow->setFocusPolicy(Qt::NoFocus);

    // Kept, out of every window: nothing shows them, focuses them or reads them out.
    EXPECT_EQ(ReuseQueue::keptCount(kind), 3);
    for (const auto &c : guards) {
        // The cells outlived their table, so these pointers are still set; this must be checked
        // before each is used.
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->isVisible());
        EXPECT_NE(c->window(), &firstWindow);
        EXPECT_EQ(c->tableView(), nullptr);
    }

    // Uses other texts than the first table, so a kept cell still showing its old row would fail
    // the comparison.
    model->sections = {rows(QStringLiteral("b"), 3)};
    auto second = nibTable(model, &secondWindow);
    // An unchanged build count and an empty store together show that the three cells were handed
    // over, not built again.
    EXPECT_EQ(KeptTextCell::built, builtBefore);
    EXPECT_EQ(ReuseQueue::keptCount(kind), 0);
    for (TableViewCell *c : second->visibleCells()) {
        EXPECT_TRUE(made.count(c));
        EXPECT_EQ(c->tableView(), second.get());
        EXPECT_EQ(c->window(), &secondWindow);
        EXPECT_TRUE(c->isVisible());
        EXPECT_FALSE(c->isSelected());
        EXPECT_GE(static_cast<TextCell *>(c)->reuseCount, 1);
    }
    expectCellsMatch(*second, *model);
    // Lets the second table go before the nib changes, so the cells of the old builder are out of
    // use when the third table asks for some.
    second.reset();

    // A nib registered anew may build something else: cells of the old builder are not handed out.
    NibRegistry::shared().unregister(QStringLiteral("KeptTextCell"));
    NibRegistry::shared().registerNib(QStringLiteral("KeptTextCell"), [] { return new KeptTextCell; });
    auto third = nibTable(model, &secondWindow);
    for (TableViewCell *c : third->visibleCells())
        EXPECT_FALSE(made.count(c));
    // The second table built none and the third built three, hence three more than at the start.
    EXPECT_EQ(KeptTextCell::built, builtBefore + 3);
    third.reset();
    NibRegistry::shared().unregister(QStringLiteral("KeptTextCell"));
}

// Spare cells built ahead wait out of every window, a few per call, and the next table of their
// nib shows them without building any.
TEST(TableViewReuse, SpareCellsBuiltAheadAreWhatTheFirstTableShows)
{
    NibRegistry::shared().registerNib(QStringLiteral("KeptTextCell"), [] { return new KeptTextCell; });
    const Nib nib = Nib::named(QStringLiteral("KeptTextCell"));
    const int builtBefore = KeptTextCell::built;
    // Arguments are the nib, the number wanted and the most to build in one call; the result is
    // the number built. Wanting 3 at 2 a call gives 2, then 1, then 0.
    EXPECT_EQ(TableView::keepSpareCells(nib, 3, 2), 2);
    EXPECT_EQ(TableView::keepSpareCells(nib, 3, 2), 1);
    EXPECT_EQ(TableView::keepSpareCells(nib, 3, 2), 0);
    EXPECT_EQ(ReuseQueue::keptCount(nib.kind()), 3);
    EXPECT_EQ(KeptTextCell::built, builtBefore + 3);
    // No more than the kept views of one kind.
    EXPECT_EQ(TableView::keepSpareCells(nib, ReuseQueue::keptLimit + 5, 1000), ReuseQueue::keptLimit - 3);
    // Three were already kept, so filling up to the limit built keptLimit - 3 more, however many
    // were asked for.
    EXPECT_EQ(ReuseQueue::keptCount(nib.kind()), ReuseQueue::keptLimit);
    // Looks through every widget of the application, since spare cells belong to no table that
    // could list them.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *cell = dynamic_cast<KeptTextCell *>(w))
            EXPECT_FALSE(cell->isVisible());

    QWidget window;
    window.show();
    auto model = makeModel({rows(QStringLiteral("a"), 3)});
    const int builtAhead = KeptTextCell::built;
    auto table = nibTable(model, &window);
    EXPECT_EQ(KeptTextCell::built, builtAhead);
    // The table took three cells out of a full store and put none back.
    EXPECT_EQ(ReuseQueue::keptCount(nib.kind()), ReuseQueue::keptLimit - 3);
    for (TableViewCell *c : table->visibleCells()) {
        EXPECT_EQ(c->window(), &window);
        EXPECT_TRUE(c->isVisible());
    }
    expectCellsMatch(*table, *model);
    table.reset();
    NibRegistry::shared().unregister(QStringLiteral("KeptTextCell"));
}

// The opposite of the nib case: cells made from a registered class are destroyed with their table,
// not kept for another one.
TEST(TableViewReuse, CellsOfARegisteredClassGoWithTheirTable)
{
    auto model = makeModel({rows(QStringLiteral("r"), 3)});
    auto tv = makeTable(model);
    std::vector<QPointer<TableViewCell>> cells;
    for (TableViewCell *c : tv->visibleCells())
        cells.emplace_back(c);
    ASSERT_EQ(cells.size(), 3u);
    tv.reset();
    for (const auto &c : cells)
        EXPECT_TRUE(c.isNull());
}

TEST(TableViewReuse, UnregisteredIdentifier)
{
    TableView tv;
    // The form without an index path answers null for an unknown identifier; the form with one,
    // below, stops the program.
    EXPECT_EQ(tv.dequeueReusableCell(QStringLiteral("Nope")), nullptr);
    EXPECT_EQ(tv.dequeueReusableHeaderFooterView(QStringLiteral("Nope")), nullptr);
    // A death test runs its statement in a child process, so this process and its table carry on
    // afterwards.
    EXPECT_DEATH(tv.dequeueReusableCell(QStringLiteral("Nope"), IndexPath{0, 3}),
                 "Unable to dequeue a cell with identifier \"Nope\" for row 3 of section 0");
}

TEST(TableViewReuse, ANibOrClassThatIsNoCellStopsTheProgramWhenFirstUsed)
{
    NibRegistry::shared().registerNib(QStringLiteral("PlainView"), [] { return new View; });
    TableView tv;
    tv.registerNib(Nib::named(QStringLiteral("PlainView")), QStringLiteral("A"));
    // Registering the wrong kind of view is accepted without complaint; the stop comes at the
    // first dequeue, when the nib is built and its result looked at.
    EXPECT_DEATH(tv.dequeueReusableCell(QStringLiteral("A")), "does not hold a table view cell");
    tv.registerNib(Nib::named(QStringLiteral("Missing")), QStringLiteral("B"));
    EXPECT_DEATH(tv.dequeueReusableCell(QStringLiteral("B")), "Could not load nib named \"Missing\"");
    NibRegistry::shared().unregister(QStringLiteral("PlainView"));
}

TEST(TableViewReuse, TenThousandRowsKeepOnlyVisibleCellsAndASmallPool)
{
    auto model = makeModel({rows(QStringLiteral("row"), 10000)});
    auto tv = makeTable(model, 600);
    const double page = tv->viewportSize().height();
    // Cycles through three step sizes. With a 600-point page the 40 steps add up to 14 × 600 + 13
    // × 300 + 13 × 44 = 12872 points, far from the end of 440000.
    for (int i = 0; i < 40; ++i) {
        // Pages, half pages and a few single rows.
        tv->setContentOffset(tv->contentOffset() + QPointF(0, i % 3 == 0 ? page : (i % 3 == 1 ? page / 2 : 44)));
        // Cells dropped from the pool may still await deletion; without this they would be counted
        // and the limit would seem broken.
        flushDeletes();
        const auto all = tv->contentContainer()->findChildren<TableViewCell *>();
        EXPECT_LE(int(all.size()), int(tv->visibleCells().size()) + TableView::reusePoolLimit);
    }
    tv->setContentOffset(QPointF(0, 44 * 9990));
    EXPECT_EQ(visibleTexts(*tv).last(), QStringLiteral("row9999"));
    expectCellsMatch(*tv, *model);
    EXPECT_EQ(model->staleCellsHandedOut, 0);
}

// ---------------------------------------------------------------- batch updates

struct BatchCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char *name;
    std::function<void(Model &, TableView &)> change;  // changes the model and tells the table
};

// The fixture holds nothing; it exists to carry the batch case as the test's parameter.
class TableViewBatch : public ::testing::TestWithParam<BatchCase> {};

// Runs one batch on sections a0 to a5 and b0 to b3. It then checks the completion, the opacity,
// the row counts and the texts, and that rows which stayed kept their cell objects.
TEST_P(TableViewBatch, RowsLandWhereTheModelSays)
{
    auto model = makeModel({rows(QStringLiteral("a"), 6), rows(QStringLiteral("b"), 4)});
    auto tv = makeTable(model, 600);
    // Keyed by text and not by place, since places are what the batch changes.
    std::map<QString, TableViewCell *> cellsBefore;
    for (TableViewCell *c : tv->visibleCells())
        cellsBefore[static_cast<TextCell *>(c)->text] = c;
    bool completed = false;
    {
        // The clock must be in place before the batch starts its fades, or they would not run on
        // it; the inner block limits it to the animation.
        dispatch::ScopedVirtualClock clock;
        // The batch reports completion only after its fades, so the flag is read after the clock
        // has moved.
        tv->performBatchUpdates([&] { GetParam().change(*model, *tv); }, [&](bool) { completed = true; });
        clock->advance(RowFade::duration);
    }
    EXPECT_TRUE(completed);
    for (TableViewCell *c : tv->visibleCells())
        EXPECT_DOUBLE_EQ(c->alpha(), 1.0);  // rows that came in have faded in
    ASSERT_EQ(tv->numberOfSections(), int(model->sections.size()));
    for (int s = 0; s < tv->numberOfSections(); ++s)
        EXPECT_EQ(tv->numberOfRowsInSection(s), int(model->sections[s].size()));
    expectCellsMatch(*tv, *model);
    // A row that stays keeps its cell.
    for (TableViewCell *c : tv->visibleCells()) {
        const QString text = static_cast<TextCell *>(c)->text;
        // A trailing star marks text written by a reload, which may bring another cell. The
        // count() test keeps the lookup below from adding empty entries for rows that are new.
        if (cellsBefore.count(text) && !text.endsWith(QLatin1Char('*')))
            EXPECT_EQ(cellsBefore[text], c) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableViewBatch,
    ::testing::Values(
        BatchCase{"InsertsDeletesAndAMove",
                  [](Model &m, TableView &tv) {
                      // Before: a0..a5 / b0..b3. Delete a1 and a3, insert x at 0, move a5 to the end of b.
                      m.sections[0] = QStringList{QStringLiteral("x"), QStringLiteral("a0"), QStringLiteral("a2"), QStringLiteral("a4")};
                      m.sections[1] << QStringLiteral("a5");
                      // Deletions and move sources use places before the batch; insertions and
                      // move targets use places after it. So a1 and a3 go by their old numbers, x
                      // is at the new 0, and a5 goes from the old 5 to the new 4, the end of b.
                      // Section a ends with 6 - 2 - 1 + 1 = 4 rows and b with 5.
                      tv.deleteRows({{0, 1}, {0, 3}});
                      tv.insertRows({{0, 0}});
                      tv.moveRow({0, 5}, {1, 4});
                  }},
        BatchCase{"MoveWithinASection",
                  [](Model &m, TableView &tv) {
                      // Gives a1, a2, a3, a4, a0, a5: the 4 is a0's place in the finished list,
                      // which is also what moveRow() takes.
                      m.sections[0].move(0, 4);
                      tv.moveRow({0, 0}, {0, 4});
                  }},
        BatchCase{"ReloadGivesANewFilling",
                  [](Model &m, TableView &tv) {
                      m.sections[0][2] = QStringLiteral("a2*");
                      tv.reloadRows({{0, 2}});
                  }},
        BatchCase{"SectionsInsertedAndDeleted",
                  [](Model &m, TableView &tv) {
                      m.sections.erase(m.sections.begin());
                      m.sections.push_back(QStringList{QStringLiteral("c0"), QStringLiteral("c1")});
                      // The old section 0 goes. The new one is named by its place afterwards: b
                      // has become section 0, so c is section 1.
                      tv.deleteSections({0});
                      tv.insertSections({1});
                  }},
        BatchCase{"SectionMoved",
                  [](Model &m, TableView &tv) {
                      std::swap(m.sections[0], m.sections[1]);
                      // Naming one of the two sections is enough; the other moves down by itself
                      // to make room.
                      tv.moveSection(1, 0);
                  }},
        BatchCase{"ReloadedSection",
                  [](Model &m, TableView &tv) {
                      // The section shrinks from four rows to one, so reloading a section also
                      // takes in a new row count without separate deletions.
                      m.sections[1] = QStringList{QStringLiteral("b*")};
                      tv.reloadSections({1});
                  }}),
    [](const ::testing::TestParamInfo<BatchCase> &info) { return std::string(info.param.name); });

TEST(TableViewBatchFailures, AMismatchedBatchStopsTheProgram)
{
    auto model = makeModel({rows(QStringLiteral("a"), 5)});
    auto tv = makeTable(model);
    // Adds two rows to the model while the next call announces one, so the table sees 5 + 1
    // against 7.
    model->sections[0] << QStringLiteral("extra") << QStringLiteral("another");
    EXPECT_DEATH(tv->insertRows({{0, 5}}), "Invalid update: invalid number of rows in section 0. The section has 7 rows after "
                                           "the update and had 5 before; 1 were inserted, 0 deleted, 0 moved in and 0 moved out");
    // The model still does not match here, yet the message is about the row, so a bad old place is
    // reported before the counts are compared.
    EXPECT_DEATH(tv->deleteRows({{0, 9}}), "attempt to delete row 9 from section 0, which has only 5 rows before the update");
    model->sections.push_back({});
    // Both the section count and the rows of section 0 now disagree; the section count is the one
    // reported.
    EXPECT_DEATH(tv->reloadRows({{0, 0}}), "invalid number of sections");
}

TEST(TableViewBatchFailures, InsertedRowsFadeInAndTheCompletionWaitsForThem)
{
    // Created before the table and the batch, so that the fade can be stopped half way.
    dispatch::ScopedVirtualClock clock;
    auto model = makeModel({rows(QStringLiteral("a"), 3)});
    auto tv = makeTable(model);
    bool completed = false;
    tv->performBatchUpdates(
        [&] {
            model->sections[0].insert(1, QStringLiteral("new"));
            tv->insertRows({{0, 1}}, TableView::RowAnimation::fade);
        },
        [&](bool) { completed = true; });
    EXPECT_DOUBLE_EQ(tv->cellForRow({0, 1})->alpha(), 0.0);
    // Row 2 was pushed down by the insertion; only rows that are new fade in.
    EXPECT_DOUBLE_EQ(tv->cellForRow({0, 2})->alpha(), 1.0);
    clock->advance(RowFade::duration / 2);
    EXPECT_FALSE(completed);
    EXPECT_GT(tv->cellForRow({0, 1})->alpha(), 0.0);
    clock->advance(RowFade::duration / 2);
    EXPECT_TRUE(completed);
    EXPECT_DOUBLE_EQ(tv->cellForRow({0, 1})->alpha(), 1.0);
    // Without animation nothing fades.
    model->sections[0].append(QStringLiteral("plain"));
    // The section held four rows after the first insertion, so the added one is row 4.
    tv->insertRows({{0, 4}}, TableView::RowAnimation::none);
    EXPECT_DOUBLE_EQ(tv->cellForRow({0, 4})->alpha(), 1.0);
}

// A row that goes while a control in it has the focus hands the focus to the row then in its
// place: it stays in the table, and does not travel with the cell when it shows another row.
TEST(TableViewBatchFailures, AFocusedRowThatGoesLeavesTheFocusOnTheRowInItsPlace)
{
    QWidget window;
    window.resize(320, 440);
    auto model = makeModel({rows(QStringLiteral("a"), 30)});
    auto tv = makeTable(model);
    // Giving a widget a new parent hides it, so the table has to be shown again.
    tv->setParent(&window);
    tv->show();
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    tv->layoutIfNeeded();
    // A control in the row takes the focus.
    auto focusIn = [](QWidget *row) {
        // The field is a child of the cell, so it travels along if the cell is reused; left alone,
        // the focus would then end up on an unrelated row.
        auto *control = new QLineEdit(row);
        control->show();
        control->setFocus();
        return control;
    };
    QWidget *row = tv->cellForRow({0, 2});
    ASSERT_NE(row, nullptr);
    auto *control = focusIn(row);
    ASSERT_EQ(QApplication::focusWidget(), control);

    // Takes out a2, so a3 moves up into place 2 and should become the current row.
    model->sections[0].removeAt(2);
    tv->deleteRows({{0, 2}}, TableView::RowAnimation::none);
    tv->layoutIfNeeded();
    QWidget *now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now == tv.get() || tv->isAncestorOf(now));
    // The focus must be inside the table, but not in the field that sat in the removed row.
    EXPECT_FALSE(now == control || control->isAncestorOf(now)) << "the focus went with the cell";
    // The row a screen reader is told is current is the one now in that place.
    EXPECT_EQ(AccessibleView::currentItem(tv.get()), tv->cellForRow({0, 2}));
    EXPECT_EQ(static_cast<TextCell *>(tv->cellForRow({0, 2}))->text, QStringLiteral("a3"));

    // Moved out of view (a ticked task going to the done ones), it does the same.
    tv->scrollToRow({0, 0}, TableView::ScrollPosition::top, false);
    tv->layoutIfNeeded();
    QWidget *moving = tv->cellForRow({0, 4});
    ASSERT_NE(moving, nullptr);
    auto *movingControl = focusIn(moving);
    ASSERT_EQ(QApplication::focusWidget(), movingControl);
    // 29 rows remain after the first deletion, so 28 is the last place, far below the ten rows on
    // screen.
    model->sections[0].move(4, 28);
    tv->moveRow({0, 4}, {0, 28});
    tv->layoutIfNeeded();
    ASSERT_EQ(tv->cellForRow({0, 28}), nullptr) << "the moved row is out of view";
    EXPECT_EQ(AccessibleView::currentItem(tv.get()), tv->cellForRow({0, 4}));
    now = QApplication::focusWidget();
    EXPECT_TRUE(now && (now == tv.get() || tv->isAncestorOf(now)));
    EXPECT_FALSE(now == movingControl || movingControl->isAncestorOf(now)) << "the focus went with the cell";

    // The last row going leaves it on the row before.
    tv->focusRow({0, 28});
    QWidget *last = tv->cellForRow({0, 28});
    // Focusing a row need not have given it a cell at once, so the row is scrolled into view
    // before a field is put in it.
    if (!last) {
        tv->scrollToRow({0, 28}, TableView::ScrollPosition::bottom, false);
        tv->layoutIfNeeded();
        last = tv->cellForRow({0, 28});
    }
    ASSERT_NE(last, nullptr);
    auto *lastControl = focusIn(last);
    ASSERT_EQ(QApplication::focusWidget(), lastControl);
    model->sections[0].removeAt(28);
    tv->deleteRows({{0, 28}}, TableView::RowAnimation::none);
    tv->layoutIfNeeded();
    // With place 28 gone there is no row to take over there, so the current row falls back to 27,
    // the new last one.
    EXPECT_EQ(AccessibleView::currentItem(tv.get()), tv->cellForRow({0, 27}));
    now = QApplication::focusWidget();
    EXPECT_TRUE(now && (now == tv.get() || tv->isAncestorOf(now)));
    tv->setParent(nullptr);
    // Clears the application's active window, so that later tests do not start with this one still
    // set.
    QApplication::setActiveWindow(nullptr);
}

TEST(TableViewBatchFailures, BeginAndEndNestAndLandOnce)
{
    auto model = makeModel({rows(QStringLiteral("a"), 3)});
    auto tv = makeTable(model);
    tv->beginUpdates();
    model->sections[0].removeAt(0);
    tv->deleteRows({{0, 0}});
    tv->beginUpdates();
    model->sections[0] << QStringLiteral("z");
    // Place 2 counts after the outer deletion: a1, a2, z. Nested calls therefore describe one
    // joint result, not a result each.
    tv->insertRows({{0, 2}});
    tv->endUpdates();
    EXPECT_EQ(tv->numberOfRowsInSection(0), 3);  // nothing landed yet
    tv->endUpdates();
    expectCellsMatch(*tv, *model);
    EXPECT_EQ(visibleTexts(*tv), (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("z")}));
    tv->reloadData();  // right after a batch
    expectCellsMatch(*tv, *model);
}

// ---------------------------------------------------------------- self-sizing, headers, scrolling

class SizedCell : public TextCell {
    Q_OBJECT
public:
    // Height depends on the text, so a row is measured correctly only after it has been filled:
    // "a" gives 30, "abcd" 60 and "ab" 40.
    double fittingHeight(double) override { return 20.0 + 10.0 * text.size(); }
};

TEST(TableViewSizing, RowsTakeTheirCellsHeightOnceShownAndFixedHeightsWin)
{
    auto model = makeModel({QStringList{QStringLiteral("a"), QStringLiteral("abcd"), QStringLiteral("ab")}});
    TableView tv;
    tv.registerClass<SizedCell>(QStringLiteral("TextCell"));
    tv.setDataSource(model);
    tv.setDelegate(model);
    tv.resize(320, 400);
    tv.show();
    tv.reloadData();
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 0}).height(), 30);
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 1}).height(), 60);
    // The third row starts below 30 + 60 = 90, and its own 40 brings the content to 130.
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 2}).top(), 90);
    EXPECT_DOUBLE_EQ(tv.contentSize().height(), 130);
    expectCellsMatch(tv, *model);

    // A height from the delegate overrides the cell's own, so three rows come to 150 whatever
    // their texts.
    model->height = [](const IndexPath &) { return 50.0; };
    tv.reloadData();
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 1}).height(), 50);
    EXPECT_DOUBLE_EQ(tv.contentSize().height(), 150);
}

// Rows more than twice their estimate, counting the cells built.
class TallCell : public TextCell {
    Q_OBJECT
public:
    explicit TallCell(QWidget *parent = nullptr) : TextCell(parent) { ++built; }
    double fittingHeight(double) override { return 100.0; }
    static inline int built = 0;
};

TEST(TableViewSizing, RowsPushedBelowTheBottomByTallerRowsAboveGetNoCell)
{
    // The counter is shared by all tables, so it is set back before the table under test is made.
    TallCell::built = 0;
    auto model = makeModel({rows(QStringLiteral("row"), 100)});
    auto tv = makeTable<TallCell>(model, 400);
    // By the estimate, nine rows would fit; measured, four do.
    EXPECT_EQ(visibleTexts(*tv), (QStringList{QStringLiteral("row0"), QStringLiteral("row1"), QStringLiteral("row2"),
                                              QStringLiteral("row3")}));
    // An exact count shows that each row is measured before the next gets a cell; filling by the
    // estimate first would build nine.
    EXPECT_EQ(TallCell::built, 4);
    expectCellsMatch(*tv, *model);
    // The view now spans 250 to 650, which cuts through row 2 (200 to 300) and row 6 (600 to 700).
    tv->setContentOffset(QPointF(0, 250));
    EXPECT_EQ(visibleTexts(*tv).first(), QStringLiteral("row2"));
    EXPECT_EQ(visibleTexts(*tv).last(), QStringLiteral("row6"));
    expectCellsMatch(*tv, *model);
}

// A row whose text wraps: ten points a character, twenty points a line.
class WrappingCell : public TextCell {
    Q_OBJECT
public:
    // Fifty characters need 500 points: one line of 20 at width 500, two lines and 40 at width
    // 250. The lower bound of 1 keeps an unset width from dividing by zero.
    double fittingHeight(double width) override { return 20.0 * std::ceil(10.0 * text.size() / std::max(width, 1.0)); }
};

// A reused cell is configured and measured in one go, with no event loop pass between: the
// layouts around a line that comes back must not answer with the size they had without it.
TEST(TableViewSizing, AReconfiguredCellIsMeasuredWithWhatItNowShows)
{
    TableViewCell cell;
    // Nests one layout inside another, because a stale size can sit in the inner one as well as in
    // the outer.
    auto *outer = new QVBoxLayout(cell.contentView());
    outer->addWidget(new QLabel(QStringLiteral("Title")));
    auto *container = new QWidget;
    auto *inner = new QVBoxLayout(container);
    inner->setContentsMargins(0, 0, 0, 0);
    auto *subtitle = new QLabel(QStringLiteral("Subtitle"));
    inner->addWidget(subtitle);
    outer->addWidget(container);
    // Hidden before the first measurement, so that both layouts remember a size without this line.
    subtitle->hide();
    cell.resize(300, 44);
    // Measured while out of sight, as a cell waiting in the reuse pool is.
    const double without = cell.fittingHeight(300);

    subtitle->show();
    // Layouts remember their size hints and normally hear of a change through a posted event,
    // which has not run here; without this call the old height could come back.
    cell.invalidateLayoutCaches();
    EXPECT_GE(cell.fittingHeight(300), without + subtitle->sizeHint().height());
}

// A bare view as the table's footer hides the empty rows' lines and adds no height.
TEST(TableViewSizing, ABareFooterViewAddsNoHeight)
{
    auto model = makeModel({QStringList{QStringLiteral("a"), QStringLiteral("b")}});
    TableView tv;
    tv.registerClass<TextCell>(QStringLiteral("TextCell"));
    tv.setDataSource(model);
    tv.setDelegate(model);
    tv.resize(300, 400);
    tv.show();
    tv.reloadData();
    // Taken before the footer is set, as the height to compare with. The name hides the rows()
    // helper for the rest of the test.
    const double rows = tv.contentSize().height();
    tv.setTableFooterView(new View);
    tv.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(tv.contentSize().height(), rows);
    EXPECT_EQ(tv.maximumContentOffset(), tv.contentOffset()) << "nothing to scroll";
}

TEST(TableViewSizing, AnotherWidthMeasuresTheSelfSizedRowsAgainButNotTheFixedOnes)
{
    auto model = makeModel({QStringList{QStringLiteral("a").repeated(50), QStringLiteral("b").repeated(50)}});
    // Row 1 is fixed at 33 and row 0 sizes itself, so one change of width shows both behaviours
    // side by side.
    model->height = [](const IndexPath &p) { return p.row == 1 ? 33.0 : TableView::automaticDimension; };
    TableView tv;
    tv.registerClass<WrappingCell>(QStringLiteral("TextCell"));
    tv.setDataSource(model);
    tv.setDelegate(model);
    tv.resize(500, 400);
    tv.show();
    tv.reloadData();
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 0}).height(), 20);
    tv.resize(250, 400);
    tv.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 0}).height(), 40) << "the text wraps onto a second line";
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 1}).height(), 33);
}

class Header : public TableViewHeaderFooterView {
    Q_OBJECT
public:
    double fittingHeight(double) override { return 30; }
    // Stays -1 until the model fills the header in, so a header that was never filled cannot match
    // a real section.
    int section = -1;
};

// Adds headers to the model for every section but 1. The table must have a Header class registered
// under "Header", because the dequeued view is cast without a check.
class HeaderModel : public Model {
public:
    View *viewForHeaderInSection(TableView &tv, int section) override
    {
        // Null means no header at all: the section takes up no header height and headerView() has
        // nothing to return for it.
        if (section == 1)
            return nullptr;
        auto *h = static_cast<Header *>(tv.dequeueReusableHeaderFooterView(QStringLiteral("Header")));
        h->section = section;
        return h;
    }
};

TEST(TableViewSizing, HeadersTakeTheirPlaceAboveTheirRows)
{
    auto model = std::make_shared<HeaderModel>();
    model->sections = {rows(QStringLiteral("a"), 2), rows(QStringLiteral("b"), 2), rows(QStringLiteral("c"), 2)};
    TableView tv;
    tv.registerClass<TextCell>(QStringLiteral("TextCell"));
    tv.registerHeaderFooterClass(ViewClass::of<Header>(), QStringLiteral("Header"));
    tv.setDataSource(model);
    tv.setDelegate(model);
    tv.resize(320, 600);
    tv.show();
    tv.reloadData();
    EXPECT_DOUBLE_EQ(tv.rectForRow({0, 0}).top(), 30);
    EXPECT_DOUBLE_EQ(tv.rectForHeaderInSection(1).height(), 0);
    // One header of 30 and two rows of 44; section 1 has no header, so its first row follows
    // directly at 118.
    EXPECT_DOUBLE_EQ(tv.rectForRow({1, 0}).top(), 30 + 88);
    // Two more rows bring the header of section 2 to 206, and its own 30 put the first row at 236.
    EXPECT_DOUBLE_EQ(tv.rectForRow({2, 0}).top(), 30 + 88 + 88 + 30);
    auto *h2 = dynamic_cast<Header *>(tv.headerView(2));
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(h2->section, 2);
    EXPECT_EQ(tv.headerView(1), nullptr);
    // Nothing has been scrolled, so the view's frame can be compared directly with a content
    // position.
    EXPECT_NEAR(h2->frame().top(), 30 + 88 + 88, 0.5);
}

// Headers do not float over the rows: a section's first row scrolled to the top keeps its
// header in view above it; a later row goes to the top edge itself.
TEST(TableViewSizing, AFirstRowScrolledToTheTopKeepsItsHeaderInView)
{
    auto model = std::make_shared<HeaderModel>();
    // The last section is long enough to scroll to its top: its header starts at 30 + 880 + 88 =
    // 998 and the content ends at 1908, so the largest offset of 1608 is beyond both targets in
    // that section.
    model->sections = {rows(QStringLiteral("a"), 20), rows(QStringLiteral("b"), 2), rows(QStringLiteral("c"), 20)};
    TableView tv;
    tv.registerClass<TextCell>(QStringLiteral("TextCell"));
    tv.registerHeaderFooterClass(ViewClass::of<Header>(), QStringLiteral("Header"));
    tv.setDataSource(model);
    tv.setDelegate(model);
    tv.resize(320, 300);
    tv.show();
    tv.reloadData();
    tv.scrollToRow({2, 0}, TableView::ScrollPosition::top, false);
    // Stops at the header's top, 998, and not at the row's own, 1028.
    EXPECT_DOUBLE_EQ(tv.contentOffset().y(), tv.rectForHeaderInSection(2).top());
    tv.scrollToRow({2, 3}, TableView::ScrollPosition::top, false);
    EXPECT_DOUBLE_EQ(tv.contentOffset().y(), tv.rectForRow({2, 3}).top());
    // A section without a header: the row itself at the top.
    tv.scrollToRow({1, 0}, TableView::ScrollPosition::top, false);
    EXPECT_DOUBLE_EQ(tv.contentOffset().y(), tv.rectForRow({1, 0}).top());
}

// The kit's scroll bar: thin, and without arrow buttons the thumb runs from the very top to the
// very bottom of the track.
TEST(TableViewScrolling, TheScrollBarIsThinWithoutArrowButtons)
{
    auto model = makeModel({rows(QStringLiteral("r"), 100)});
    auto tv = makeTable(model);
    // The scroll area shows a needed bar on its next turn, so the event loop has to run before
    // visibility is checked.
    QCoreApplication::processEvents();
    ThinScrollBar *bar = nullptr;
    for (auto *b : tv->findChildren<ThinScrollBar *>())
        if (b->orientation() == Qt::Vertical)
            bar = b;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), ThinScrollBar::thickness);
    EXPECT_EQ(bar->thumbRect().top(), 0);
    tv->scrollToRow({0, 99}, TableView::ScrollPosition::bottom, false);
    QCoreApplication::processEvents();
    // The bottom edge of an integer rectangle is its last row of pixels, hence one less than the
    // height.
    EXPECT_EQ(bar->thumbRect().bottom(), bar->height() - 1);
    EXPECT_GE(bar->thumbRect().height(), 32);
    // A click below the thumb pages down by the visible height.
    tv->scrollToRow({0, 0}, TableView::ScrollPosition::top, false);
    QCoreApplication::processEvents();
    const int before = bar->value();
    // With the list at its top the thumb is at the top too, so a point four pixels above the bar's
    // lower end is in the free track below it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_EQ(bar->value(), before + bar->pageStep());
    // Every bar has the one style: a style of its own per bar costs as much as a task row.
    auto other = makeTable(model);
    for (auto *b : other->findChildren<ThinScrollBar *>())
        EXPECT_EQ(b->style(), bar->style());
}

// Rows half as tall again as their estimate.
class TallerCell : public TextCell {
    Q_OBJECT
public:
    explicit TallerCell(QWidget *parent = nullptr) : TextCell(parent) {}
    double fittingHeight(double) override { return 66.0; }
};

// The scroll bar dragged to its end shows the last row, though the rows measured on the way are
// taller than the estimate the bar's range was made from.
TEST(TableViewScrolling, TheScrollBarDraggedToItsEndShowsTheLastRow)
{
    auto model = makeModel({rows(QStringLiteral("row"), 5000)});
    auto tv = makeTable<TallerCell>(model, 400);
    QCoreApplication::processEvents();
    ThinScrollBar *bar = nullptr;
    for (auto *b : tv->findChildren<ThinScrollBar *>())
        if (b->orientation() == Qt::Vertical)
            bar = b;
    ASSERT_NE(bar, nullptr);
    // One step jumps straight to the end; three steps stop on the way, so other rows get measured
    // and the range changes during the drag.
    for (const int steps : {1, 3}) {
        SCOPED_TRACE(steps);
        // Marks the bar as held, so the positions that follow count as a drag by the user until it
        // is let go.
        bar->setSliderDown(true);
        for (int i = 1; i <= steps; ++i)
            bar->setSliderPosition(bar->maximum() * i / steps);
        bar->setSliderDown(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(visibleTexts(*tv).last(), QStringLiteral("row4999"));
        // Read after the drag has settled, since measuring rows at 66 instead of 44 moves
        // everything below them.
        const QRectF last = tv->rectForRow({0, 4999});
        EXPECT_NEAR(last.bottom(), tv->contentOffset().y() + 400, 0.5);
        EXPECT_EQ(bar->value(), bar->maximum());
        expectCellsMatch(*tv, *model);
        // Back to the start for the next pass, which begins with the heights measured in this one.
        tv->scrollToTop(false);
    }
}

TEST(TableViewScrolling, ScrollToRowAndTopAndTheScrollDelegate)
{
    dispatch::ScopedVirtualClock clock;
    auto model = makeModel({rows(QStringLiteral("r"), 100)});
    auto tv = makeTable(model);
    tv->setContentInset({6, 0, 24, 0});
    // With a top inset of 6 the list rests at -6, so the first row starts 6 points below the edge.
    EXPECT_DOUBLE_EQ(tv->contentOffset().y(), -6);
    // Setting the inset may itself be logged as scrolling, so the log is emptied before the calls
    // under test.
    model->log.clear();

    tv->scrollToRow({0, 50}, TableView::ScrollPosition::top, false);
    EXPECT_DOUBLE_EQ(tv->contentOffset().y(), 50 * 44 - 6);
    // A jump without animation is reported once, with its final offset: 50 × 44 - 6 = 2194.
    EXPECT_EQ(model->log, QStringList{QStringLiteral("didScroll 2194")});
    EXPECT_EQ(visibleTexts(*tv).first(), QStringLiteral("r49"));  // the inset shows part of the row above
    tv->scrollToRow({0, 99}, TableView::ScrollPosition::bottom, false);
    EXPECT_DOUBLE_EQ(tv->contentOffset().y(), tv->maximumContentOffset().y());

    model->log.clear();
    tv->scrollToTop(true);
    // Runs the animation to its end; the steps on the way log offsets too, so only the last entry
    // is compared.
    clock->advance(ScrollView::scrollAnimationDuration);
    EXPECT_DOUBLE_EQ(tv->contentOffset().y(), -6);
    EXPECT_EQ(model->log.last(), QStringLiteral("didScroll -6"));

    // The wheel is a user drag: it begins once, scrolls, and ends when the wheel rests.
    model->log.clear();
    // Carries both a pixel distance of 30 and an angle of 120. The offsets logged below, -6 + 30 =
    // 24 and then 54, show that the pixel distance is the one used.
    QWheelEvent wheel(QPointF(10, 10), tv->mapToGlobal(QPointF(10, 10)), QPoint(0, -30), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tv->contentContainer(), &wheel);
    QApplication::sendEvent(tv->contentContainer(), &wheel);
    EXPECT_EQ(model->log, (QStringList{QStringLiteral("willBeginDragging"), QStringLiteral("didScroll 24"), QStringLiteral("didScroll 54")}));
    // A wheel has no release to mark the end, so the drag ends once this much time passes without
    // another wheel event.
    clock->advance(ScrollView::wheelIdleInterval);
    EXPECT_EQ(model->log.last(), QStringLiteral("didEndDragging"));

    tv->setScrollEnabled(false);
    model->log.clear();
    QApplication::sendEvent(tv->contentContainer(), &wheel);
    EXPECT_TRUE(model->log.isEmpty());
}

// ---------------------------------------------------------------- selection and keys

void click(TableView &tv, const IndexPath &p)
{
    // Row rectangles are in content coordinates and events need container coordinates; without the
    // conversion a click would miss as soon as the list is scrolled. The row should be in view.
    const QPointF at = tv.toContainer(tv.rectForRow(p).center());
    QMouseEvent press(QEvent::MouseButtonPress, at, tv.contentContainer()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tv.contentContainer(), &press);
    // The button state of a release no longer includes the left button, while the event still
    // names it as its cause.
    QMouseEvent release(QEvent::MouseButtonRelease, at, tv.contentContainer()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tv.contentContainer(), &release);
}

void key(TableView &tv, int k)
{
    QWidget *target = tv.contentContainer()->parentWidget();  // the scroll area takes the keys
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST(TableViewSelection, ClicksSelectAndTellTheDelegate)
{
    auto model = makeModel({rows(QStringLiteral("r"), 5), rows(QStringLiteral("s"), 2)});
    auto tv = makeTable(model);
    click(*tv, {0, 1});
    click(*tv, {1, 0});
    // The first click finds nothing selected and logs one entry. The second reports the old row's
    // deselection before the new selection.
    EXPECT_EQ(model->log, (QStringList{QStringLiteral("select 0.1"), QStringLiteral("deselect 0.1"), QStringLiteral("select 1.0")}));
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{1, 0}));
    EXPECT_TRUE(tv->cellForRow({1, 0})->isSelected());
    EXPECT_FALSE(tv->cellForRow({0, 1})->isSelected());
    // The click gave the list the keyboard.
    QWidget *keyboard = tv->contentContainer()->parentWidget();
    // Asks the window and not the application, so the check does not depend on the window being
    // active.
    EXPECT_EQ(tv->window()->focusWidget(), keyboard);

    // With the keyboard elsewhere, programmatic selection says nothing; the selection follows its
    // row through a batch and goes with a reload.
    keyboard->clearFocus();
    model->log.clear();
    tv->selectRow(IndexPath{0, 4}, false, TableView::ScrollPosition::none);
    tv->deselectRow({0, 4}, false);
    tv->selectRow(IndexPath{0, 3}, false, TableView::ScrollPosition::none);
    EXPECT_TRUE(model->log.isEmpty());
    model->sections[0].removeAt(0);
    tv->deleteRows({{0, 0}});
    // Row 3 becomes row 2 when row 0 goes, and the selection moves along with it.
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 2}));
    tv->reloadData();
    EXPECT_FALSE(tv->indexPathForSelectedRow().has_value());
}

TEST(TableViewSelection, ArrowsReturnAndDelete)
{
    auto model = makeModel({rows(QStringLiteral("r"), 2), rows(QStringLiteral("s"), 2)});
    auto tv = makeTable(model);
    // The first Down highlights 0.0 and the second 0.1; the third goes on to 1.0.
    key(*tv, Qt::Key_Down);
    key(*tv, Qt::Key_Down);
    key(*tv, Qt::Key_Down);  // across the section boundary
    key(*tv, Qt::Key_Return);
    key(*tv, Qt::Key_Delete);  // rows are not editable
    model->editable = true;
    // Moves the highlight back to 0.1, so the delete that is logged can be told from the refused
    // one on 1.0.
    key(*tv, Qt::Key_Up);
    key(*tv, Qt::Key_Delete);
    // The arrows move the highlight without telling the delegate; Return acts as a click.
    EXPECT_EQ(model->log, (QStringList{QStringLiteral("select 1.0"), QStringLiteral("primary 1.0"), QStringLiteral("delete 0.1")}));
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 1}));
    // The model only logged the deletion, so row 0.1 is still there for Space to act on.
    key(*tv, Qt::Key_Space);
    EXPECT_EQ(model->log.mid(3), (QStringList{QStringLiteral("select 0.1"), QStringLiteral("primary 0.1")}));
}

void key(TableView &tv, int k, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(tv.contentContainer()->parentWidget(), &press);
}

// A field inside the table (as the home list holds its search field) that leaves Return, Space
// or Delete unused: the key went to the field, so the row the table remembers does nothing.
TEST(TableViewSelection, KeysThatAControlInsideLeftUnusedDoNotActOnTheHighlightedRow)
{
    auto model = makeModel({rows(QStringLiteral("r"), 3)});
    model->editable = true;
    auto tv = makeTable(model);
    auto *header = new View;
    header->resize(320, 40);
    auto *field = new QLineEdit(header);
    tv->setTableHeaderView(header);
    tv->layoutIfNeeded();
    // Gives the table a highlighted row first; without one the keys below would have nothing to
    // act on and the test would pass for the wrong reason.
    key(*tv, Qt::Key_Down);
    field->setFocus();
    ASSERT_EQ(tv->window()->focusWidget(), field);
    // These go to the field, and a key event it does not accept is passed up through its parents,
    // which is how it can reach the table.
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete})
        QTest::keyClick(field, k);
    EXPECT_EQ(model->log, QStringList{});
    // Sent to the table itself, Return acts on the row as before.
    tv->contentContainer()->parentWidget()->setFocus();
    key(*tv, Qt::Key_Return);
    EXPECT_EQ(model->log, (QStringList{QStringLiteral("select 0.0"), QStringLiteral("primary 0.0")}));
}

// Alt+Up and Alt+Down move the highlighted row one place where a drag could take it, with the
// drag's write; the highlight goes with the row.
TEST(TableViewSelection, AltArrowsMoveTheHighlightedRowAsADragWould)
{
    auto model = makeModel({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("fixed")}, {QStringLiteral("c")}});
    auto tv = makeTable(model);
    tv->window()->activateWindow();
    tv->contentContainer()->parentWidget()->setFocus();
    key(*tv, Qt::Key_Down);
    // Swaps a with b and is logged as a move from 0.0 to 0.1, through the same model call a drop
    // makes.
    key(*tv, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(model->sections[0], (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("fixed")}));
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 1}));
    expectCellsMatch(*tv, *model);
    // Into the next section only where the delegate lets it: here it keeps the section.
    model->target = [](const IndexPath &source, const IndexPath &proposed) { return proposed.section == source.section ? proposed : source; };
    key(*tv, Qt::Key_Down, Qt::AltModifier);
    // The "fixed" row gives way and moves up to place 1: it cannot start a move, but others may
    // pass it.
    EXPECT_EQ(model->sections[0], (QStringList{QStringLiteral("b"), QStringLiteral("fixed"), QStringLiteral("a")}));
    // The next place down is in section 1. The target function answers with the source, so nothing
    // is moved and nothing is logged.
    key(*tv, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(model->sections[0], (QStringList{QStringLiteral("b"), QStringLiteral("fixed"), QStringLiteral("a")}));
    // A row no drag may start from stays put; so does every row of a table that cannot move.
    key(*tv, Qt::Key_Up);
    // The highlight is on "fixed" now, and the model gives no drag items for it, so the key is
    // refused.
    key(*tv, Qt::Key_Up, Qt::AltModifier);
    // From here canMoveRowAt() refuses every row, so even "a", which has moved twice, must stay.
    model->movable = false;
    key(*tv, Qt::Key_Down);
    key(*tv, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(model->log, (QStringList{QStringLiteral("move 0.0 -> 0.1"), QStringLiteral("move 0.1 -> 0.2")}));
    EXPECT_EQ(model->sections[0], (QStringList{QStringLiteral("b"), QStringLiteral("fixed"), QStringLiteral("a")}));
}

// A batch that removes or moves the highlighted row leaves the highlight and the screen reader's
// current row on one row: the row then in its place.
TEST(TableViewSelection, TheHighlightAndTheCurrentRowStayTogetherThroughABatch)
{
    auto model = makeModel({rows(QStringLiteral("r"), 4)});
    auto tv = makeTable(model);
    tv->window()->activateWindow();
    QApplication::setActiveWindow(tv->window());
    tv->contentContainer()->parentWidget()->setFocus();
    tv->focusRow({0, 1});
    // Takes out r1, so the highlight should stay at place 1 and be on r2.
    model->sections[0].removeAt(1);
    tv->deleteRows({{0, 1}});
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 1}));
    EXPECT_EQ(AccessibleView::currentItem(tv.get()), tv->cellForRow({0, 1}));
    // And a reload keeps the place while the table has the keyboard.
    tv->reloadData();
    // This model gives its rows no identity, so the reload can only keep the place. Without the
    // keyboard in the table, a reload drops the selection instead.
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 1}));
    EXPECT_EQ(AccessibleView::currentItem(tv.get()), tv->cellForRow({0, 1}));
}

// Rows with an identity: the highlight stays with its row when one batch takes it out of a section
// and the next puts it in another (a ticked task going to the done ones), in either order, and
// when a reload moves it. A row gone for good leaves the highlight on the row then in its place.
TEST(TableViewSelection, TheHighlightFollowsItsRowThroughBatchesAndReloads)
{
    dispatch::ScopedVirtualClock clock;
    const QStringList open{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // One scenario: a label for failure messages, the change to make, and where the highlight
    // should be afterwards.
    struct Step {
        const char *name;
        std::function<void(Model &, TableView &)> change;
        IndexPath highlighted;
    };
    const std::vector<Step> steps{
        {"out, then in elsewhere",
         [](Model &m, TableView &tv) {
             // The row is gone from the table between these two updates, so the highlight can
             // return to it only through its identity.
             m.sections[0].removeAt(0);
             tv.deleteRows({{0, 0}});
             m.sections[1].insert(1, QStringLiteral("a"));
             tv.insertRows({{1, 1}});
         },
         {1, 1}},
        {"in elsewhere, then out",
         [](Model &m, TableView &tv) {
             // For a moment the same identity is in both sections, and the highlight must end on
             // the copy that stays.
             m.sections[1].insert(0, QStringLiteral("a"));
             tv.insertRows({{1, 0}});
             m.sections[0].removeAt(0);
             tv.deleteRows({{0, 0}});
         },
         {1, 0}},
        {"moved by a reload",
         [](Model &m, TableView &tv) {
             // Gives b, c, a. The table is told nothing about a move, so it has to find the row
             // again by its identity.
             m.sections[0].move(0, 2);
             tv.reloadData();
         },
         {0, 2}},
        {"gone for good",
         [](Model &m, TableView &tv) {
             // No row with this identity comes back, so the highlight stays at place 0, which now
             // shows b.
             m.sections[0].removeAt(0);
             tv.deleteRows({{0, 0}});
         },
         {0, 0}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Each scenario gets its own model and table, so no highlight or identity carries over
        // from the one before.
        auto model = makeModel({open, {QStringLiteral("done")}});
        model->identified = true;
        auto tv = makeTable(model);
        tv->window()->activateWindow();
        QApplication::setActiveWindow(tv->window());
        QWidget *keyboard = tv->contentContainer()->parentWidget();
        keyboard->setFocus();
        tv->focusRow({0, 0});
        step.change(*model, *tv);
        // Runs what is due on the virtual clock without moving the time, then posted events, so
        // postponed focus work is done before the checks.
        clock->advance(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), keyboard);
        EXPECT_EQ(tv->indexPathForSelectedRow(), step.highlighted);
        EXPECT_EQ(AccessibleView::currentItem(tv.get()), tv->cellForRow(step.highlighted));
        auto *cell = static_cast<TextCell *>(tv->cellForRow(step.highlighted));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text, (step.highlighted == IndexPath{0, 0} ? QStringLiteral("b") : QStringLiteral("a")));
    }
}

// ---------------------------------------------------------------- swipe actions

TEST(TableViewSwipe, AnActionRunsItsHandlerAndClosesOnCompletion)
{
    auto model = makeModel({rows(QStringLiteral("r"), 5)});
    QStringList ran;
    model->trailing = [&](const IndexPath &p) -> SwipeActionsConfigurationPtr {
        if (p.row == 4)
            return nullptr;
        auto config = std::make_shared<SwipeActionsConfiguration>();
        // The handler takes the row by value because it runs after this function has returned; the
        // list of results outlives it and is taken by reference.
        config->actions.push_back(ContextualAction::make(ContextualAction::Style::destructive, QStringLiteral("Delete"),
                                                         [&ran, p](ContextualAction &a, QWidget *source, ContextualAction::Completion done) {
                                                             ran << QStringLiteral("%1 %2 %3").arg(a.title).arg(p.row).arg(source != nullptr);
                                                             // Reporting completion is what closes the buttons.
                                                             // The "Later" action never does so, which is why its
                                                             // buttons stay out.
                                                             done(true);
                                                         }));
        config->actions.push_back(ContextualAction::make(ContextualAction::Style::normal, QStringLiteral("Later"),
                                                         [&ran](ContextualAction &, QWidget *, ContextualAction::Completion) { ran << QStringLiteral("Later"); }));
        return config;
    };
    auto tv = makeTable(model);
    // Row 4 has no configuration, and the model offers none for the leading edge, so neither call
    // has anything to reveal.
    EXPECT_FALSE(tv->revealSwipeActions({0, 4}, SwipeEdge::trailing));
    EXPECT_FALSE(tv->revealSwipeActions({0, 1}, SwipeEdge::leading));

    // A sideways wheel movement over a row reveals the buttons; a click on one runs it.
    const QPointF at = tv->toContainer(tv->rectForRow({0, 2}).center());
    QWheelEvent wheel(at, tv->contentContainer()->mapToGlobal(at), QPoint(-40, 0), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tv->contentContainer(), &wheel);
    ASSERT_EQ(tv->swipedRow(), (IndexPath{0, 2}));
    ASSERT_EQ(tv->swipeActionButtons().size(), 2u);
    // Trailing actions appear at the right, so the row's content moves left and its translation is
    // negative.
    EXPECT_LT(tv->cellForRow({0, 2})->translation().x(), 0);
    QTest::mouseClick(tv->swipeActionButtons()[0], Qt::LeftButton);
    // The final 1 is the test that the handler was given a source widget, printed as a number.
    EXPECT_EQ(ran, QStringList{QStringLiteral("Delete 2 1")});
    EXPECT_FALSE(tv->swipedRow().has_value());
    EXPECT_EQ(tv->cellForRow({0, 2})->translation().x(), 0);

    // An action that does not complete keeps the buttons out; scrolling closes them.
    EXPECT_TRUE(tv->performSwipeAction({0, 1}, SwipeEdge::trailing, 1));
    // Index 1 is "Later", the second action pushed. It ran without a click and did not report
    // completion.
    EXPECT_EQ(ran.last(), QStringLiteral("Later"));
    EXPECT_EQ(tv->swipedRow(), (IndexPath{0, 1}));
    dispatch::ScopedVirtualClock clock;
    tv->scrollByUser(10);
    EXPECT_FALSE(tv->swipedRow().has_value());
}

// ---------------------------------------------------------------- drag reordering

void mouse(TableView &tv, QEvent::Type type, const QPointF &contentPoint)
{
    const QPointF at = tv.toContainer(contentPoint);
    // A move names no button as its cause but reports the left one as held, while a release names
    // the left one with none held any more. Dragging depends on this difference.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, tv.contentContainer()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(tv.contentContainer(), &e);
}

TEST(TableViewDrag, DraggingRowZeroPastRowTwoMovesItThere)
{
    auto model = makeModel({rows(QStringLiteral("r"), 5)});
    auto tv = makeTable(model);
    const QPointF start = tv->rectForRow({0, 0}).center();
    mouse(*tv, QEvent::MouseButtonPress, start);
    // Twenty points down are enough to turn the press into a drag, which the next check needs
    // before going on.
    mouse(*tv, QEvent::MouseMove, start + QPointF(0, 20));
    ASSERT_TRUE(tv->hasActiveDrag());
    // Row 2's centre is at 110, so the pointer is at 140, in the upper half of row 3. That is past
    // row 2 but not past row 3, so the drop goes between them.
    mouse(*tv, QEvent::MouseMove, QPointF(100, tv->rectForRow({0, 2}).center().y() + 30));
    // The destination counts rows without the dragged one: r1 and r2 come first, so r0 becomes row
    // 2.
    EXPECT_EQ(tv->dragDestination(), (IndexPath{0, 2}));
    mouse(*tv, QEvent::MouseButtonRelease, QPointF(100, tv->rectForRow({0, 2}).center().y() + 30));
    EXPECT_EQ(model->log, QStringList{QStringLiteral("move 0.0 -> 0.2")});
    EXPECT_EQ(visibleTexts(*tv), (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r0"), QStringLiteral("r3"),
                                              QStringLiteral("r4")}));
    expectCellsMatch(*tv, *model);
}

TEST(TableViewDrag, DropRules)
{
    auto model = makeModel({QStringList{QStringLiteral("fixed"), QStringLiteral("a"), QStringLiteral("b")}, rows(QStringLiteral("s"), 3)});
    // Moves stay in their own section, as a screen that clamps them does.
    model->target = [](const IndexPath &source, const IndexPath &proposed) { return proposed.section == source.section ? proposed : source; };
    auto tv = makeTable(model);
    // The model gives no drag items for "fixed", so the drag is refused although rows are movable
    // at this point.
    EXPECT_FALSE(tv->beginDrag({0, 0}));  // no drag items
    model->movable = false;
    EXPECT_FALSE(tv->beginDrag({0, 1}));
    model->movable = true;

    ASSERT_TRUE(tv->beginDrag({0, 1}));
    tv->dragTo(tv->rectForRow({1, 2}).center());
    // Section 1 is proposed, the target function answers with the source, and so the destination
    // is the row's own place.
    EXPECT_EQ(tv->dragDestination(), (IndexPath{0, 1}));
    // Dropping a row where it started is no move: the result is false and the model is not called.
    EXPECT_FALSE(tv->endDrag());
    EXPECT_TRUE(model->log.isEmpty());

    ASSERT_TRUE(tv->beginDrag({0, 2}));
    tv->dragTo(QPointF(10, 1));
    // Place 0 belongs to "fixed", which cannot be dragged itself but does not keep other rows from
    // being dropped above it.
    EXPECT_EQ(tv->dragDestination(), (IndexPath{0, 0}));
    tv->cancelDrag();
    EXPECT_TRUE(model->log.isEmpty());

    // Without a target function the proposed place stands, so the same row may now leave its
    // section.
    model->target = nullptr;
    ASSERT_TRUE(tv->beginDrag({0, 2}));
    // One point below the centre of s0 counts as past that row, so the drop lands at place 1 of
    // section 1.
    tv->dragTo(tv->rectForRow({1, 0}).center() + QPointF(0, 1));
    EXPECT_TRUE(tv->endDrag());
    EXPECT_EQ(model->log, QStringList{QStringLiteral("move 0.2 -> 1.1")});
    expectCellsMatch(*tv, *model);
}

}  // namespace

#include "TableViewTests.moc"
