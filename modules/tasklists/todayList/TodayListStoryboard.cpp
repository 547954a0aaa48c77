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
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    child->setAccessibilityIdentifier(identifier);
    return child;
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
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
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

    navbarHeight = navbar->heightAnchor().constraintEqualToConstant(tablet ? tabletNavbarHeight : otherNavbarHeight);
    stackViewCenterY = stack->centerYAnchor().constraint(navbar->centerYAnchor());
    topSeparatorViewHeight = separator->heightAnchor().constraintEqualToConstant(1);
    createButtonBorderHeight = border->heightAnchor().constraintEqualToConstant(1);
    kit::LayoutConstraint::activate({
        navbar->topAnchor().constraint(root->topAnchor()),
        navbar->leadingAnchor().constraint(root->leadingAnchor()),
        navbar->trailingAnchor().constraint(root->trailingAnchor()),
        navbarHeight,
        close->leadingAnchor().constraint(navbar->leadingAnchor(), 12),
        close->centerYAnchor().constraint(navbar->centerYAnchor()),
        close->widthAnchor().constraintEqualToConstant(32),
        close->heightAnchor().constraintEqualToConstant(32),
        dots->trailingAnchor().constraint(navbar->trailingAnchor(), -12),
        dots->centerYAnchor().constraint(navbar->centerYAnchor()),
        dots->widthAnchor().constraintEqualToConstant(32),
        dots->heightAnchor().constraintEqualToConstant(32),
        dotsRegular->trailingAnchor().constraint(navbar->trailingAnchor(), -16),
        dotsRegular->topAnchor().constraint(navbar->topAnchor(), 24),
        dotsRegular->widthAnchor().constraintEqualToConstant(32),
        dotsRegular->heightAnchor().constraintEqualToConstant(32),
        icon->widthAnchor().constraintEqualToConstant(20),
        icon->heightAnchor().constraintEqualToConstant(20),
        stack->centerXAnchor().constraint(navbar->centerXAnchor()),
        stackViewCenterY,
        separator->topAnchor().constraint(navbar->bottomAnchor()),
        separator->leadingAnchor().constraint(root->leadingAnchor()),
        separator->trailingAnchor().constraint(root->trailingAnchor()),
        topSeparatorViewHeight,
        table->topAnchor().constraint(separator->bottomAnchor()),
        table->leadingAnchor().constraint(root->leadingAnchor()),
        table->trailingAnchor().constraint(root->trailingAnchor()),
        table->bottomAnchor().constraint(border->topAnchor()),
        border->leadingAnchor().constraint(root->leadingAnchor()),
        border->trailingAnchor().constraint(root->trailingAnchor()),
        border->bottomAnchor().constraint(create->topAnchor()),
        createButtonBorderHeight,
        create->leadingAnchor().constraint(root->leadingAnchor(), 16),
        create->trailingAnchor().constraint(root->trailingAnchor(), -16),
        create->bottomAnchor().constraint(root->bottomAnchor()),
        create->heightAnchor().constraintEqualToConstant(createButtonHeight),
        illustration->topAnchor().constraint(separator->bottomAnchor()),
        illustration->leadingAnchor().constraint(root->leadingAnchor()),
        illustration->trailingAnchor().constraint(root->trailingAnchor()),
        illustration->bottomAnchor().constraint(border->topAnchor()),
        undo->centerXAnchor().constraint(root->centerXAnchor()),
        undo->bottomAnchor().constraint(border->topAnchor(), -16),
        undo->widthAnchor().constraintEqualToConstant(320),
        undo->heightAnchor().constraintEqualToConstant(48),
    });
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
