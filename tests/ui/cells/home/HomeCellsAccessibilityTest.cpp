#include "platform/kit/SearchBar.h"
#include "ui/accessibility/Swizzler.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/EmptyCell.h"
#include "ui/cells/home/HomeCellNibs.h"
#include "ui/cells/home/HomeGridCell.h"
#include "ui/cells/home/HomeRowCell.h"
#include "ui/cells/home/SearchView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Switched on for the test, left as it was found afterwards.
class HomeCellIdentifiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        wasOn_ = Swizzler::shared().isSwizzled;
        Swizzler::shared().resetForTesting();
        Swizzler::shared().performSwizzlingsIfNeeded();
        registerHomeCellNibs();
    }
    void TearDown() override
    {
        Swizzler::shared().resetForTesting();
        if (wasOn_)
            Swizzler::shared().performSwizzlingsIfNeeded();
    }

private:
    bool wasOn_ = false;
};

template <typename T>
std::function<std::unique_ptr<kit::View>()> loader()
{
    return [] { return std::unique_ptr<kit::View>(kit::View::loadFromNib<T>()); };
}

TEST_F(HomeCellIdentifiers, EveryCellAndOutletIsNamedAfterItsClassAndProperty)
{
    const std::pair<QString, std::function<std::unique_ptr<kit::View>()>> cells[] = {
        {"HomeRowCell", loader<HomeRowCell>()},         {"HomeGridCell", loader<HomeGridCell>()},
        {"AddListRowCell", loader<AddListRowCell>()},   {"AddListGridCell", loader<AddListGridCell>()},
        {"EmptyCell", loader<EmptyCell>()},             {"SearchView", loader<SearchView>()},
    };
    for (const auto &[name, load] : cells) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<kit::View> view = load();
        auto *accessible = dynamic_cast<Accessible *>(view.get());
        ASSERT_NE(accessible, nullptr);
        const AccessibleMirror mirror = accessible->accessibleMirror();
        EXPECT_EQ(mirror.className, name);
        // Cells carry their class name; the header is a plain reusable view and carries none.
        EXPECT_EQ(view->accessibilityIdentifier(), dynamic_cast<kit::CollectionViewCell *>(view.get()) ? name : QString());
        for (const AccessibleProperty &property : mirror.properties) {
            ASSERT_NE(property.view, nullptr) << property.label.toStdString();
            EXPECT_EQ(property.view->objectName(), name + "." + property.label);
        }
    }
    std::unique_ptr<HomeRowCell> row(kit::View::loadFromNib<HomeRowCell>());
    EXPECT_EQ(row->tasksContainerView->accessibilityIdentifier(), QStringLiteral("HomeRowCell.tasksContainerView"));
    std::unique_ptr<SearchView> header(kit::View::loadFromNib<SearchView>());
    EXPECT_EQ(header->searchBar->accessibilityIdentifier(), QStringLiteral("SearchView.searchBar"));
}

}  // namespace
