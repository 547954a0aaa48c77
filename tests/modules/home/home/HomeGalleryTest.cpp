/*
 * Seeds three lists and their tasks once, then builds a new home module for each of the four pairs
 * of layout and theme. Each pass puts home in a split view with a plain second column, types a
 * query into the real line edit, and checks that the search screen has taken that column before
 * the window is grabbed. Layout and theme travel through user defaults, so they are written before
 * the module is built.
 */
#include "HomeTestSupport.h"

#include "modules/home/search/SearchViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/text/TextField.h"
#include "ui/cells/home/SearchView.h"

#include "support/Pictures.h"

#include <QDir>
#include <QSplitter>
#include <QLineEdit>
#include <QTest>

using namespace hometest;

// The home column beside a search in progress, in both layouts and both appearances, written
// as PNGs for a person to look at once they show both.
class HomeGallery : public HomeModuleTest {};

TEST_F(HomeGallery, RowsAndGridWithThreeListsAndASearch)
{
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT) + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Look {
        QString name, color, icon;
    };
    const Look looks[] = {{"Groceries", "p2color1", "shopping-cart"}, {"Work", "p5color3", "briefcase"}, {"Reading", "p9color0", "book-open"}};
    for (const auto &look : looks) {
        // The seeds spell the query word in several ways: "café" in Groceries, "cafe" in the other
        // two lists, and below them "Café" and a finished "CAFE" without a list. The "Something
        // else" tasks do not contain it. No assertion here checks which ones are found; that is
        // left to the picture.
        const QUuid id = addList(look.name);
        store->updateList(id, {.color = look.color, .icon = look.icon});
        addTask({.name = look.name == "Groceries" ? QStringLiteral("Coffee beans for the café") : QStringLiteral("Call about the cafe"),
                 .listId = id});
        addTask({.name = QStringLiteral("Something else"), .listId = id});
    }
    addTask({.name = QStringLiteral("Café au lait"), .due = local(2026, 6, 15, 9, 0)});
    addTask({.name = QStringLiteral("CAFE receipts"), .isDone = true});
    deliver();

    for (const char *layout : {"row", "grid"}) {
        for (const char *theme : {"systemLight", "systemDark"}) {
            foundation::UserDefaults::standard().set(QStringLiteral("homeViewType"), QString::fromLatin1(layout));
            foundation::UserDefaults::standard().set(QStringLiteral("userInterfaceStyle"), QString::fromLatin1(theme));
            auto built = homeAssembly->build(std::make_shared<HomeModuleInput>(), ModulePresentationStyle::child);
            home = std::dynamic_pointer_cast<HomeViewController>(built);
            auto split = std::make_shared<kit::SplitViewController>();
            split->setViewControllers({home, std::make_shared<kit::ViewController>()});
            split->setDelegate(home);
            split->setOverrideUserInterfaceStyle(home->overrideUserInterfaceStyle());
            window.show(split, QSize(1000, 640));
            window->resize(1000, 640);
            split->view()->resize(1000, 640);
            deliver();
            // The header view is requested only after a layout pass, and the assertion below
            // guards the dereference of the cast's result.
            home->collectionView->layoutIfNeeded();
            auto *header = dynamic_cast<SearchView *>(
                home->collectionView->supplementaryView(kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, 0)));
            ASSERT_TRUE(header);
            header->searchBar->becomeFirstResponder();
            QTest::keyClicks(header->searchBar->searchTextField()->lineEdit(), QStringLiteral("cafe"));
            deliver();
            // This column began as a plain controller, so finding the search screen in it shows
            // that typing swapped it in.
            ASSERT_EQ(split->viewControllers()[1], home->search().screen);
            QCoreApplication::processEvents();   // the posted layout requests a running program would handle
            window->layoutIfNeeded();
            // mid(6) drops "system", so "systemDark" in the grid gives home-grid-dark.png.
            const QString file = folder + QStringLiteral("/home-%1-%2.png").arg(layout, QString::fromLatin1(theme).mid(6).toLower());
            const QImage picture = window->grab().toImage();
            testsupport::expectPictureOfAScreen(picture, QSize(1000, 640), file.toStdString());
            // The search stands beside the home column, both on screen.
            EXPECT_TRUE(home->collectionView->isVisible());
            EXPECT_TRUE(home->search().screen->view()->isVisible());
            EXPECT_TRUE(picture.save(file)) << file.toStdString();
            // Both go before the next pass, which builds its own home and shows the window again.
            window.reset();
            home.reset();
        }
    }
}
