/*
 * Stacks nib-loaded views down one page, grabs the page as an image and then measures what was
 * laid out, once for light and once for dark. The fixture owns the page and a running y, which
 * place() moves down after every view, so the order of calls is the order in the picture. Views
 * sized by fittingHeight are filled first, because their height follows from their content. The
 * page is cut to its final height before traits and layout are brought up to date, and the picture
 * is taken last.
 */
#include "platform/kit/controls/GestureRecognizer.h"
#include "platform/kit/application/SystemAppearance.h"
#include "platform/kit/views/View.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/taskrow/CheckCell.h"
#include "ui/views/ButtonsHeaderView.h"
#include "ui/views/EditingNavigationBarView.h"
#include "ui/views/IllustrationView.h"
#include "ui/views/ListHeaderView.h"
#include "ui/views/NavigationBarView.h"
#include "ui/views/TitleView.h"
#include "ui/views/UndoView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

// Every row, bar, banner and header in both appearances, drawn to PNG files for a person to
// look at (output/gallery/light.png and dark.png). The checks are the ones a blank or
// collapsed picture would fail.

namespace {

constexpr int pageWidth = 600;

// Gives the plain open task that the other rows start from; galleryRows() then changes just the
// fields a row is meant to show.
CheckCellViewModel row(const QString &title)
{
    CheckCellViewModel vm;
    vm.title = title;
    vm.date = QStringLiteral("Jun 16");
    vm.listName = QStringLiteral("Home");
    vm.listColor = QStringLiteral("p3color2");
    vm.showListName = true;
    return vm;
}

// The order matters, because the test picks rows by index: 0 is the plain task and 9 the long
// title with links, after five rows for single states and three for priorities. A row inserted
// before index 9 shifts what those checks look at.
std::vector<std::pair<CheckCellViewModel, bool>> galleryRows()
{
    std::vector<std::pair<CheckCellViewModel, bool>> rows;  // model, hovered
    rows.push_back({row("Open task"), false});
    auto done = row("Done task with a note");
    done.isChecked = true;
    done.isNotesExist = true;
    rows.push_back({done, false});
    auto overdue = row("Overdue task");
    overdue.date = QStringLiteral("Yesterday");
    overdue.isExpired = overdue.showOverdue = true;
    rows.push_back({overdue, false});
    auto bell = row("Reminder set");
    bell.isLocalNotificationOn = true;
    rows.push_back({bell, false});
    auto repeat = row("Repeats every week");
    repeat.showRepeat = true;
    rows.push_back({repeat, false});
    auto notes = row("Has a note");
    notes.isNotesExist = true;
    rows.push_back({notes, false});
    // std::pair decays each literal to const char *, so the three pairs share one type although
    // the texts differ in length; the braced list could not be looped over otherwise.
    for (auto [priority, name] : {std::pair{PriorityType::low, "Low priority"}, std::pair{PriorityType::medium, "Medium priority"},
                                  std::pair{PriorityType::high, "High priority"}}) {
        auto r = row(name);
        r.priority = priority;
        rows.push_back({r, false});
    }
    auto links = row("A long title that wraps onto a second line, with a link https://example.org/page and more words");
    links.buttonUrls = {{"example.org", QUrl("https://example.org")}, {"mail", QUrl("mailto:me@example.org")}};
    links.isLocalNotificationOn = links.showRepeat = links.isNotesExist = true;
    rows.push_back({links, false});
    auto hovered = row("Hovered row");
    hovered.showListName = false;
    rows.push_back({hovered, true});
    return rows;
}

class Gallery : public ::testing::Test {
protected:
    void SetUp() override { registerInterfaceKitNibs(); }

    // Gives the view the full page width and leaves a gap of 6 below it: a view 56 high placed at
    // y 0 puts the next one at 62.
    void place(kit::View *view, double height)
    {
        page.addSubview(view);
        view->setFrame(QRectF(0, y, pageWidth, height));
        view->layoutIfNeeded();
        y += height + 6;
    }

    kit::View page;
    double y = 0;
};

TEST_F(Gallery, RowsBarsBannerAndHeadersInBothAppearances)
{
    const QString folder = QStringLiteral(QUILLORY_TEST_OUTPUT "/gallery");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        // The style is captured by value, so the provider keeps answering with this pass's style
        // after the statement ends. It is set before any view is loaded, so a view that reads the
        // appearance while being built gets the right one.
        kit::SystemAppearance::shared().setStyleProvider([style] { return style; });
        // Both passes share the page. Without a fresh y and an empty page the dark views would be
        // stacked below the light ones.
        y = 0;
        qDeleteAll(page.subviews());
        page.setOverrideUserInterfaceStyle(style);
        page.setBackgroundColor(kit::Color::systemBackground());
        // A provisional height to lay out in; the real one is known once y has passed the last
        // view.
        page.resize(pageWidth, 1400);

        std::vector<CheckCell *> cells;
        for (const auto &[vm, hovered] : galleryRows()) {
            auto *cell = kit::View::loadFromNib<CheckCell>();
            CheckCellBinding(vm, nullptr, true).bind(*cell);
            place(cell, cell->fittingHeight(pageWidth));
            // The hover state is entered by calling the handler directly, as no pointer moves over
            // the page.
            if (hovered)
                cell->hovering(kit::GestureRecognizer::State::began);
            cells.push_back(cell);
        }
        auto *bar = kit::View::loadFromNib<NavigationBarView>();
        bar->titleLabel->setText("Navigation bar");
        bar->leftButton->setHidden(false);
        bar->separatorView->setHidden(false);
        place(bar, 56);
        auto *editing = kit::View::loadFromNib<EditingNavigationBarView>();
        editing->titleLabel->setText("Notes");
        editing->leftTitleButton->setTitle("Done");
        place(editing, 56);
        auto *overdue = kit::View::loadFromNib<ButtonsHeaderView>();
        ButtonsHeaderViewBinding({"Overdue", "Hide", "Reschedule", false}, nullptr).bind(*overdue);
        place(overdue, overdue->fittingHeight(pageWidth));
        auto *plain = kit::View::loadFromNib<ButtonsHeaderView>();
        ButtonsHeaderViewBinding({"Today", "", "", true}, nullptr).bind(*plain);
        place(plain, plain->fittingHeight(pageWidth));
        auto *title = kit::View::loadFromNib<TitleView>();
        TitleViewBinding({"Search results", std::nullopt}).bind(*title);
        place(title, title->fittingHeight(pageWidth));
        auto *tinted = kit::View::loadFromNib<TitleView>();
        TitleViewBinding({"Tuesday, June 16", kit::Color::named("p5color1")}).bind(*tinted);
        place(tinted, tinted->fittingHeight(pageWidth));
        auto *undo = kit::View::loadFromNib<UndoView>();
        place(undo, 52);
        auto *list = kit::View::loadFromNib<ListHeaderView>();
        list->configure({QString("p1color3"), QString("inbox"), QString("Inbox"), QString("3 tasks")});
        place(list, 90);
        auto *empty = kit::View::loadFromNib<IllustrationView>();
        empty->configure("illustrationNoTasks", "No tasks", "Add a task to see it here", QStringLiteral("Add task"), nullptr);
        place(empty, 360);
        // By now y is 6 past the last view, so the picture keeps that gap as its bottom margin.
        page.resize(pageWidth, int(y));
        page.updateTraitsInSubtree();
        page.layoutIfNeeded();

        const QImage image = page.grab().toImage();
        const QString file = folder + (style == kit::UserInterfaceStyle::dark ? "/dark.png" : "/light.png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();

        // The line under the title (date, list name, indicators) takes room and shows.
        for (CheckCell *cell : cells) {
            EXPECT_GT(cell->actionsStackView()->height(), 10) << cell->titleTextView->text().toStdString();
            EXPECT_GT(cell->titleTextView->height(), 10);
            EXPECT_GE(cell->height(), 44);
        }
        EXPECT_GT(cells[0]->dateLabel()->width(), 0);
        EXPECT_GT(cells[0]->dateLabel()->height(), 0);
        // The wrapped title makes its row taller than a one-line row.
        EXPECT_GT(cells[9]->height(), cells[0]->height());
        EXPECT_FALSE(cells[9]->urlButtonContainerView()->isHidden());
        EXPECT_GT(cells[9]->urlButtonContainerView()->height(), 20);
        // The overdue header shows its title and both buttons.
        EXPECT_GT(overdue->height(), 20);
        EXPECT_GT(overdue->titleLabel->width(), 20);
        EXPECT_GT(overdue->buttonLeft->width(), 20);
        EXPECT_GT(overdue->buttonRight->width(), 20);
        // The page itself is never shown, so isVisible() would be false here; isVisibleTo() asks
        // whether the button would appear if the page did.
        EXPECT_TRUE(overdue->buttonRight->isVisibleTo(&page));

    }
    // The appearance object is shared by the whole process, so a provider left behind would reach
    // later tests. The one ASSERT that can return early stands before the provider is first set.
    kit::SystemAppearance::shared().setStyleProvider(nullptr);
}

}  // namespace
