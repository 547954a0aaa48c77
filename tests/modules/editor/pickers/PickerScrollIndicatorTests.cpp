// The pickers show their scroll indicator for a moment when they appear, so a list longer than
// the sheet says so at once.

#include "../support/EditorModules.h"

#include "modules/editor/customRepeat/CustomRepeatModuleInput.h"
#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/lists/TableView.h"

#include <QApplication>
#include <QScrollBar>

using namespace editortest;

namespace {

class PickerScrollIndicator : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
        // A short window, so that every picker's rows are longer than its sheet.
        window->resize(900, 200);
        settle();
    }

    // Steps the clock until the table named `id` shows and flashes; then how long the flash lasts.
    void expectFlashOnAppear(const QString &id)
    {
        // The helper runs for four pickers in one test, so the trace tells which of them failed.
        SCOPED_TRACE(id.toStdString());
        kit::TableView *table = nullptr;
        // A negative value means no flash seen yet. It ends the loop once set, and the assertion
        // after the loop relies on it.
        double flashStarted = -1;
        double elapsed = 0;
        // Gives up after three seconds of virtual time. The clock moves only when no flash is
        // found, so on leaving the loop the flash is at most one 0.05 s step old.
        for (; elapsed < 3 && flashStarted < 0; elapsed += 0.05) {
            deliver();
            // Looked up afresh on each step, because the table does not exist until the sheet's
            // view is in the window.
            table = find<kit::TableView>(id);
            if (table && table->isFlashingScrollIndicators())
                flashStarted = elapsed;
            else
                (*clock)->advance(0.05);
        }
        // Tells a sheet that never came up from one that came up without flashing.
        ASSERT_TRUE(table);
        ASSERT_GE(flashStarted, 0) << "no flash after the sheet appeared";
        QApplication::processEvents();  // the area shows a needed bar on its next turn
        EXPECT_TRUE(table->verticalScrollIndicator()->isVisible());
        (*clock)->advance(kit::ScrollView::scrollIndicatorFlashDuration - 0.05);
        // The flash was up to 0.05 s old when found, so after its duration less 0.05 s it must
        // still be running. The next 0.1 s takes it past its end whatever its age was.
        EXPECT_TRUE(table->isFlashingScrollIndicators());
        (*clock)->advance(0.1);
        EXPECT_FALSE(table->isFlashingScrollIndicators());
        settle();
    }
};

TEST_F(PickerScrollIndicator, EachPickerFlashesItsIndicatorWhenItAppears)
{
    // The list picker's length depends on the stored lists, so it needs enough of them to overflow
    // the short window.
    for (int i = 0; i < 12; ++i)
        addList(QStringLiteral("List %1").arg(i));

    // Nothing settles between presenting and the helper, which steps the clock itself and has to
    // catch the flash as it begins.
    handler->present(Module(QStringLiteral("priorityPreview")),
                     std::make_shared<PriorityPreviewModuleInput>(QUuid::createUuid(), PriorityType::none, nullptr), true);
    expectFlashOnAppear(QStringLiteral("PriorityPreviewViewController.tableView"));
    top()->dismiss(false);
    settle();

    handler->present(Module(QStringLiteral("listPreview")),
                     std::make_shared<ListPreviewModuleInput>(QUuid::createUuid(), std::nullopt, nullptr), true);
    expectFlashOnAppear(QStringLiteral("ListPreviewViewController.tableView"));
    top()->dismiss(false);
    settle();

    handler->present(Module(QStringLiteral("repeatPreview")),
                     std::make_shared<RepeatPreviewModuleInput>(QUuid::createUuid(), std::nullopt, std::nullopt,
                                                                std::nullopt, nullptr),
                     true);
    expectFlashOnAppear(QStringLiteral("RepeatPreviewViewController.tableView"));
    // Dismisses until nothing is left on the root, however many controllers the repeat sheet was
    // presented with, so the next presentation starts from a bare root.
    while (root->presentedViewController()) {
        root->presentedViewController()->dismiss(false);
        settle();
    }

    // The custom rule editor is pushed, not presented, so it needs a navigation controller on top.
    // An empty controller serves as the bottom of its stack.
    auto nav = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    nav->setNavigationBarHidden(true);
    root->present(nav, false);
    // The container has to be in place before the push, so that the helper times the pushed screen
    // alone.
    settle();
    handler->push(Module(QStringLiteral("customRepeat")),
                  std::make_shared<CustomRepeatModuleInput>(std::nullopt, nullptr, std::nullopt), true);
    expectFlashOnAppear(QStringLiteral("CustomRepeatViewController.tableView"));
}

}  // namespace
