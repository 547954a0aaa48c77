#pragma once

#include "ListStoreTest.h"

#include "modules/tasklists/inboxList/InboxListAssembly.h"
#include "modules/tasklists/inboxList/InboxListViewController.h"
#include "modules/tasklists/list/ListAssembly.h"
#include "modules/tasklists/list/ListViewController.h"
#include "platform/kit/presentation/AdaptivePresentationControllerDelegate.h"
#include "platform/kit/application/WindowScene.h"
#include "platform/review/ReviewRequestRecorder.h"
#include "store/model/SortType.h"
#include "support/ShownWindow.h"

#include <memory>

namespace liststest {

// The screens share the module tests' store fixture.
using namespace moduletest;

// What the Home screen is to a list screen: it records what it is told.
class RecordingOwner final : public ListViewControllerDelegate,
                             public InboxListViewControllerDelegate,
                             public kit::AdaptivePresentationControllerDelegate {
public:
    void listDidClose() override { calls << QStringLiteral("listDidClose"); }
    void listWillRemove() override { calls << QStringLiteral("listWillRemove"); }
    void listDidRemove() override { calls << QStringLiteral("listDidRemove"); }
    void inboxListDidClose() override { calls << QStringLiteral("inboxListDidClose"); }
    QStringList calls;
};

// Both list screens built through their assemblies over the real store, shown in a window of
// an active scene, with the review prompt recorded.
class ListScreenTest : public ListStoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances the virtual clock in small steps, letting store work land on the way.
    void advance(double seconds);

    std::shared_ptr<ListViewController> openList(const QUuid &listId, std::shared_ptr<RecordingOwner> owner = nullptr);
    std::shared_ptr<InboxListViewController> openInbox(std::shared_ptr<RecordingOwner> owner = nullptr);
    void show(const std::shared_ptr<ListViewController> &screen);
    void closeScreen();

    // Row names of one section as the table shows them.
    QStringList rows(int section) const;
    CheckCell *cell(int section, int row) const;
    void tapCheck(int section, int row);
    void tapUndo();
    bool bannerVisible() const;
    void addInboxSettings(SortType sort, bool ascending, bool hideCompleted, const QString &color = QStringLiteral("p0color0"));
    // Saves the PNG of the window under the test output folder.
    void grab(const QString &name);

    std::shared_ptr<ListAssembly> listAssembly;
    std::shared_ptr<InboxListAssembly> inboxAssembly;
    std::shared_ptr<ListViewController> screen;
    std::shared_ptr<kit::WindowScene> scene;
    testsupport::ShownWindow window;
    std::shared_ptr<review::ReviewRequestRecorder> reviews = std::make_shared<review::ReviewRequestRecorder>();
};

}  // namespace liststest
