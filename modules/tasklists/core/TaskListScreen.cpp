#include "modules/tasklists/core/TaskListScreen.h"

#include "modules/tasklists/core/IllustrationFade.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/application/NotificationNames.h"
#include "platform/kit/application/Screen.h"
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

double hairline()
{
    const double scale = kit::Screen::main().scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

template <typename T>
T *placed(kit::View *parent, T *child, const QString &identifier)
{
    parent->addSubview(child);
    child->setAccessibilityIdentifier(identifier);
    return child;
}

void place(QWidget *view, double x, double y, double width, double height)
{
    if (view)
        view->setGeometry(QRectF(x, y, std::max(width, 0.0), std::max(height, 0.0)).toRect());
}

}  // namespace

TaskListScreen::TaskListScreen()
    : listHeaderView((registerInterfaceKitNibs(), kit::View::loadFromNib<ListHeaderView>())),
      undoView(kit::View::loadFromNib<UndoView>()),
      transition(std::make_shared<PanelTransition>(0.5)),
      repeatPreviewTransition(std::make_shared<PanelTransition>(0.8)),
      sortModel(SortModel::defaultModel())
{
}

TaskListScreen::~TaskListScreen()
{
    observers_.clear();
    // Loaded with the screen; one never placed in the view tree has no parent to free it.
    if (listHeaderView && !listHeaderView->parent())
        delete listHeaderView.data();
    if (undoView && !undoView->parent())
        delete undoView.data();
}

// ------------------------------------------------------------------------------------- the scene

void TaskListScreen::buildScene(const QString &className)
{
    const bool tablet = isTabletIdiom();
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
    navbarHeight = navbar->heightAnchor().constraintEqualToConstant(tablet ? tabletNavbarHeight : otherNavbarHeight);
    stackViewCenterY = stack->centerYAnchor().constraint(navbar->centerYAnchor());
    topSeparatorViewHeight = separator->heightAnchor().constraintEqualToConstant(1);
    createButtonBorderHeight = border->heightAnchor().constraintEqualToConstant(1);
    create->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::leading);

    dotsButton = dots;
    dotsButtonRegular = dotsRegular;
    closeButton = close;
    navbarContainerView = navbar;
    navbarStackView = stack;
    navbarIconImageView = icon;
    navbarTitleLabel = title;
    topSeparatorView = separator;
    tableView = table;
    createButton = create;
    createButtonBorderView = border;
    undoViewContainer = undo;
    illustrationViewContainer = illustration;
    setView(root);
}

void TaskListScreen::setupScene()
{
    const bool tablet = isTabletIdiom();
    const kit::Color textColor = uistyle::asset(QStringLiteral("textColor"));
    const kit::Color separator = uistyle::asset(QStringLiteral("separator"));

    for (kit::Button *button : {dotsButton.data(), dotsButtonRegular.data()}) {
        button->setTintColor(textColor);
        button->setImage(uistyle::templateImage(QStringLiteral("more-vertical")));
        button->setAccessibleName(foundation::localized(QStringLiteral("kListSettings")));
    }
    dotsButton->setHidden(tablet);
    dotsButtonRegular->setHidden(!tablet);
    uistyle::setCloseImage(*closeButton);
    closeButton->setHidden(tablet);

    createButton->setImage(uistyle::templateImage(QStringLiteral("add-plus-small")));
    createButton->setTitle(foundation::localized(QStringLiteral("kAddNewTask")));
    createButton->titleLabel()->setFont(uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15,
                                                         kit::TextStyle::footnote));
    createButton->setTitleColor(textColor);
    createButton->setTintColor(kit::Color::systemGray());
    // The kit swaps image and title in right-to-left layouts; the gap stays 18.
    createButton->setImageTitleSpacing(18);
    createButtonBorderView->setBackgroundColor(separator);
    createButtonBorderHeight->setConstant(hairline());

    registerNibBindings(*tableView, {cellBindingType<CheckCellBinding>()});
    const auto me = selfAs<TaskListScreen>();
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    tableView->setDragDelegate(me);
    tableView->setDragInteractionEnabled(true);
    tableView->setTableFooterView(new kit::View);
    tableView->setSeparatorColor(separator);
    tableView->setBackgroundColor(view()->backgroundColor());
    if (!tablet)
        tableView->setTableHeaderView(listHeaderView);

    navbarTitleLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 15));
    navbarTitleLabel->setTextColor(textColor);

    topSeparatorView->setHidden(true);
    topSeparatorView->setBackgroundColor(separator);
    topSeparatorViewHeight->setConstant(hairline());

    undoViewContainer->setHidden(true);
    undoViewContainer->setAlpha(0);
    undoViewContainer->setBorderColor(kit::Color::systemGray());
    undoViewContainer->setBorderWidth(hairline());
    undoViewContainer->setCornerRadius(10);
    undoViewContainer->addSubview(undoView);   // fills the container (layoutScene)
    ticks.setBannerView(undoViewContainer);
    std::weak_ptr<TaskListScreen> weak = me;
    undoView->cancelViewButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->undoAction();
    });

    illustrationViewContainer->setHidden(true);
    illustrationView = kit::View::loadFromNib<IllustrationView>();
    // Centred in the container, 24 from its sides (layoutScene).
    illustrationViewContainer->addSubview(illustrationView);

    navbarStackView->setHidden(tablet);
    stackViewCenterY->setConstant(navbarHeight->constant());

    // From the bar's leading edge to the wide dots button (layoutScene).
    if (tablet)
        navbarContainerView->addSubview(listHeaderView);

    closeButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->close();
    });
    for (kit::Button *button : {dotsButton.data(), dotsButtonRegular.data()})
        button->addTarget([weak] {
            if (auto screen = weak.lock())
                screen->dotsAction();
        });
    createButton->addTarget([weak] {
        if (auto screen = weak.lock())
            screen->createAction();
    });
}

void TaskListScreen::observeRefreshes()
{
    auto &center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<TaskListScreen> weak = selfAs<TaskListScreen>();
    for (const QString &name : {NotificationName::sharedGroupUpdated(), NotificationName::willPresentNotification(),
                                kit::NotificationNames::applicationWillEnterForeground,
                                kit::NotificationNames::calendarDayChanged}) {
        // Posts may come from any thread; the refresh runs on the main queue.
        observers_.push_back(center.addObserver(name, [weak](const foundation::Notification &) {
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
    ticks.saveFailed(taskIds);
    // A drag whose save failed: no change of the store will end it.
    isReorderingCells = false;
    reloadControllers();
}

void TaskListScreen::layoutScene()
{
    kit::View *root = viewIfLoaded();
    if (!root || !navbarContainerView)
        return;
    const double w = root->width();
    const double h = root->height();
    const double bar = navbarHeight->constant();
    const double hair = topSeparatorViewHeight->constant();
    const double border = createButtonBorderHeight->constant();
    const double bottom = h - createButtonHeight;

    place(navbarContainerView, 0, 0, w, bar);
    place(topSeparatorView, 0, bar, w, hair);
    place(tableView, 0, bar, w, bottom - border - bar);
    // Rows measured before the table had its width keep wrong heights: measure them again.
    if (tableView && tableView->width() != laidOutTableWidth_) {
        laidOutTableWidth_ = tableView->width();
        tableView->reloadData();
    }
    place(createButtonBorderView, 0, bottom - border, w, border);
    place(createButton, 16, bottom, w - 32, createButtonHeight);
    place(illustrationViewContainer, 0, bar, w, bottom - border - bar);
    place(undoViewContainer, (w - 320) / 2, bottom - border - 16 - 48, 320, 48);
    if (undoView)
        place(undoView, 0, 0, 320, 48);
    if (illustrationView) {
        // Measured at the width it gets, so a subtitle that wraps shows all its lines.
        const double iw = std::max(w - 48, 0.0);
        illustrationView->invalidateLayoutCaches();
        const double ih = std::max(double(illustrationView->heightForWidth(int(iw))), 240.0);
        place(illustrationView, 24, (illustrationViewContainer->height() - ih) / 2, iw, ih);
    }
    place(closeButton, 12, bar / 2 - 16, 32, 32);
    place(dotsButton, w - 44, bar / 2 - 16, 32, 32);
    place(dotsButtonRegular, w - 48, 24, 32, 32);
    const QSize stack = navbarStackView->sizeHint();
    place(navbarStackView, (w - stack.width()) / 2, bar / 2 + stackViewCenterY->constant() - stack.height() / 2.0,
          stack.width(), stack.height());
    if (listHeaderView && listHeaderView->parentWidget() == navbarContainerView)
        place(listHeaderView, 0, listHeaderTop(), w - 48, listHeaderView->height());
}

void TaskListScreen::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    layoutScene();
    if (!tableView)
        return;
    if (kit::View *header = tableView->tableHeaderView()) {
        const QSize fitting = header->sizeHint();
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
    if (listHeaderView && listHeaderView->topContainerConstraint)
        topSeparatorView->setHidden(listHeaderView->topContainerConstraint->constant() >= y);
    stackViewCenterY->setConstant(std::max(navbarHeight->constant() - y, 0.0));
    layoutScene();
}

// --------------------------------------------------------------------------------- empty state

void TaskListScreen::showIllustration(bool show, bool animated)
{
    IllustrationFade::apply(illustrationViewContainer, navbarStackView, stackViewCenterY, navbarHeight, show, animated);
}

// ------------------------------------------------------------------------------ ticks and undo

QString TaskListScreen::identifierForRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    const auto task = fetchTask(indexPath);
    return task ? task->taskId().toString() : QString();
}

std::shared_ptr<Task> TaskListScreen::taskFor(CheckCell &cell) const
{
    const auto indexPath = tableView ? tableView->indexPath(&cell) : std::nullopt;
    return indexPath ? fetchTask(*indexPath) : nullptr;
}

void TaskListScreen::showUndoView(bool show, bool animated)
{
    if (show)
        ticks.showBanner();
    else
        ticks.hideBanner(animated);
}

void TaskListScreen::undoAction()
{
    // A tick taken back before it reached the store: its row is drawn from the store again.
    if (ticks.undo() && tableView)
        tableView->reloadData();
}
