/*
 * Builds, styles and places the scene that the task list screens share, and keeps it current
 * through scrolling, refreshes, the empty state and undo. buildScene has to run before setupScene,
 * which uses the views unchecked. Frames are computed by hand in layoutScene from the constraints'
 * constants, so changing a constant moves nothing until the next layoutScene. Ticks and their
 * banner go through the tick pipeline, while the rows come from the derived screen's fetchTask and
 * reloadControllers.
 */
#include "modules/tasklists/core/TaskListScreen.h"

#include "modules/tasklists/core/IllustrationFade.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/Screen.h"
#include "platform/kit/views/AccessibleView.h"
#include "store/services/NotificationNames.h"
#include "store/model/Task.h"
#include "ui/InterfaceKitNibs.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

namespace {

constexpr double tabletNavbarHeight = 120;
constexpr double otherNavbarHeight = 56;
constexpr double createButtonHeight = 48;

bool isTabletIdiom()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}

// Thickness of one device pixel: a scale of 2 gives 0.5. A scale of 0 or less falls back to 1,
// which avoids a division by zero.
double hairline()
{
    const double scale = kit::Screen::main().scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

// Hands the child back with its own type, so a view can be created, added and kept in one
// expression.
template <typename T>
T *placed(kit::View *parent, T *child, const QString &identifier)
{
    parent->addSubview(child);
    child->setAccessibilityIdentifier(identifier);
    return child;
}

// Negative sizes become 0, as when a window narrower than 32 leaves the create button a width
// below zero. The result is rounded because widget geometry is whole numbers. A null view is
// skipped.
void place(QWidget *view, double x, double y, double width, double height)
{
    if (view)
        view->setGeometry(QRectF(x, y, std::max(width, 0.0), std::max(height, 0.0)).toRect());
}

}  // namespace

// The nibs are registered before the first view is loaded from one. Members are initialised in the
// order they are declared, and listHeaderView_ is declared before undoView_, so the second load
// relies on the same registration. Swapping the two declarations would break that.
TaskListScreen::TaskListScreen()
    : transition(std::make_shared<PanelTransition>(0.5)),
      repeatPreviewTransition(std::make_shared<PanelTransition>(0.8)),
      sortModel(SortModel::defaultModel()),
      listHeaderView_((registerInterfaceKitNibs(), kit::View::loadFromNib<ListHeaderView>())),
      undoView_(kit::View::loadFromNib<UndoView>())
{
}

TaskListScreen::~TaskListScreen()
{
    // The observer tokens are dropped before the views below are deleted.
    observers_.clear();
    // Loaded with the screen; one never placed in the view tree has no parent to free it.
    if (listHeaderView_ && !listHeaderView_->parent())
        delete listHeaderView_.data();
    if (undoView_ && !undoView_->parent())
        delete undoView_.data();
}

// ------------------------------------------------------------------------------------- the scene

void TaskListScreen::buildScene(const QString &className)
{
    const bool tablet = isTabletIdiom();
    // A class name of "Today" gives the table the identifier "Today.tableView".
    const QString id = className + QLatin1Char('.');
    auto *root = new kit::View;
    root->resize(720, 640);
    root->setBackgroundColor(kit::Color::systemBackground());
    root->setAccessibilityIdentifier(className);

    auto *navbar = placed(root, new kit::View, id + QStringLiteral("navbarContainerView"));
    auto *close = placed(navbar, new kit::Button, id + QStringLiteral("closeButton"));
    auto *dots = placed(navbar, new kit::Button, id + QStringLiteral("dotsButton"));
    auto *dotsRegular = placed(navbar, new kit::Button, id + QStringLiteral("dotsButtonRegular"));
    auto *icon = new kit::ImageView;
    icon->setFixedSize(20, 20);
    auto *title = new kit::Label;
    title->setAccessibilityIdentifier(id + QStringLiteral("navbarTitleLabel"));
    auto *stack = placed(navbar, new kit::StackView({icon, title}), id + QStringLiteral("navbarStackView"));
    stack->setSpacing(8);
    stack->setAlignment(kit::StackView::Alignment::center);
    auto *separator = placed(root, new kit::View, id + QStringLiteral("topSeparatorView"));
    auto *table = placed(root, new kit::TableView, id + QStringLiteral("tableView"));
    auto *border = placed(root, new kit::View, id + QStringLiteral("createButtonBorderView"));
    auto *create = placed(root, new kit::Button, id + QStringLiteral("createButton"));
    auto *illustration = placed(root, new kit::View, id + QStringLiteral("illustrationViewContainer"));
    auto *undo = placed(root, new kit::View, id + QStringLiteral("undoViewContainer"));

    // The scene is placed by layoutScene(); these hold the constants the screen reads and moves.
    navbarHeight_ = navbar->heightAnchor().constraintEqualToConstant(tablet ? tabletNavbarHeight : otherNavbarHeight);
    // The constant is the distance of the title stack's centre from the bar's centre: 0 is
    // centred, and a full bar height puts it below the bar.
    stackViewCenterY_ = stack->centerYAnchor().constraint(navbar->centerYAnchor());
    // The 1 here and for the border below is only a start value; setupScene replaces both with the
    // hairline.
    topSeparatorViewHeight_ = separator->heightAnchor().constraintEqualToConstant(1);
    createButtonBorderHeight_ = border->heightAnchor().constraintEqualToConstant(1);
    create->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::leading);

    // The members are QPointers and own nothing; each turns null once its view is destroyed.
    dotsButton_ = dots;
    dotsButtonRegular_ = dotsRegular;
    closeButton_ = close;
    navbarContainerView_ = navbar;
    navbarStackView_ = stack;
    navbarIconImageView_ = icon;
    navbarTitleLabel_ = title;
    topSeparatorView_ = separator;
    tableView_ = table;
    // A screen reader names the list of tasks by the screen's title ("Today", the list's name).
    kit::AccessibleView::setNameMaker(table, [title = QPointer<kit::Label>(title)] { return title ? title->text() : QString(); });
    createButton_ = create;
    createButtonBorderView_ = border;
    undoViewContainer_ = undo;
    illustrationViewContainer_ = illustration;
    // Comes last, when the pointers and constraints that layoutScene reads are in place. Until
    // then layoutScene finds no view and returns.
    setView(root);
}

void TaskListScreen::setupScene()
{
    const bool tablet = isTabletIdiom();
    const kit::Color textColor = uistyle::asset(QStringLiteral("textColor"));
    const kit::Color separator = uistyle::asset(QStringLiteral("separator"));

    for (kit::Button *button : {dotsButton_.data(), dotsButtonRegular_.data()}) {
        button->setTintColor(textColor);
        button->setImage(uistyle::templateImage(QStringLiteral("more-vertical")));
        button->setAccessibleName(foundation::localized(QStringLiteral("kListSettings")));
    }
    // One of the two dots buttons shows, depending on the idiom; both have the same look and
    // action.
    dotsButton_->setHidden(tablet);
    dotsButtonRegular_->setHidden(!tablet);
    uistyle::setCloseImage(*closeButton_);
    closeButton_->setHidden(tablet);

    createButton_->setImage(uistyle::templateImage(QStringLiteral("add-plus-small")));
    createButton_->setTitle(foundation::localized(QStringLiteral("kAddNewTask")));
    createButton_->titleLabel()->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15,
                                                         kit::TextStyle::footnote));
    createButton_->setTitleColor(textColor);
    createButton_->setTintColor(kit::Color::systemGray());
    // The kit swaps image and title in right-to-left layouts; the gap stays 18.
    createButton_->setImageTitleSpacing(18);
    createButtonBorderView_->setBackgroundColor(separator);
    createButtonBorderHeight_->setConstant(hairline());

    registerNibBindings(*tableView_, {cellBindingType<CheckCellBinding>()});
    // Goes through shared_from_this, so a shared_ptr must already own the screen. This can't be
    // called from a constructor.
    const auto me = selfAs<TaskListScreen>();
    tableView_->setDataSource(me);
    tableView_->setDelegate(me);
    tableView_->setDragDelegate(me);
    tableView_->setDragInteractionEnabled(true);
    tableView_->setTableFooterView(new kit::View);
    tableView_->setSeparatorColor(separator);
    tableView_->setBackgroundColor(view()->backgroundColor());
    // Outside the tablet idiom the header scrolls with the rows; on the tablet it becomes a child
    // of the bar further down.
    if (!tablet)
        tableView_->setTableHeaderView(listHeaderView_);

    navbarTitleLabel_->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 15));
    navbarTitleLabel_->setTextColor(textColor);

    // Hidden until scrollViewDidScroll finds that the rows have moved past the header's top space.
    topSeparatorView_->setHidden(true);
    topSeparatorView_->setBackgroundColor(separator);
    topSeparatorViewHeight_->setConstant(hairline());

    undoViewContainer_->setHidden(true);
    undoViewContainer_->setAlpha(0);
    undoViewContainer_->setBorderColor(kit::Color::systemGray());
    undoViewContainer_->setBorderWidth(hairline());
    undoViewContainer_->setCornerRadius(10);
    undoViewContainer_->setCornerCurve(kit::CornerCurve::continuous);
    undoViewContainer_->addSubview(undoView_);   // fills the container (layoutScene)
    // From here on the pipeline shows and hides this container; showUndoView only passes requests
    // to it.
    ticks.setBannerView(undoViewContainer_);
    // The button callbacks hold the screen weakly. A strong pointer would close a ring through the
    // screen's own views and keep it alive.
    std::weak_ptr<TaskListScreen> weak = me;
    undoView_->cancelViewButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->undoAction();
    });

    // Has to start hidden, because IllustrationFade::apply takes a visible container as already
    // shown and would skip the first fade.
    illustrationViewContainer_->setHidden(true);

    navbarStackView_->setHidden(tablet);
    // The title starts below the bar and slides in as the list scrolls; with a bar of 56 its
    // centre starts at 84.
    stackViewCenterY_->setConstant(navbarHeight_->constant());

    // From the bar's leading edge to the wide dots button (layoutScene).
    if (tablet)
        navbarContainerView_->addSubview(listHeaderView_);

    closeButton_->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->close();
    });
    for (kit::Button *button : {dotsButton_.data(), dotsButtonRegular_.data()})
        button->addTarget([weak] {
            if (auto screen = weak.lock())
                screen->dotsAction();
        });
    createButton_->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->createAction();
    });
}

// Meant to be called once per screen: a second call would add the observers again and reload twice
// for each trigger.
void TaskListScreen::observeRefreshes()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<TaskListScreen> weak = selfAs<TaskListScreen>();
    for (const QString &name : {NotificationName::sharedGroupUpdated(), NotificationName::willPresentNotification(),
                                kit::NotificationNames::applicationWillEnterForeground,
                                kit::NotificationNames::calendarDayChanged}) {
        // Posts may come from any thread; the refresh runs on the main queue.
        observers_.push_back(center.addObserver(name, [weak](const foundation::Notification &) {
            // The weak pointer is locked only when the queued block runs, since the screen may go
            // away between the post and the refresh.
            dispatch::Queue::main().async([weak] {
                if (auto screen = weak.lock())
                    screen->reloadControllers();
            });
        }));
    }
    observers_.push_back(TickPipeline::observeFailedSaves([weak](const QList<QUuid> &taskIds) {
        if (auto screen = weak.lock())
            screen->showStoredState(taskIds);
    }));
}

void TaskListScreen::showStoredState(const QList<QUuid> &taskIds)
{
    // The pipeline learns of the failure and the drag flag is cleared before the reload, so the
    // rows are rebuilt after both have changed.
    ticks.saveFailed(taskIds);
    // A drag whose save failed: no change of the store will end it.
    isReorderingCells = false;
    reloadControllers();
}

void TaskListScreen::layoutScene()
{
    // viewIfLoaded doesn't build the view as a side effect, so calling this early is harmless; it
    // returns until buildScene has run.
    kit::View *root = viewIfLoaded();
    if (!root || !navbarContainerView_)
        return;
    const double w = root->width();
    const double h = root->height();
    const double bar = navbarHeight_->constant();
    const double hair = topSeparatorViewHeight_->constant();
    const double border = createButtonBorderHeight_->constant();
    // Top of the create button, from which the parts above it are measured upwards. With a height
    // of 800, a bar of 56 and a border of 0.5, the button starts at 752, the border at 751.5, and
    // the table runs from 56 for 695.5, before rounding.
    const double bottom = h - createButtonHeight;

    place(navbarContainerView_, 0, 0, w, bar);
    place(topSeparatorView_, 0, bar, w, hair);
    // A new width has the table measure its rows on screen again itself.
    place(tableView_, 0, bar, w, bottom - border - bar);
    place(createButtonBorderView_, 0, bottom - border, w, border);
    place(createButton_, 16, bottom, w - 32, createButtonHeight);
    // Covers exactly the table's area, so the picture takes the place of the rows.
    place(illustrationViewContainer_, 0, bar, w, bottom - border - bar);
    // Centred, 48 high, with a gap of 16 above the border line.
    place(undoViewContainer_, (w - 320) / 2, bottom - border - 16 - 48, 320, 48);
    if (undoView_)
        place(undoView_, 0, 0, 320, 48);
    // Measured only while it shows: its wrapped subtitle is the dearest text on the screen.
    if (illustrationView_ && !illustrationViewContainer_->isHidden()) {
        // Measured at the width it gets, so a subtitle that wraps shows all its lines.
        const double iw = std::max(w - 48, 0.0);
        // Drops cached sizes first, so the height is worked out afresh for the present width.
        illustrationView_->invalidateLayoutCaches();
        // At least 240 high. This also covers the -1 that heightForWidth gives when a widget's
        // height doesn't depend on its width.
        const double ih = std::max(double(illustrationView_->heightForWidth(int(iw))), 240.0);
        // Reads the container's height, so the container has to be placed first, as it is above. A
        // container of 700 and a picture of 240 give a top of 230.
        place(illustrationView_, 24, (illustrationViewContainer_->height() - ih) / 2, iw, ih);
    }
    // Subtracting half of the button's 32 centres it in the bar: a bar of 56 gives a top of 12.
    place(closeButton_, 12, bar / 2 - 16, 32, 32);
    place(dotsButton_, w - 44, bar / 2 - 16, 32, 32);
    // Keeps a fixed 24 from the top instead of being centred in the taller tablet bar.
    place(dotsButtonRegular_, w - 48, 24, 32, 32);
    const QSize stack = navbarStackView_->sizeHint();
    // For a bar of 56 and a stack 20 high, the top is 74 while the constant is 56, and 18 once it
    // has reached 0.
    place(navbarStackView_, (w - stack.width()) / 2, bar / 2 + stackViewCenterY_->constant() - stack.height() / 2.0,
          stack.width(), stack.height());
    // True only when the header sits in the bar; as a table header it is left to the table. Its
    // width ends where the wide dots button begins, and its height is kept.
    if (listHeaderView_ && listHeaderView_->parentWidget() == navbarContainerView_)
        place(listHeaderView_, 0, listHeaderTop(), w - 48, listHeaderView_->height());
}

void TaskListScreen::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    // Runs before the header is measured, so the table already has its new width.
    layoutScene();
    if (!tableView_)
        return;
    if (kit::View *header = tableView_->tableHeaderView()) {
        const QSize fitting = header->sizeHint();
        // Sets the frame only when the height differs. Setting it on every pass could ask for
        // another layout each time without end. An invalid or empty size hint leaves the header as
        // it is.
        if (fitting.isValid() && fitting.height() > 0 && fitting.height() != header->height())
            header->setFrame(QRectF(header->frame().topLeft(), QSizeF(header->width(), fitting.height())));
    }
}

void TaskListScreen::scrollViewWillBeginDragging(kit::ScrollView &)
{
    foundation::NotificationCenter::defaultCenter().post(NotificationName::listScrollStarted());
}

void TaskListScreen::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    const double y = scrollView.contentOffset().y();
    // With a top space of 10 the line is still hidden at an offset of 10 and shows just beyond it.
    if (listHeaderView_ && listHeaderView_->topContainerConstraint)
        topSeparatorView_->setHidden(listHeaderView_->topContainerConstraint->constant() >= y);
    // The title follows the rows until it is centred: with a bar of 56, an offset of 0 gives 56,
    // 20 gives 36, and 56 or more gives 0. Pulling the list down makes the offset negative, and
    // the title moves further down with it.
    stackViewCenterY_->setConstant(std::max(navbarHeight_->constant() - y, 0.0));
    layoutScene();
}

// --------------------------------------------------------------------------------- empty state

IllustrationView *TaskListScreen::illustrationView()
{
    // Gives null while there is no container, that is before buildScene. The hook
    // illustrationViewDidLoad runs only when the picture is built, not on later calls.
    if (!illustrationView_ && illustrationViewContainer_) {
        illustrationView_ = kit::View::loadFromNib<IllustrationView>();
        // Centred in the container, 24 from its sides (layoutScene).
        illustrationViewContainer_->addSubview(illustrationView_);
        illustrationViewDidLoad(*illustrationView_);
    }
    return illustrationView_;
}

void TaskListScreen::showIllustration(bool show, bool animated)
{
    // Built before the fade, so the container isn't empty when it appears.
    if (show)
        illustrationView();
    IllustrationFade::apply(illustrationViewContainer_, navbarStackView_, stackViewCenterY_, navbarHeight_, show, animated);
    // Has to follow the fade's start: apply unhides the container, and layoutScene skips the
    // picture while the container is hidden. It also brings the title to its new centre.
    if (show)
        layoutScene();
}

// ------------------------------------------------------------------------------ ticks and undo

QString TaskListScreen::identifierForRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    // The identifier is the task's own id, which stays the same when the row moves; a row without
    // a task gets an empty string.
    const auto task = fetchTask(indexPath);
    return task ? task->taskId().toString() : QString();
}

std::shared_ptr<Task> TaskListScreen::taskFor(CheckCell &cell) const
{
    // A cell that the table doesn't place at a row, or a table already gone, gives null, so
    // callers have to check the result.
    const auto indexPath = tableView_ ? tableView_->indexPath(&cell) : std::nullopt;
    return indexPath ? fetchTask(*indexPath) : nullptr;
}

void TaskListScreen::showUndoView(bool show, bool animated)
{
    // The animated flag matters only for hiding.
    if (show)
        ticks.showBanner();
    else
        ticks.hideBanner(animated);
}

// The undo stands first in the condition, so it runs even when the table is gone; only the reload
// needs the table.
void TaskListScreen::undoAction()
{
    // A tick taken back before it reached the store: its row is drawn from the store again.
    if (ticks.undo() && tableView_)
        tableView_->reloadData();
}
