/*
 * Loads the home screen's cells and its search header, binds view models to them and reads back
 * texts, images, tints, fonts and geometry. The fixture registers the nibs and then ties the
 * bindings to its own collection view, so a test can either dequeue a bound cell or load a bare
 * one from its nib. One table of entry cases drives both the row and the grid tests. The
 * appearance, font scale, colour table and nib registry are shared by the whole process, so a test
 * that swaps the colour table or the font scale has to put it back in its tear-down.
 */
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/ColorAssets.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/text/FontMetrics.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/text/TextField.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/services/NotificationNames.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/EmptyCell.h"
#include "ui/cells/home/HomeCellNibs.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/cells/home/SearchBarButtonAppearance.h"
#include "ui/cells/home/SearchView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A field the view model leaves out, which differs from a present but empty text: a count of none
// hides the badge, while text("") keeps it.
std::optional<QString> none;
// Wraps a literal as a present value, so the case tables can mix it with none in one brace list.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}

// A missing image becomes a readable word, so a comparison of names reports it instead of
// dereferencing null.
QString imageName(const kit::ImageView &view)
{
    return view.image() ? view.image()->name() : QStringLiteral("<none>");
}

// Each test gets a new fixture and with it an empty collection view, so cells queued for reuse by
// one test do not reach the next.
class HomeCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the appearance to light, so that colours which differ between light and dark do
        // not depend on the machine running the tests.
        kit::SystemAppearance::shared().setStyleProvider([] { return kit::UserInterfaceStyle::light; });
        // This fills the shared registry that loadFromNib reads. The two calls after it concern
        // this collection view alone: they tell it which cell or header belongs to each binding.
        registerHomeCellNibs();
        registerNibBindings(collection, {cellBindingType<HomeRowCellBinding>(), cellBindingType<HomeGridCellBinding>(),
                                         cellBindingType<AddListRowCellBinding>(), cellBindingType<AddListGridCellBinding>(),
                                         cellBindingType<EmptyCellBinding>()});
        registerSupplementaryNibBindings(collection, {supplementaryBindingType<SearchViewBinding>()});
    }
    // The scale provider is process-wide. Left in place, a doubled text size from one test would
    // change the font sizes that later tests measure.
    void TearDown() override { kit::FontMetrics::setScaleProvider(nullptr); }

    // Dequeues and binds in one step, then checks the class of the result. A wrong class is
    // recorded with EXPECT because gtest's ASSERT macros cannot be used in a function that returns
    // a value, so the caller then holds null. Callers do not delete the cell, unlike those from
    // loadFromNib, which they wrap in a unique_ptr.
    template <typename Cell>
    Cell *dequeue(const ICellAnyBinding &binding, int item = 0)
    {
        auto *cell = dynamic_cast<Cell *>(dequeueReusableCell(collection, binding, {0, item}));
        EXPECT_NE(cell, nullptr);
        return cell;
    }

    kit::CollectionView collection{std::make_unique<kit::CollectionViewFlowLayout>()};
};

// ---------------------------------------------------------------- registration

TEST_F(HomeCells, EveryHomeBindingDequeuesItsOwnNibUnderItsClassName)
{
    // Pairs each binding with the class name that must also serve as its reuse identifier.
    const std::pair<const ICellAnyBinding *, QString> cells[] = {
        {new HomeRowCellBinding, "HomeRowCell"},         {new HomeGridCellBinding, "HomeGridCell"},
        {new AddListRowCellBinding, "AddListRowCell"},   {new AddListGridCellBinding, "AddListGridCell"},
        {new EmptyCellBinding, "EmptyCell"},
    };
    // Advances with each dequeue, so the five cells are asked for at five different index paths.
    int item = 0;
    for (const auto &[binding, name] : cells) {
        kit::CollectionViewCell *cell = dequeueReusableCell(collection, *binding, {0, item++});
        ASSERT_NE(cell, nullptr) << name.toStdString();
        EXPECT_EQ(cell->reuseIdentifier(), name);
        // A matching identifier would not prove which class the nib built, so the binding is asked
        // about the object itself.
        EXPECT_TRUE(binding->dynamicCellAnyType().isInstance(cell)) << name.toStdString();
        delete binding;
    }
    auto *header = dynamic_cast<SearchView *>(dequeueSupplementaryView(collection, SearchViewBinding{}, {0, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->reuseIdentifier(), QStringLiteral("SearchView"));
    EXPECT_EQ(SearchViewBinding::elementKind(), kit::CollectionView::elementKindSectionHeader);
}

// The block runs in a child process, as gtest death tests do, so the nib without outlets replaces
// HomeRowCell there and the tests that follow still load the real one. The last argument is a
// pattern that must match what the dying process writes to its error stream.
TEST_F(HomeCells, ANibWithoutAnOutletStopsTheProgram)
{
    EXPECT_DEATH(
        {
            kit::NibRegistry::shared().registerNib(QStringLiteral("HomeRowCell"), [] { return new HomeRowCell; });
            kit::View::loadFromNib<HomeRowCell>();
        },
        "HomeRowCell: an outlet is not connected");
}

// Without its colour assets a cell still shows, only plainer; the search header cannot.
class HomeCellsWithoutColours : public HomeCells {
protected:
    // The base set-up runs first, then an empty table replaces the colours. Cells are loaded
    // afterwards in the test body, which is when the lookups have to fail.
    void SetUp() override
    {
        HomeCells::SetUp();
        const QString path = dir.filePath(QStringLiteral("colors.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
        // Closing flushes the two characters to disk before the table is read through its path.
        file.close();
        // A fatal failure here makes gtest skip the test body, which would otherwise run with the
        // colours still present.
        ASSERT_TRUE(kit::ColorAssets::shared().loadTable(path));
    }
    // The colour table is shared too, so the default one is loaded again for the tests that look
    // colours up by name.
    void TearDown() override
    {
        kit::ColorAssets::shared().loadTable(kit::ColorAssets::defaultTablePath());
        HomeCells::TearDown();
    }
    // Deletes the folder and its table when the fixture is destroyed. As a member it outlives
    // SetUp, so the path stays valid during the test.
    QTemporaryDir dir;
};

// Two fallbacks are told apart here: a background whose asset is missing has no colour at all,
// while a title takes the standard label colour and stays readable.
TEST_F(HomeCellsWithoutColours, MissingAssetsGiveClearBackgroundsAndDefaultTexts)
{
    std::unique_ptr<HomeGridCell> grid(kit::View::loadFromNib<HomeGridCell>());
    EXPECT_EQ(grid->backgroundView()->backgroundColor(), std::nullopt);
    EXPECT_EQ(grid->titleLabel->textColor(), kit::Color::label());
    std::unique_ptr<AddListGridCell> add(kit::View::loadFromNib<AddListGridCell>());
    EXPECT_EQ(add->contentView()->backgroundColor(), std::nullopt);
    std::unique_ptr<HomeRowCell> row(kit::View::loadFromNib<HomeRowCell>());
    EXPECT_EQ(row->titleLabel->textColor(), kit::Color::label());

    // The search header has no fallback for its text colour. The pattern asks that the message
    // name the missing asset.
    EXPECT_DEATH(kit::View::loadFromNib<SearchView>(), "textColor");
}

// ---------------------------------------------------------------- row and grid bindings

struct EntryCase {
    // Shown in the trace of a failure, since all cases run inside one test.
    const char *name;
    HomeCellViewModel viewModel;
    QString image;
    std::optional<kit::Color> tint;  // nothing: the tint inherited from the cell
    QString title;
    // Read by the row test alone, as the row has a container around its count that can be hidden.
    bool badgeHidden;
    // The expected count text. A missing count and an empty one both give an empty text, so
    // badgeHidden is what separates them.
    QString tasks;
};

// The view model fields come in the order colour, icon, title, count. A missing value and an
// unknown one are treated differently: no icon gives "tag" but an unknown icon gives no image, and
// no colour gives grey but an unknown colour leaves the image view without a tint of its own.
std::vector<EntryCase> entryCases()
{
    const kit::Color gray = kit::Color::systemGray();
    return {
        {"everything", {text("p3color2"), text("star"), text("Work"), text("3")}, "star", kit::Color::named("p3color2"), "Work", false, "3"},
        {"no icon shows tag", {text("p3color2"), none, text("Work"), text("3")}, "tag", kit::Color::named("p3color2"), "Work", false, "3"},
        {"no colour is grey", {none, text("star"), text("Work"), none}, "star", gray, "Work", true, ""},
        {"unknown colour inherits", {text("no-such-colour"), text("star"), text("Work"), none}, "star", std::nullopt, "Work", true, ""},
        {"unknown icon shows nothing", {none, text("no-such-icon"), text("Work"), none}, "<none>", gray, "Work", true, ""},
        {"empty count keeps the badge", {none, none, text("Inbox"), text("")}, "tag", gray, "Inbox", false, ""},
        {"nothing at all", {}, "tag", gray, "", true, ""},
    };
}

// All cases are dequeued at the same index path, one after another, so values left over from an
// earlier case would show up as a mismatch.
TEST_F(HomeCells, RowBindingPutsEachFieldInItsPlace)
{
    for (const EntryCase &c : entryCases()) {
        SCOPED_TRACE(c.name);
        auto *cell = dequeue<HomeRowCell>(HomeRowCellBinding(c.viewModel));
        // Orange appears in no case, so it reveals an inherited tint. With "no-such-colour" the
        // image view must report orange, while with "p3color2" it must keep the bound colour
        // although the cell's tint changes after the bind.
        cell->setTintColor(kit::Color::systemOrange());
        EXPECT_EQ(imageName(*cell->imageView), c.image);
        EXPECT_EQ(cell->imageView->tintColor(), c.tint.value_or(kit::Color::systemOrange()));
        EXPECT_EQ(cell->titleLabel->text(), c.title);
        EXPECT_EQ(cell->tasksContainerView->isHidden(), c.badgeHidden);
        EXPECT_EQ(cell->tasksLabel->text(), c.tasks);
    }
}

// The grid tile shares the row's rules for image, tint and title. Its count label stays visible
// even when the count is missing and the text is empty.
TEST_F(HomeCells, GridBindingFillsTheSameWayButHidesNothing)
{
    for (const EntryCase &c : entryCases()) {
        SCOPED_TRACE(c.name);
        auto *cell = dequeue<HomeGridCell>(HomeGridCellBinding(c.viewModel));
        cell->setTintColor(kit::Color::systemOrange());
        EXPECT_EQ(imageName(*cell->imageView), c.image);
        EXPECT_EQ(cell->imageView->tintColor(), c.tint.value_or(kit::Color::systemOrange()));
        EXPECT_EQ(cell->titleLabel->text(), c.title);
        EXPECT_EQ(cell->tasksLabel->text(), c.tasks);
        EXPECT_FALSE(cell->tasksLabel->isHidden());
    }
}

// Covers two ways to clear old content: the row goes through prepareForReuse and then a bind,
// while the tile is bound a second time with no reset between, so the bind alone must overwrite
// every field.
TEST_F(HomeCells, AReusedEntryShowsNothingOfThePreviousOne)
{
    const HomeCellViewModel work{text("p3color2"), text("star"), text("Work"), text("3")};
    auto *row = dequeue<HomeRowCell>(HomeRowCellBinding(work));
    // The reset by itself has to empty the image and both texts, before any new binding arrives.
    row->prepareForReuse();
    EXPECT_EQ(row->imageView->image(), nullptr);
    EXPECT_EQ(row->titleLabel->text(), QString());
    EXPECT_EQ(row->tasksLabel->text(), QString());
    HomeRowCellBinding(HomeCellViewModel{}).bind(*row);
    EXPECT_EQ(imageName(*row->imageView), QStringLiteral("tag"));
    EXPECT_EQ(row->imageView->tintColor(), kit::Color::systemGray());
    EXPECT_TRUE(row->tasksContainerView->isHidden());
    EXPECT_EQ(row->titleLabel->text(), QString());

    // This tile still holds the star, the coloured tint and the count 3 when the second bind
    // comes. That model has only a title, so the other fields must fall back to the tag, grey and
    // an empty text.
    auto *grid = dequeue<HomeGridCell>(HomeGridCellBinding(work), 1);
    HomeGridCellBinding(HomeCellViewModel{none, none, text("Inbox"), none}).bind(*grid);
    EXPECT_EQ(imageName(*grid->imageView), QStringLiteral("tag"));
    EXPECT_EQ(grid->imageView->tintColor(), kit::Color::systemGray());
    EXPECT_EQ(grid->titleLabel->text(), QStringLiteral("Inbox"));
    EXPECT_EQ(grid->tasksLabel->text(), QString());
}

// ---------------------------------------------------------------- look

TEST_F(HomeCells, FontsFollowTheIdiomAndOnlyTheGridCountIgnoresTextSize)
{
    // Doubling every text style shows which fonts are scaled and which are fixed.
    kit::FontMetrics::setScaleProvider([](kit::TextStyle) { return 2.0; });
    struct Expect {
        kit::UserInterfaceIdiom idiom;
        double title, rowCount, gridCount;
    };
    // With every style doubled, a scaled 17 point title reads 34 and a fixed 15 point count stays
    // 15. On the phone the title goes from 15 to 30 and the row count from 13 to 26, while the
    // grid count remains 13.
    for (const Expect e : {Expect{kit::UserInterfaceIdiom::pad, 34, 30, 15}, Expect{kit::UserInterfaceIdiom::phone, 30, 26, 13}}) {
        SCOPED_TRACE(int(e.idiom));
        // Set before the cells are loaded, since the idiom decides the fonts they get while
        // loading. It lasts for one pass of the loop.
        kit::ScopedIdiom idiom(e.idiom);
        std::unique_ptr<HomeRowCell> row(kit::View::loadFromNib<HomeRowCell>());
        std::unique_ptr<HomeGridCell> grid(kit::View::loadFromNib<HomeGridCell>());
        std::unique_ptr<AddListRowCell> add(kit::View::loadFromNib<AddListRowCell>());
        for (const kit::Label *title : {row->titleLabel.data(), grid->titleLabel.data(), add->titleLabel.data()}) {
            EXPECT_EQ(title->font().fontName(), QStringLiteral("AvenirNext-DemiBold"));
            EXPECT_DOUBLE_EQ(title->font().pointSize(), e.title);
        }
        EXPECT_EQ(row->tasksLabel->font().fontName(), QStringLiteral("AvenirNext-DemiBold"));
        EXPECT_DOUBLE_EQ(row->tasksLabel->font().pointSize(), e.rowCount);
        EXPECT_EQ(grid->tasksLabel->font().fontName(), QStringLiteral("AvenirNext-Medium"));
        EXPECT_DOUBLE_EQ(grid->tasksLabel->font().pointSize(), e.gridCount);
    }
}

// Highlighting and selection each reveal the selected background on their own. The highlight is
// taken away before the row is selected, so the second check cannot pass because of the first.
TEST_F(HomeCells, RowLookAndItsSelectedBackground)
{
    std::unique_ptr<HomeRowCell> row(kit::View::loadFromNib<HomeRowCell>());
    EXPECT_EQ(row->titleLabel->textColor(), *kit::Color::named("textColor"));
    EXPECT_EQ(row->tasksLabel->textColor(), kit::Color::secondaryLabel());
    EXPECT_EQ(row->tasksLabel->textAlignment(), kit::TextAlignment::right);
    EXPECT_EQ(row->tasksContainerView->backgroundColor(), kit::Color::tertiarySystemFill());
    EXPECT_DOUBLE_EQ(row->tasksContainerView->cornerRadius(), 8);

    kit::View *selected = row->selectedBackgroundView();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->backgroundColor(), kit::Color::quaternarySystemFill());
    EXPECT_TRUE(selected->isHidden());
    row->setHighlighted(true);
    EXPECT_FALSE(selected->isHidden());
    row->setHighlighted(false);
    row->setSelected(true);
    EXPECT_FALSE(selected->isHidden());
    // Reuse drops the selection, and the background has to hide with it, or the next entry would
    // look selected.
    row->prepareForReuse();
    EXPECT_TRUE(selected->isHidden());
}

// The content view is asked for its size hint with no collection view around it, so the nib's own
// layout must be enough to give a height.
TEST_F(HomeCells, RowNibMeasuresOnItsOwnAndGrowsWithTheTextSize)
{
    std::unique_ptr<HomeRowCell> row(kit::View::loadFromNib<HomeRowCell>());
    HomeRowCellBinding(HomeCellViewModel{none, text("inbox"), text("Inbox"), text("12")}).bind(*row);
    const int normal = row->contentView()->sizeHint().height();
    EXPECT_GE(normal, 24);
    kit::FontMetrics::setScaleProvider([](kit::TextStyle) { return 2.5; });
    // A second row is loaded entirely under the 2.5 scale, so the comparison does not depend on a
    // living row changing its fonts.
    std::unique_ptr<HomeRowCell> large(kit::View::loadFromNib<HomeRowCell>());
    HomeRowCellBinding(HomeCellViewModel{none, text("inbox"), text("Inbox"), text("12")}).bind(*large);
    EXPECT_GT(large->contentView()->sizeHint().height(), normal);
}

// The colours, corners and shadow are checked for both idioms. The insets and the wrapping of the
// title are then checked once on a tile of fixed size.
TEST_F(HomeCells, GridTileIsRaisedRoundedAndInsetAndWrapsItsTitleToTwoLines)
{
    for (const auto idiom : {kit::UserInterfaceIdiom::pad, kit::UserInterfaceIdiom::phone}) {
        SCOPED_TRACE(int(idiom));
        kit::ScopedIdiom scoped(idiom);
        std::unique_ptr<HomeGridCell> grid(kit::View::loadFromNib<HomeGridCell>());
        ASSERT_NE(grid->backgroundView(), nullptr);
        ASSERT_NE(grid->selectedBackgroundView(), nullptr);
        EXPECT_EQ(grid->backgroundView()->backgroundColor(), kit::Color::named("homeCell"));
        EXPECT_DOUBLE_EQ(grid->backgroundView()->cornerRadius(), 10);
        EXPECT_DOUBLE_EQ(grid->selectedBackgroundView()->cornerRadius(), 10);
        // Off the tablet a selected tile looks like any other.
        EXPECT_EQ(grid->selectedBackgroundView()->backgroundColor(),
                  idiom == kit::UserInterfaceIdiom::pad ? std::optional(kit::Color::quaternarySystemFill()) : kit::Color::named("homeCell"));
        EXPECT_EQ(grid->shadow().offset, QPointF(0, 5));
        EXPECT_DOUBLE_EQ(grid->shadow().radius, 5);
        EXPECT_DOUBLE_EQ(grid->shadow().opacity, 0.08);
        // The shadow falls outside the tile's bounds, so clipping to them would cut it off.
        EXPECT_FALSE(grid->clipsToBounds());
        // No image before the first bind: the tag is a choice of the binding and not part of the
        // nib.
        EXPECT_EQ(grid->imageView->image(), nullptr);
    }
    std::unique_ptr<HomeGridCell> grid(kit::View::loadFromNib<HomeGridCell>());
    EXPECT_DOUBLE_EQ(grid->containerViewTopConstraint->constant(), 16);
    EXPECT_DOUBLE_EQ(grid->containerViewLeadingConstraint->constant(), 16);
    EXPECT_DOUBLE_EQ(grid->containerViewTrailingConstraint->constant(), 16);
    EXPECT_DOUBLE_EQ(grid->containerViewBottomConstraint->constant(), 12);
    // Two layout passes are needed to settle the frame: the first places the content view within
    // the tile, the second places the container within the content view.
    grid->resize(200, 140);
    grid->layoutIfNeeded();
    grid->contentView()->layoutIfNeeded();
    // The side insets take 16 + 16 = 32 from the width and the upper and lower ones 16 + 12 = 28
    // from the height, which leaves 168 by 112 at (16, 16).
    EXPECT_EQ(grid->containerView->frame(), QRectF(16, 16, 200 - 32, 140 - 28));

    // A long name takes two lines and no more.
    EXPECT_EQ(grid->titleLabel->numberOfLines(), 2);
    const QString longName = QStringLiteral("Things to take on the long summer holiday by the sea and in the mountains");
    grid->titleLabel->setText(QStringLiteral("Short"));
    // The height of one line at this width is the unit that the wrapped heights are measured
    // against.
    const int oneLine = grid->titleLabel->heightForWidth(140);
    grid->titleLabel->setText(longName);
    const int wrapped = grid->titleLabel->heightForWidth(140);
    // Three times the text must be no taller than the text once, which shows that the line limit
    // caps the height. The bounds below, above one line and under three, leave two lines.
    grid->titleLabel->setText(longName + longName + longName);
    EXPECT_EQ(grid->titleLabel->heightForWidth(140), wrapped);
    EXPECT_GT(wrapped, oneLine);
    EXPECT_LT(wrapped, 3 * oneLine);
}

TEST_F(HomeCells, AddListRowShowsItsCaptionAndTheTileOnlyItsPlus)
{
    auto *row = dequeue<AddListRowCell>(AddListRowCellBinding({text("New list")}));
    EXPECT_EQ(row->titleLabel->text(), QStringLiteral("New list"));
    EXPECT_EQ(imageName(*row->plusImageView), QStringLiteral("plus"));
    EXPECT_EQ(row->plusImageView->tintColor(), kit::Color::secondaryLabel());
    EXPECT_EQ(row->titleLabel->textColor(), kit::Color::secondaryLabel());
    // Binding again without a caption must empty the label, not leave "New list" standing.
    AddListRowCellBinding({none}).bind(*row);
    EXPECT_EQ(row->titleLabel->text(), QString());

    // The tile shows no caption, whatever the view model holds.
    auto *grid = dequeue<AddListGridCell>(AddListGridCellBinding({text("New list")}), 1);
    // Searches labels at any depth. One may exist in the tile if it is empty or hidden;
    // isVisibleTo answers as if the tile were on screen, so the tile need not be shown first.
    for (const auto *label : grid->findChildren<kit::Label *>())
        EXPECT_TRUE(label->text().isEmpty() || !label->isVisibleTo(grid)) << label->text().toStdString();
    EXPECT_EQ(imageName(*grid->plusImageView), QStringLiteral("plus"));
    EXPECT_EQ(grid->plusImageView->tintColor(), kit::Color::whiteColor());
    EXPECT_EQ(grid->contentView()->backgroundColor(), kit::Color::named("greenGrass"));
    EXPECT_DOUBLE_EQ(grid->contentView()->cornerRadius(), 10);
    EXPECT_DOUBLE_EQ(grid->shadow().opacity, 0.08);
    EXPECT_EQ(grid->shadow().offset, QPointF(0, 5));

    auto *empty = dequeue<EmptyCell>(EmptyCellBinding{}, 2);
    EXPECT_TRUE(empty->contentView()->subviews().isEmpty());
}

// ---------------------------------------------------------------- search header

class SearchRecorder : public kit::SearchBarDelegate {
public:
    // One entry for each callback in the order of arrival. A text entry carries the whole new
    // text, not the last character.
    QStringList log;
    void searchBarTextDidBeginEditing(kit::SearchBar &) override { log << QStringLiteral("begin"); }
    void textDidChange(kit::SearchBar &, const QString &text) override { log << QStringLiteral("text ") + text; }
    void searchBarSearchButtonClicked(kit::SearchBar &) override { log << QStringLiteral("search"); }
    void searchBarCancelButtonClicked(kit::SearchBar &) override { log << QStringLiteral("cancel"); }
};

// The same header is bound to grid, row and grid again, so each bind must set the side constants
// outright. Adding to the old values would fail on the way back.
TEST_F(HomeCells, SearchBarSidesFollowTheLayoutOnEveryBind)
{
    auto *header = dynamic_cast<SearchView *>(dequeueSupplementaryView(collection, SearchViewBinding(nullptr, HomeViewType::grid), {0, 0}));
    ASSERT_NE(header, nullptr);
    header->resize(300, 56);
    // A changed constraint constant reaches the frame at the next layout, so the layout is forced
    // before the frame is read.
    const auto barFrame = [&] {
        header->layoutIfNeeded();
        return header->searchBar->frame();
    };
    EXPECT_DOUBLE_EQ(header->searchBarLeadingConstraint->constant(), -8);
    EXPECT_DOUBLE_EQ(header->searchBarTrailingConstraint->constant(), -8);
    // A constant of -8 pushes each side 8 outside the header: 300 + 16 = 316. In the row layout 16
    // on each side gives 300 - 32 = 268.
    EXPECT_EQ(barFrame(), QRectF(-8, 0, 316, 56));
    SearchViewBinding(nullptr, HomeViewType::row).bind(*header);
    EXPECT_DOUBLE_EQ(header->searchBarLeadingConstraint->constant(), 16);
    EXPECT_DOUBLE_EQ(header->searchBarTrailingConstraint->constant(), 16);
    EXPECT_EQ(barFrame(), QRectF(16, 0, 268, 56));
    SearchViewBinding(nullptr, HomeViewType::grid).bind(*header);
    EXPECT_EQ(barFrame(), QRectF(-8, 0, 316, 56));
}

TEST_F(HomeCells, SearchBarReportsToTheBoundDelegateOnly)
{
    std::unique_ptr<SearchView> header(kit::View::loadFromNib<SearchView>());
    header->resize(320, 56);
    auto home = std::make_shared<SearchRecorder>();
    SearchViewBinding(home, HomeViewType::row).bind(*header);
    // Taking the focus is what produces the "begin" entry. Each key then adds a text entry and
    // Return adds "search".
    header->searchBar->becomeFirstResponder();
    QTest::keyClicks(header->searchBar->searchTextField()->lineEdit(), QStringLiteral("mi"));
    QTest::keyClick(header->searchBar->searchTextField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(home->log, (QStringList{"begin", "text m", "text mi", "search"}));

    // Rebound without a delegate, the bar tells nobody.
    SearchViewBinding(nullptr, HomeViewType::row).bind(*header);
    EXPECT_EQ(header->searchBar->delegate(), nullptr);
    QTest::keyClicks(header->searchBar->searchTextField()->lineEdit(), QStringLiteral("lk"));
    // Still the four entries from before: the two further keys changed the field but reached no
    // delegate.
    EXPECT_EQ(home->log.size(), 4);
}

TEST_F(HomeCells, ClosingTheSearchClearsTheFieldItsCancelButtonAndTheKeyboard)
{
    auto header = std::unique_ptr<SearchView>(kit::View::loadFromNib<SearchView>());
    header->resize(320, 56);
    // The header is shown so that its field can really hold the keyboard focus.
    header->show();
    auto home = std::make_shared<SearchRecorder>();
    SearchViewBinding(home, HomeViewType::row).bind(*header);
    header->searchBar->becomeFirstResponder();
    header->searchBar->setShowsCancelButton(true, true);
    QTest::keyClicks(header->searchBar->searchTextField()->lineEdit(), QStringLiteral("milk"));
    // Without the focus at this point, the later check that it is given up would prove nothing.
    ASSERT_TRUE(header->searchBar->isFirstResponder());

    // The notification is posted with a sender and extra data, and the header must react all the
    // same. The four typed letters gave four text entries, and emptying the field must not add a
    // fifth.
    foundation::NotificationCenter::defaultCenter().post(NotificationName::searchDidClosed(), &home, {{"ignored", 1}});
    EXPECT_EQ(header->searchBar->text(), QString());
    EXPECT_FALSE(header->searchBar->showsCancelButton());
    EXPECT_TRUE(header->searchBar->cancelButton()->isHidden());
    EXPECT_FALSE(header->searchBar->isFirstResponder());
    // Clearing in code is not the user's edit.
    EXPECT_EQ(home->log.filter("text").size(), 4);

    // Torn down, the header no longer listens.
    header.reset();
    // No check follows the post. The test passes if it returns without calling into the destroyed
    // header.
    foundation::NotificationCenter::defaultCenter().post(NotificationName::searchDidClosed());
}

TEST_F(HomeCells, SearchFieldAndCancelButtonLook)
{
    std::unique_ptr<SearchView> header(kit::View::loadFromNib<SearchView>());
    const kit::Color textColor = *kit::Color::named("textColor");
    kit::TextField *field = header->searchBar->searchTextField();
    EXPECT_EQ(field->backgroundColor(), kit::Color::lightGray().withAlphaComponent(0.1));
    EXPECT_EQ(field->tintColor(), textColor);
    EXPECT_TRUE(field->clipsToBounds());
    EXPECT_DOUBLE_EQ(field->cornerRadius(), 10);

    // The attributes come from the shared appearance and are then compared with the cancel button
    // of the loaded header, so the two must agree on both colour and font.
    const auto attributes = SearchBarButtonAppearance::titleTextAttributes();
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(attributes->foregroundColor, textColor);
    EXPECT_EQ(attributes->font->fontName(), QStringLiteral("AvenirNext-Medium"));
    EXPECT_DOUBLE_EQ(attributes->font->pointSize(), 15);
    EXPECT_EQ(header->searchBar->cancelButton()->titleColor(), textColor);
    EXPECT_EQ(header->searchBar->cancelButton()->titleLabel()->font(), *attributes->font);
}

}  // namespace
