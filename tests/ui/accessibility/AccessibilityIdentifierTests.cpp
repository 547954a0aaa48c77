/*
 * Tests how views, controllers and bar button items get accessibility identifiers of the form
 * Owner.property. Probe classes describe their properties through accessibleMirror, and the code
 * under test turns those labels into identifiers. Some tests call the naming functions directly;
 * others turn on the process-wide Swizzler and check that loading a controller, loading a nib or
 * setting a bar button triggers the naming. Because that switch is shared, the fixture resets it
 * around each test.
 */
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/NavigationBar.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"
#include "ui/accessibility/Swizzler.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

namespace {

// Its mirror mixes the cases that matter: a view to be named, a view whose label rules it out, and
// a bar button item, which is not a view. The two views are null until viewDidLoad creates them,
// whereas addItem exists from construction.
class ProbeController : public kit::ViewController, public Accessible {
public:
    QPointer<kit::Label> titleLabel;
    QPointer<kit::View> delegate;
    kit::BarButtonItemPtr addItem = std::make_shared<kit::BarButtonItem>();
    int viewDidLoadCalls = 0;

    AccessibleMirror accessibleMirror() const override
    {
        return {"ProbeController", {{"titleLabel", titleLabel}, {"delegate", delegate}, {"addItem", addItem}}};
    }

protected:
    // Creating the views here means that naming must happen after this body has run; earlier, the
    // mirror would hold null pointers. The counter shows how often one load runs it.
    void viewDidLoad() override
    {
        ++viewDidLoadCalls;
        titleLabel = new kit::Label(view());
        delegate = new kit::View(view());
    }
};

// Builds its label in the constructor, so the mirror is complete as soon as a nib factory returns
// the cell.
class ProbeCell : public kit::TableViewCell, public Accessible {
    Q_OBJECT
public:
    explicit ProbeCell(QWidget *parent = nullptr) : kit::TableViewCell(parent)
    {
        nameLabel = new kit::Label(contentView());
    }
    QPointer<kit::Label> nameLabel;
    AccessibleMirror accessibleMirror() const override { return {"ProbeCell", {{"nameLabel", nameLabel}}}; }
};

// Leaves the process-wide switch as it found it, so other suites see no difference.
class AccessibilityIdentifiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the reset, so that TearDown knows whether to switch it back on.
        wasOn_ = Swizzler::shared().isSwizzled;
        Swizzler::shared().resetForTesting();
    }
    void TearDown() override
    {
        // Reset first, since the test itself may have switched it on; the earlier state is then
        // rebuilt from wasOn_.
        Swizzler::shared().resetForTesting();
        if (wasOn_)
            Swizzler::shared().performSwizzlingsIfNeeded();
    }

private:
    bool wasOn_ = false;
};

// Goes through the three triggers, controller load, nib load and setting a bar button, with the
// switch off. Together they are the baseline for the tests that switch it on.
TEST_F(AccessibilityIdentifiers, NothingIsAssignedUntilSwitchedOn)
{
    auto controller = std::make_shared<ProbeController>();
    controller->loadViewIfNeeded();
    EXPECT_TRUE(controller->titleLabel->accessibilityIdentifier().isEmpty());
    EXPECT_TRUE(controller->addItem->accessibilityIdentifier().isEmpty());

    // The registry is shared by the process, so the entry is removed at the end. The checks
    // between are EXPECTs, which let the test go on to reach that removal.
    kit::NibRegistry::shared().registerNib("ProbeCell", [] { return new ProbeCell; });
    std::unique_ptr<ProbeCell> cell(kit::NibRegistry::shared().loadView<ProbeCell>());
    EXPECT_TRUE(cell->accessibilityIdentifier().isEmpty());
    EXPECT_TRUE(cell->nameLabel->accessibilityIdentifier().isEmpty());

    kit::NavigationItem item;
    auto bar = std::make_shared<kit::BarButtonItem>();
    item.setRightBarButtonItem(bar);
    EXPECT_TRUE(bar->accessibilityIdentifier().isEmpty());
    kit::NibRegistry::shared().unregister("ProbeCell");
}

TEST_F(AccessibilityIdentifiers, SwitchingOnTwiceInstallsOnceAndControllersGetTheirNames)
{
    Swizzler::shared().performSwizzlingsIfNeeded();
    // The repeated call must change nothing: the controller loaded below still runs viewDidLoad
    // once.
    Swizzler::shared().performSwizzlingsIfNeeded();
    EXPECT_TRUE(Swizzler::shared().isSwizzled);

    auto controller = std::make_shared<ProbeController>();
    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->viewDidLoadCalls, 1);
    EXPECT_EQ(controller->titleLabel->accessibilityIdentifier(), "ProbeController.titleLabel");
    EXPECT_TRUE(controller->titleLabel->accessibleName().isEmpty()) << "an identifier is not read out";
    // The view exists by now, so the empty identifier comes from its label and not from a null
    // pointer.
    EXPECT_TRUE(controller->delegate->accessibilityIdentifier().isEmpty());
    EXPECT_EQ(controller->addItem->accessibilityIdentifier(), "ProbeController.addItem");
}

TEST_F(AccessibilityIdentifiers, LabelRules)
{
    // The rules these cases pin down: the label is split at dots and its first non-empty part is
    // used, and a part containing "delegate" gives no identifier. So "..button.x" gives "button",
    // "delegateView.x" is refused, and "x.delegate" passes because the check sees just "x".
    struct Case {
        const char *label;
        const char *expected;  // empty: no identifier
    } cases[] = {
        {"titleLabel", "Owner.titleLabel"},
        {"lazy.storage", "Owner.lazy"},
        {"..button.x", "Owner.button"},
        {"", ""},
        {"...", ""},
        {"delegate", ""},
        {"textdelegate", ""},
        {"delegateView.x", ""},
        {"x.delegate", "Owner.x"},
        {"cellDelegate", "Owner.cellDelegate"},  // only the lower-case text counts
    };
    for (const Case &c : cases) {
        // A new view for each case, so that an identifier from an earlier one can't hide a missing
        // assignment.
        kit::View view;
        setupAccessibilityIdentifiers(AccessibleMirror("Owner", {{c.label, &view}}));
        EXPECT_EQ(view.accessibilityIdentifier(), QString::fromLatin1(c.expected)) << "label '" << c.label << "'";
    }
}

TEST_F(AccessibilityIdentifiers, SuperclassPartIsTreatedOnlyWhenAnOwnPropertyQualifies)
{
    kit::View own, base, other;
    // Builds a Sub part with a null property and one chosen by the caller, on top of a Base part
    // with two views that qualify.
    auto mirror = [&](QWidget *ownValue, const char *ownLabel) {
        return AccessibleMirror("Sub", {{"counter", nullptr}, {ownLabel, ownValue}},
                                AccessibleMirror("Base", {{"baseView", &base}, {"other", &other}}));
    };
    // ownView qualifies although counter is null, so the Base part is handled as well, under its
    // own name rather than "Sub".
    setupAccessibilityIdentifiers(mirror(&own, "ownView"));
    EXPECT_EQ(own.accessibilityIdentifier(), "Sub.ownView");
    EXPECT_EQ(base.accessibilityIdentifier(), "Base.baseView");
    EXPECT_EQ(other.accessibilityIdentifier(), "Base.other");

    // A fresh view is needed because base already carries an identifier. Here the Sub part has a
    // refused label and a null value, so nothing qualifies and Base is skipped.
    kit::View base2;
    setupAccessibilityIdentifiers(AccessibleMirror("Sub", {{"delegate", &own}, {"nothing", nullptr}},
                                                   AccessibleMirror("Base", {{"baseView", &base2}})));
    EXPECT_TRUE(base2.accessibilityIdentifier().isEmpty());
}

TEST_F(AccessibilityIdentifiers, StackViewsWalkOnlyTheirArrangedSubviews)
{
    kit::StackView stack;
    auto *arranged = new ProbeCell;
    stack.addArrangedSubview(arranged);
    // A child widget of the stack that was not added as an arranged subview, so the walk must pass
    // it by.
    auto *loose = new ProbeCell(&stack);
    // Called directly with the switch off: the walk itself doesn't depend on the Swizzler.
    recursivelyUpdateAccessibilityIdentifiers(&stack);

    EXPECT_EQ(arranged->accessibilityIdentifier(), "ProbeCell");
    EXPECT_EQ(arranged->nameLabel->accessibilityIdentifier(), "ProbeCell.nameLabel");
    EXPECT_TRUE(loose->accessibilityIdentifier().isEmpty());
    EXPECT_TRUE(loose->nameLabel->accessibilityIdentifier().isEmpty());
}

TEST_F(AccessibilityIdentifiers, NibLoadedCellsAreNamedAfterTheirClass)
{
    Swizzler::shared().performSwizzlingsIfNeeded();
    kit::NibRegistry::shared().registerNib("ProbeCell", [] { return new ProbeCell; });
    // No name is passed, so the nib has to be found from the class, under the name registered
    // above.
    std::unique_ptr<ProbeCell> cell(kit::View::loadFromNib<ProbeCell>());
    EXPECT_EQ(cell->accessibilityIdentifier(), "ProbeCell");
    EXPECT_EQ(cell->nameLabel->accessibilityIdentifier(), "ProbeCell.nameLabel");
    kit::NibRegistry::shared().unregister("ProbeCell");
}

TEST_F(AccessibilityIdentifiers, BarButtonItemsOfANavigationItem)
{
    Swizzler::shared().performSwizzlingsIfNeeded();
    kit::NavigationItem item;
    kit::NavigationBar bar;
    // The bar shows the item while it has no buttons, so the ones found below arrived through
    // later changes to the item.
    bar.show(&item, QString());
    auto right = std::make_shared<kit::BarButtonItem>("Done", kit::BarButtonItem::Style::done, nullptr);
    auto left = std::make_shared<kit::BarButtonItem>("Close", kit::BarButtonItem::Style::plain, nullptr);
    item.setRightBarButtonItem(right);
    item.setLeftBarButtonItem(left);

    // The prefix is the fixed text "UINavigationItem", not the C++ class name, and the rest names
    // the property that was set.
    EXPECT_EQ(right->accessibilityIdentifier(), "UINavigationItem.rightBarButtonItem");
    EXPECT_EQ(left->accessibilityIdentifier(), "UINavigationItem.leftBarButtonItem");
    // The bar's buttons carry the identifiers too, so tests find them on screen.
    EXPECT_NE(bar.findChild<QWidget *>("UINavigationItem.rightBarButtonItem"), nullptr);
    // findChild matches a widget's objectName, so the identifier must also be set there on the
    // bar's own button.
    EXPECT_NE(bar.findChild<QWidget *>("UINavigationItem.leftBarButtonItem"), nullptr);
}

}  // namespace

#include "AccessibilityIdentifierTests.moc"
