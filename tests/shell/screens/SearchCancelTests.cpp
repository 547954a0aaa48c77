// Search's Cancel shows only while search is active, through sheets and theme changes.
#include "ScreenTour.h"

#include "modules/home/home/HomeViewController.h"
#include "modules/settings/appearance/AppearanceViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/TextField.h"
#include "ui/cells/home/SearchView.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/cells/settings/ThemeItemView.h"
#include "ui/views/NavigationBarView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace screentour {
namespace {

class SearchCancel : public ScreenTour {
public:
    kit::SearchBar *bar() const
    {
        for (auto *view : home()->collectionView->findChildren<SearchView *>())
            if (view->isVisible())
                return view->searchBar;
        return nullptr;
    }
    // Settings, the theme screen, the dark or light tile, back and closed, by the pointer.
    void chooseTheme(int tile)
    {
        tap(home()->settingsButton);
        ASSERT_TRUE(tapCell(foundation::localized(QStringLiteral("kSettingsTheme"))));
        const auto appearance = std::dynamic_pointer_cast<AppearanceViewController>(topmost());
        ASSERT_TRUE(appearance);
        auto *themes = dynamic_cast<ThemeCell *>(appearance->tableView->cellForRow({0, 0}));
        ASSERT_TRUE(themes);
        tap(themes->findChildren<ThemeItemView *>().at(tile)->coverButton);
        tap(appearance->navigationBarView->leftButton);
        topmost()->dismiss(false);
        settleAll();
        ASSERT_FALSE(presents());
    }
};

TEST_F(SearchCancel, ShowsOnlyWhileSearchIsActiveThroughASheetAndAThemeChange)
{
    for (const Stop &stop : stops())
        if (stop.module == QLatin1String("home") && stop.idiom == kit::UserInterfaceIdiom::pad)
            ASSERT_TRUE(open(stop));
    window()->activateWindow();
    QApplication::setActiveWindow(window());
    ASSERT_TRUE(bar());
    QLineEdit *field = bar()->searchTextField()->lineEdit();

    // Clicked into and left empty for the settings: search stays on, Cancel with it, through the
    // sheet and the theme changes.
    QTest::mouseClick(field, Qt::LeftButton);
    settleAll();
    EXPECT_TRUE(home()->search().isActive());
    EXPECT_TRUE(bar()->showsCancelButton());
    for (const int tile : {1, 0}) {
        SCOPED_TRACE(tile);
        chooseTheme(tile);
        ASSERT_TRUE(bar());
        EXPECT_TRUE(home()->search().isActive());
        EXPECT_FALSE(bar()->cancelButton()->isHidden());
    }
    // Cancel ends it; the keyboard handed to the empty field by the window, and back to it by a
    // closed sheet, brings neither search nor Cancel back.
    tap(bar()->cancelButton());
    settleAll();
    ASSERT_FALSE(home()->search().isActive());
    field = bar()->searchTextField()->lineEdit();
    field->setFocus(Qt::ActiveWindowFocusReason);
    settleAll();
    for (const int tile : {1, 0}) {
        SCOPED_TRACE(tile);
        chooseTheme(tile);
        ASSERT_TRUE(bar());
        EXPECT_FALSE(home()->search().isActive());
        EXPECT_TRUE(bar()->cancelButton()->isHidden());
    }
    // Typing there starts the search, Cancel with it; what was found keeps both through a
    // theme change.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("report"));
    settleAll();
    EXPECT_TRUE(home()->search().isActive());
    EXPECT_FALSE(bar()->cancelButton()->isHidden());
    chooseTheme(1);
    EXPECT_TRUE(home()->search().isActive());
    EXPECT_FALSE(bar()->cancelButton()->isHidden());
    EXPECT_EQ(bar()->text(), QStringLiteral("report"));
}

}  // namespace
}  // namespace screentour
