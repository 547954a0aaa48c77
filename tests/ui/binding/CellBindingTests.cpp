/*
 * Tests the layer that connects view models to table cells and header-footer views. A binding
 * names its cell type; that type gives the reuse identifier used both to register with the table
 * and to dequeue, and the dequeued view is filled by the binding before it is returned. The
 * fixture puts nib factories in the shared registry, but a table can use one only after a register
 * call. The last tests cover the Item and Group types that hold sectioned data.
 */
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/Group.h"
#include "ui/binding/ICellBinding.h"
#include "ui/binding/Item.h"
#include "ui/binding/TableViewBindings.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <unordered_set>

namespace {

struct CheckViewModel {
    QString title;
    bool isChecked = false;
};

// A cell laid out by its nib: a title and a check mark.
class CheckMarkCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // Records that the nib loading path ran this callback, which constructing the cell alone does
    // not do.
    void awakeFromNib() override { awoken = true; }
    // Both pointers stay null until the nib factory sets them, so a cell created straight from its
    // class must not be passed to bind.
    kit::Label *titleLabel = nullptr;
    kit::ImageView *checkImageView = nullptr;
    bool awoken = false;
};

class PlainCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // Null unless the nib factory or a test sets it, as with the cell registered by class further
    // down.
    kit::Label *titleLabel = nullptr;
};

// Holds a plain string and no subviews, so it can be registered by class without a nib.
class SectionTitleView : public kit::TableViewHeaderFooterView {
    Q_OBJECT
public:
    QString title;
};

struct CheckMarkCellBinding : ICellBinding<CheckMarkCell> {
    CheckViewModel viewModel;
    explicit CheckMarkCellBinding(CheckViewModel vm) : viewModel(std::move(vm)) {}
    void bind(CheckMarkCell &cell) const override
    {
        cell.titleLabel->setText(viewModel.title);
        // Set for both values of isChecked. If it were touched just when checked, a reused cell
        // would keep the mark of its previous row.
        cell.checkImageView->setHidden(!viewModel.isChecked);
    }
};

// Same view model, another cell type: another identifier.
struct PlainCellBinding : ICellBinding<PlainCell> {
    CheckViewModel viewModel;
    explicit PlainCellBinding(CheckViewModel vm) : viewModel(std::move(vm)) {}
    void bind(PlainCell &cell) const override { cell.titleLabel->setText(viewModel.title); }
};

struct SectionTitleViewBinding : ICellBinding<SectionTitleView> {
    QString title;
    void bind(SectionTitleView &view) const override { view.title = title; }
};

// Counts runs of the CheckMarkCell factory, so a test can tell that a cell came from the nib.
int nibLoads = 0;

// Runs before each test on a registry shared by the process, so the same names are registered
// again and again. The factories own nothing: the caller receives the new cell, with its labels
// already in the content view.
void registerNibs()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("CheckMarkCell"), [] {
        ++nibLoads;
        auto *cell = new CheckMarkCell;
        cell->titleLabel = new kit::Label;
        cell->checkImageView = new kit::ImageView;
        cell->contentView()->addSubview(cell->titleLabel);
        cell->contentView()->addSubview(cell->checkImageView);
        return cell;
    });
    kit::NibRegistry::shared().registerNib(QStringLiteral("PlainCell"), [] {
        auto *cell = new PlainCell;
        cell->titleLabel = new kit::Label;
        cell->contentView()->addSubview(cell->titleLabel);
        return cell;
    });
}

class CellBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerNibs();
        nibLoads = 0;
        table.resize(320, 400);
    }
    kit::TableView table;
};

// The nibs are in the shared registry, yet the table knows no cell until something registers it.
// The table's own dequeue then answers null, while the binding functions end the process with a
// message that names the identifier. The message differs between the forms with and without an
// index path.
TEST_F(CellBinding, AnEmptyListRegistersNothing)
{
    registerNibBindings(table, {});
    registerClassBindings(table, {});
    registerHeaderFooterNibBindings(table, {});
    registerHeaderFooterClassBindings(table, {});
    EXPECT_EQ(table.dequeueReusableCell(QStringLiteral("CheckMarkCell")), nullptr);
    // EXPECT_DEATH runs the statement in a child process, so the table here is unchanged for the
    // checks that follow.
    EXPECT_DEATH(dequeueReusableCell(table, CheckMarkCellBinding({})), "No cell is registered under \"CheckMarkCell\"");
    EXPECT_DEATH(dequeueReusableHeaderFooterView(table, SectionTitleViewBinding{}),
                 "No header-footer view is registered under \"SectionTitleView\"");
    EXPECT_DEATH(dequeueReusableCell(table, CheckMarkCellBinding({}), kit::IndexPath{0, 0}), "Unable to dequeue a cell with identifier \"CheckMarkCell\"");
}

TEST_F(CellBinding, DequeueGivesTheRegisteredNibsCellAlreadyFilled)
{
    registerNibBindings(table, {cellBindingType<CheckMarkCellBinding>()});
    // The identifier comes from the cell type, not from the name of the binding.
    EXPECT_EQ(reuseIdentifier(CheckMarkCellBinding::cellAnyType()), QStringLiteral("CheckMarkCell"));
    kit::TableViewCell *cell = dequeueReusableCell(table, CheckMarkCellBinding({QStringLiteral("Buy milk"), true}), kit::IndexPath{0, 0});
    auto *typed = dynamic_cast<CheckMarkCell *>(cell);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(nibLoads, 1);
    EXPECT_TRUE(typed->awoken);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("CheckMarkCell"));
    EXPECT_EQ(typed->titleLabel->text(), QStringLiteral("Buy milk"));
    // isChecked is true, so bind calls setHidden(false).
    EXPECT_FALSE(typed->checkImageView->isHidden());
}

// The bindings are held by their common base, so the identifier and the cell type must come from
// the object itself. Static typing would give the same answer for both elements.
TEST_F(CellBinding, TheErasedBindingAnswersItsDynamicType)
{
    registerNibBindings(table, {cellBindingType<CheckMarkCellBinding>(), cellBindingType<PlainCellBinding>()});
    const std::vector<std::shared_ptr<ICellAnyBinding>> bindings{
        std::make_shared<CheckMarkCellBinding>(CheckViewModel{QStringLiteral("a"), false}),
        std::make_shared<PlainCellBinding>(CheckViewModel{QStringLiteral("b"), false}),
    };
    auto *first = dequeueReusableCell(table, *bindings[0]);
    auto *second = dequeueReusableCell(table, *bindings[1]);
    EXPECT_NE(dynamic_cast<CheckMarkCell *>(first), nullptr);
    // Also protects the static_cast below, which does no check of its own.
    ASSERT_NE(dynamic_cast<PlainCell *>(second), nullptr);
    EXPECT_EQ(second->reuseIdentifier(), QStringLiteral("PlainCell"));
    EXPECT_EQ(static_cast<PlainCell *>(second)->titleLabel->text(), QStringLiteral("b"));
}

TEST_F(CellBinding, ReuseShowsOnlyWhatTheLastBindingAskedFor)
{
    registerNibBindings(table, {cellBindingType<CheckMarkCellBinding>()});
    auto *cell = static_cast<CheckMarkCell *>(dequeueReusableCell(table, CheckMarkCellBinding({QStringLiteral("one"), true})));
    EXPECT_FALSE(cell->checkImageView->isHidden());
    // Binds the same cell again, as happens when a table reuses it for another row. The mark goes
    // from shown to hidden, which fails if bind leaves old state behind.
    CheckMarkCellBinding({QStringLiteral("two"), false}).bindAny(cell);
    EXPECT_TRUE(cell->checkImageView->isHidden());
    EXPECT_EQ(cell->titleLabel->text(), QStringLiteral("two"));
}

// bindAny receives an untyped view, so it must compare the type before calling bind. A cell of
// another class and a null pointer are both ignored, without a crash.
TEST_F(CellBinding, AForeignViewIsLeftAsItIs)
{
    PlainCell foreign;
    foreign.titleLabel = new kit::Label(&foreign);
    foreign.titleLabel->setText(QStringLiteral("untouched"));
    CheckMarkCellBinding({QStringLiteral("x"), true}).bindAny(&foreign);
    CheckMarkCellBinding({QStringLiteral("x"), true}).bindAny(nullptr);
    EXPECT_EQ(foreign.titleLabel->text(), QStringLiteral("untouched"));

    // Another class registered under the binding's name comes back unfilled.
    table.registerClass(kit::ViewClass::of<PlainCell>(), QStringLiteral("CheckMarkCell"));
    // This PlainCell was made from its class, so its titleLabel is null. Dequeuing still returns
    // it, and the binding must skip it because it expects a CheckMarkCell.
    kit::TableViewCell *cell = dequeueReusableCell(table, CheckMarkCellBinding({QStringLiteral("x"), true}));
    EXPECT_NE(dynamic_cast<PlainCell *>(cell), nullptr);
}

// Header-footer views use the same binding interface as cells, with the identifier again taken
// from the view's class.
TEST_F(CellBinding, HeaderFooterViewsGoThroughCellBindings)
{
    registerHeaderFooterClassBindings(table, {cellBindingType<SectionTitleViewBinding>()});
    SectionTitleViewBinding binding;
    binding.title = QStringLiteral("Overdue");
    auto *view = dynamic_cast<SectionTitleView *>(dequeueReusableHeaderFooterView(table, binding));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, QStringLiteral("Overdue"));
    EXPECT_EQ(view->reuseIdentifier(), QStringLiteral("SectionTitleView"));
}

// ---------------------------------------------------------------- sectioned data

enum class Payload { first, second };

// Two items built from the same payload get different identifiers and so are unequal. A copy keeps
// its identifier and stays equal after its data changes, and both hash functions must agree with
// that.
TEST(SectionedData, ItemsAreEqualByIdentifierOnly)
{
    const Item<Payload> a(Payload::first);
    const Item<Payload> b(Payload::first);
    EXPECT_FALSE(a == b);
    EXPECT_NE(a.identifier, b.identifier);

    Item<Payload> changed = a;
    changed.data = Payload::second;
    EXPECT_TRUE(changed == a);
    EXPECT_EQ(qHash(changed), qHash(a));
    EXPECT_EQ(std::hash<Item<Payload>>{}(changed), std::hash<Item<Payload>>{}(a));

    // Three values go in, but changed has the identifier of a, so two remain.
    QSet<Item<Payload>> set{a, b, changed};
    EXPECT_EQ(set.size(), 2);
    std::unordered_set<Item<Payload>> std_set{a, b, changed};
    EXPECT_EQ(std_set.size(), 2u);
}

// Also shows that a section type can be a local enum and that rows keep the order in which they
// were given.
TEST(SectionedData, GroupsHoldTheirRowsInOrder)
{
    enum class Section { top, bottom };
    std::vector<Group<Section, QString>> groups{
        {Section::top, {Item<QString>(QStringLiteral("a")), Item<QString>(QStringLiteral("b"))}},
        {Section::bottom, {Item<QString>(QStringLiteral("c"))}},
    };
    EXPECT_EQ(groups[0].items[1].data, QStringLiteral("b"));
    EXPECT_EQ(groups[1].section, Section::bottom);
}

}  // namespace

#include "CellBindingTests.moc"
