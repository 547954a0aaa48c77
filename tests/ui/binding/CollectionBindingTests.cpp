/*
 * Tests the same binding idea for collection views, where cells are joined by supplementary views
 * such as headers and footers. A cell is found by its identifier alone, a supplementary view by
 * its kind together with its identifier, and both parts come from the binding's type. The tests
 * register bindings by nib or by class, dequeue through them and check that the returned view is
 * filled. They also check that a missing registration ends the process and that views of another
 * type are left alone.
 */
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/binding/ICellBinding.h"
#include "ui/binding/ISupplementaryBinding.h"

#include <gtest/gtest.h>

namespace {

struct EntryViewModel {
    QString title;
};

class EntryRowCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    QString title;
};

class EntryGridCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    QString title;
};

class SearchHeader : public kit::CollectionReusableView {
    Q_OBJECT
public:
    // Starts at -1, which differs from the binding's default of 0, so an unbound header can be
    // told from one bound with defaults.
    int layout = -1;
    // Set by the nib factory alone, which separates a nib-made header from one made by class.
    bool fromNib = false;
};

class Separator : public kit::CollectionReusableView {
    Q_OBJECT
public:
    bool bound = false;
};

// Having a virtual bind, this is not an aggregate, so tests create it first and then set
// viewModel.
struct EntryRowCellBinding : ICellBinding<EntryRowCell> {
    EntryViewModel viewModel;
    void bind(EntryRowCell &cell) const override { cell.title = viewModel.title; }
};

struct EntryGridCellBinding : ICellBinding<EntryGridCell> {
    EntryViewModel viewModel;
    void bind(EntryGridCell &cell) const override { cell.title = viewModel.title; }
};

// Passes its own type to the base, and elementKind is static, so the kind can be read at
// registration, when no binding object exists yet.
struct SearchHeaderBinding : ISupplementaryBinding<SearchHeaderBinding, SearchHeader> {
    int layout = 0;
    static QString elementKind() { return kit::CollectionView::elementKindSectionHeader; }
    void bind(SearchHeader &view) const override { view.layout = layout; }
};

// Registered as a footer, which lets a test ask for it under the header kind and expect failure.
struct SeparatorBinding : ISupplementaryBinding<SeparatorBinding, Separator> {
    static QString elementKind() { return kit::CollectionView::elementKindSectionFooter; }
    void bind(Separator &view) const override { view.bound = true; }
};

class CollectionBinding : public ::testing::Test {
protected:
    // The registry outlives the fixture, so these names are registered anew for each test. Being
    // there does not make a nib usable by the collection; a register call must still link it.
    void SetUp() override
    {
        auto &nibs = kit::NibRegistry::shared();
        nibs.registerNib(QStringLiteral("EntryRowCell"), [] { return new EntryRowCell; });
        nibs.registerNib(QStringLiteral("EntryGridCell"), [] { return new EntryGridCell; });
        nibs.registerNib(QStringLiteral("SearchHeader"), [] {
            auto *h = new SearchHeader;
            h->fromNib = true;
            return h;
        });
        nibs.registerNib(QStringLiteral("Separator"), [] { return new Separator; });
    }
    // Takes ownership of its layout, and is built anew for each test, so registrations don't carry
    // over.
    kit::CollectionView collection{std::make_unique<kit::CollectionViewFlowLayout>()};
};

// Both bindings carry an EntryViewModel, so the identifier can't be derived from the view model.
// Different titles show that each cell was filled by its own binding.
TEST_F(CollectionBinding, BindingsSharingAViewModelUseTwoIdentifiers)
{
    registerNibBindings(collection, {cellBindingType<EntryRowCellBinding>(), cellBindingType<EntryGridCellBinding>()});
    EntryRowCellBinding row;
    row.viewModel.title = QStringLiteral("Inbox");
    EntryGridCellBinding grid;
    grid.viewModel.title = QStringLiteral("Today");
    auto *rowCell = dynamic_cast<EntryRowCell *>(dequeueReusableCell(collection, row, {0, 0}));
    auto *gridCell = dynamic_cast<EntryGridCell *>(dequeueReusableCell(collection, grid, {0, 1}));
    ASSERT_NE(rowCell, nullptr);
    ASSERT_NE(gridCell, nullptr);
    EXPECT_EQ(rowCell->reuseIdentifier(), QStringLiteral("EntryRowCell"));
    EXPECT_EQ(gridCell->reuseIdentifier(), QStringLiteral("EntryGridCell"));
    EXPECT_EQ(rowCell->title, QStringLiteral("Inbox"));
    EXPECT_EQ(gridCell->title, QStringLiteral("Today"));
}

TEST_F(CollectionBinding, OneRegistrationDoesNotServeTheOtherType)
{
    registerClassBindings(collection, {cellBindingType<EntryRowCellBinding>()});
    EXPECT_NE(dynamic_cast<EntryRowCell *>(dequeueReusableCell(collection, EntryRowCellBinding{}, {0, 0})), nullptr);
    // Fails although the EntryGridCell nib is in the shared registry, because this collection was
    // told just about the row cell.
    EXPECT_DEATH(dequeueReusableCell(collection, EntryGridCellBinding{}, {0, 0}), "Unable to dequeue a cell with identifier \"EntryGridCell\"");
}

TEST_F(CollectionBinding, SupplementaryViewsRegisterUnderTheirKind)
{
    // One call registers two kinds: each entry carries its own, so the header and the footer end
    // up under different keys.
    registerSupplementaryNibBindings(collection, {supplementaryBindingType<SearchHeaderBinding>(), supplementaryBindingType<SeparatorBinding>()});
    SearchHeaderBinding header;
    header.layout = 1;
    auto *view = dynamic_cast<SearchHeader *>(dequeueSupplementaryView(collection, header, {0, 0}));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->fromNib);
    // 1 is neither the view's initial -1 nor the binding's default 0, so it must come from this
    // binding object.
    EXPECT_EQ(view->layout, 1);
    EXPECT_EQ(view->reuseIdentifier(), QStringLiteral("SearchHeader"));
    // Uses section 1 and a default binding; the bound flag alone shows that bind ran.
    auto *separator = dynamic_cast<Separator *>(dequeueSupplementaryView(collection, SeparatorBinding{}, {1, 0}));
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->bound);
    // The separator was registered as a footer, not as a header.
    EXPECT_DEATH(collection.dequeueReusableSupplementaryView(kit::CollectionView::elementKindSectionHeader, QStringLiteral("Separator"), {0, 0}),
                 "Unable to dequeue a view of kind");
}

TEST_F(CollectionBinding, ClassFormsAndForeignViews)
{
    // An empty list is accepted and must not get in the way of the real registration that follows.
    registerSupplementaryClassBindings(collection, {});
    registerSupplementaryClassBindings(collection, {supplementaryBindingType<SeparatorBinding>()});
    EXPECT_NE(dynamic_cast<Separator *>(dequeueSupplementaryView(collection, SeparatorBinding{}, {0, 0})), nullptr);

    Separator foreign;
    SearchHeaderBinding header;
    header.layout = 1;
    // The view is a Separator, not a SearchHeader, so bindAny must leave it as it is; the null
    // pointer after it must be ignored as well.
    header.bindAny(&foreign);
    header.bindAny(nullptr);
    EXPECT_FALSE(foreign.bound);
    EXPECT_EQ(SearchHeaderBinding::supplementaryAnyType().name(), QStringLiteral("SearchHeader"));
    // The type description carries the kind returned by the binding's static elementKind, which
    // registration relies on.
    EXPECT_EQ(supplementaryBindingType<SeparatorBinding>().elementKind, kit::CollectionView::elementKindSectionFooter);
}

}  // namespace

#include "CollectionBindingTests.moc"
