#include "modules/tasklists/todayList/TodayListStoryboard.h"

#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/kit/Color.h"
#include "platform/kit/Device.h"
#include "platform/kit/NibRegistry.h"
#include "ui/InterfaceKitNibs.h"

namespace {

constexpr double tabletNavbarHeight = 120;
constexpr double otherNavbarHeight = 56;
constexpr double createButtonHeight = 48;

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

void registerTodayListStoryboard()
{
    registerInterfaceKitNibs();
    auto &bundle = kit::NibRegistry::shared();
    if (bundle.hasStoryboard(QStringLiteral("TodayList")))
        return;
    bundle.registerStoryboard(QStringLiteral("TodayList"), [] { return std::make_shared<TodayListViewController>(); });
}

// The storyboard's scene: outlets and the constraints between them.
void TodayListViewController::loadView()
{
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    auto *root = new kit::View;
    root->resize(720, 640);
    root->setBackgroundColor(kit::Color::systemBackground());
    root->setAccessibilityIdentifier(QStringLiteral("TodayListViewController"));

    auto *navbar = placed(root, new kit::View, QStringLiteral("TodayListViewController.navbarContainerView"));
    auto *close = placed(navbar, new kit::Button, QStringLiteral("TodayListViewController.closeButton"));
    auto *dots = placed(navbar, new kit::Button, QStringLiteral("TodayListViewController.dotsButton"));
    auto *dotsRegular = placed(navbar, new kit::Button, QStringLiteral("TodayListViewController.dotsButtonRegular"));
    auto *icon = new kit::ImageView;
    icon->setFixedSize(20, 20);
    auto *title = new kit::Label;
    auto *stack = placed(navbar, new kit::StackView({icon, title}), QStringLiteral("TodayListViewController.navbarStackView"));
    stack->setSpacing(8);
    stack->setAlignment(kit::StackView::Alignment::center);
    auto *separator = placed(root, new kit::View, QStringLiteral("TodayListViewController.topSeparatorView"));
    auto *table = placed(root, new kit::TableView, QStringLiteral("TodayListViewController.tableView"));
    auto *border = placed(root, new kit::View, QStringLiteral("TodayListViewController.createButtonBorderView"));
    auto *create = placed(root, new kit::Button, QStringLiteral("TodayListViewController.createButton"));
    auto *illustration = placed(root, new kit::View, QStringLiteral("TodayListViewController.illustrationViewContainer"));
    auto *undo = placed(root, new kit::View, QStringLiteral("TodayListViewController.undoViewContainer"));

    // The scene is laid out by layoutScene(); these hold the constants the screen reads and moves.
    navbarHeight = navbar->heightAnchor().constraintEqualToConstant(tablet ? tabletNavbarHeight : otherNavbarHeight);
    stackViewCenterY = stack->centerYAnchor().constraint(navbar->centerYAnchor());
    topSeparatorViewHeight = separator->heightAnchor().constraintEqualToConstant(1);
    createButtonBorderHeight = border->heightAnchor().constraintEqualToConstant(1);
    (void)icon;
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

void TodayListViewController::layoutScene()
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
    place(createButtonBorderView, 0, bottom - border, w, border);
    place(createButton, 16, bottom, w - 32, createButtonHeight);
    place(illustrationViewContainer, 0, bar, w, bottom - border - bar);
    place(undoViewContainer, (w - 320) / 2, bottom - border - 16 - 48, 320, 48);
    if (undoView)
        place(undoView, 0, 0, 320, 48);
    if (illustrationView) {
        const double iw = std::max(w - 48, 0.0);
        illustrationView->invalidateLayoutCaches();
        const double ih = std::max(double(illustrationView->sizeHint().height()), 240.0);
        place(illustrationView, 24, (illustrationViewContainer->height() - ih) / 2, iw, ih);
    }

    place(closeButton, 12, bar / 2 - 16, 32, 32);
    place(dotsButton, w - 44, bar / 2 - 16, 32, 32);
    place(dotsButtonRegular, w - 48, 24, 32, 32);
    const QSize stack = navbarStackView->sizeHint();
    place(navbarStackView, (w - stack.width()) / 2, bar / 2 + stackViewCenterY->constant() - stack.height() / 2.0,
          stack.width(), stack.height());
    if (listHeaderView && listHeaderView->parentWidget() == navbarContainerView)
        place(listHeaderView, 0, 24, w - 48, listHeaderView->height());
}
