#include "modules/settings/icons/IconsViewController.h"

#include "modules/settings/settings/ScreenSkeleton.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/CollectionViewFlowLayout.h"
#include "platform/kit/NavigationController.h"
#include "platform/objectstore/SortDescriptor.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"
#include "ui/cells/picker/IconCell.h"
#include "ui/cells/picker/IconCellBinding.h"

#include <QVBoxLayout>

#include <algorithm>

IconsViewController::~IconsViewController()
{
    for (const auto &frc : {listFRC, listSettingsFRC})
        if (frc)
            frc->setDelegate(nullptr);
    foundation::print(QStringLiteral("deinit IconsViewController"));
}

void IconsViewController::loadView()
{
    auto *collection = new kit::CollectionView(std::make_unique<kit::CollectionViewFlowLayout>());
    collection->setObjectName(QStringLiteral("collectionView"));
    // The collection sits 24 points in from both sides.
    auto *content = new kit::View;
    auto *margins = new QVBoxLayout(content);
    margins->setContentsMargins(24, 0, 24, 0);
    content->addSubview(collection);
    margins->addWidget(collection);
    const ScreenSkeleton skeleton = ScreenSkeleton::make(content);
    navigationBarContainerView = skeleton.navigationBarContainerView;
    collectionView = collection;
    setView(skeleton.root);
}

void IconsViewController::viewDidLoad()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<IconsViewController>(weak.lock()); };
    bar->rightButton->addTarget([self] {
        if (auto me = self())
            me->close();
    });
    bar->leftButton->addTarget([self] {
        if (auto me = self())
            me->pop();
    });
    bar->leftButton->setHidden(false);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kListSettingsIcons")));
    navigationBarView = bar;

    registerNibBindings(*collectionView, {cellBindingType<IconCellBinding>(), cellBindingType<TitleSubtitleCellBinding>()});
    collectionView->setBackgroundColor(view()->backgroundColor());
    auto me = std::static_pointer_cast<IconsViewController>(shared_from_this());
    collectionView->setDataSource(std::static_pointer_cast<kit::CollectionViewDataSource>(me));
    collectionView->setDelegate(std::static_pointer_cast<kit::CollectionViewDelegate>(me));
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setContentInset({0, 0, 24, 0});

    if (moduleInput && moduleInput->listId)
        makeListFRC(*moduleInput->listId);
    if (moduleInput)
        makeListSettingsFRC(moduleInput->listSettingsType);
    interactor->loadData();
}

void IconsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("IconsViewController"));
}

void IconsViewController::watch(std::shared_ptr<objectstore::FetchedResultsController> &slot, objectstore::FetchRequest request)
{
    if (slot)
        slot->setDelegate(nullptr);
    request.sortDescriptors = {objectstore::SortDescriptor(QStringLiteral("createdDate"), true)};
    slot = objectstore::FetchedResultsController::create(std::move(request), viewContext);
    slot->setDelegate(this);
    objectstore::Error error;
    if (!slot->performFetch(&error))
        foundation::print(QStringLiteral("An error occurred ") + error.description);
}

void IconsViewController::makeListFRC(const QUuid &listId)
{
    if (!viewContext)
        return;
    objectstore::FetchRequest request(QStringLiteral("List"));
    request.predicate = objectstore::Predicate::format(QStringLiteral("listId == %@"), {objectstore::Value(listId)});
    watch(listFRC, std::move(request));
}

void IconsViewController::makeListSettingsFRC(ListSettingsType type)
{
    if (!viewContext)
        return;
    objectstore::FetchRequest request(QStringLiteral("ListSettings"));
    request.predicate = objectstore::Predicate::format(QStringLiteral("listSettingsType = ") + QString::number(int(type)));
    watch(listSettingsFRC, std::move(request));
}

void IconsViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    interactor->loadData();
}

void IconsViewController::displayData(std::vector<IconsGroup> newGroups, const std::optional<QString> &currentIcon)
{
    groups = std::move(newGroups);
    if (collectionView)
        collectionView->reloadData();
    scrollToSelectedItem(groups, currentIcon);
}

void IconsViewController::scrollToSelectedItem(const std::vector<IconsGroup> &shown, const std::optional<QString> &currentIcon)
{
    if (isInitialScrolledToItem)
        return;
    isInitialScrolledToItem = true;
    if (shown.empty() || !currentIcon)
        return;
    std::optional<int> section;
    for (size_t s = 0; s < shown.size() && !section; ++s)
        for (const auto &item : shown[s].items)
            if (const auto *icon = std::get_if<IconCellViewModel>(&item.data); icon && icon->icon == currentIcon) {
                section = int(s);
                break;
            }
    if (!section || *section < 1)
        return;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    const int s = *section;
    dispatch::Queue::main().asyncAfter(0.1, [weak, s] {
        auto me = std::static_pointer_cast<IconsViewController>(weak.lock());
        if (!me || !me->collectionView)
            return;
        const kit::IndexPath target{s - 1, 0};
        const auto visible = me->collectionView->indexPathsForVisibleItems();
        int last = 0;
        for (const auto &p : visible)
            last = std::max(last, p.section);
        const bool targetVisible = std::find(visible.begin(), visible.end(), target) != visible.end();
        if (targetVisible && last != s)
            return;
        me->collectionView->scrollToItem(target, kit::CollectionView::ScrollPosition::top, false);
    });
}

double IconsViewController::itemWidth(double width, int count)
{
    const int n = count > 0 ? count : 5;
    return (std::min(width, 414.0) - 48 - 16 * (n - 1)) / n;
}

void IconsViewController::close()
{
    dismiss(true);
}

void IconsViewController::pop()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

int IconsViewController::numberOfSections(kit::CollectionView &)
{
    return int(groups.size());
}

int IconsViewController::numberOfItemsInSection(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::CollectionViewCell *IconsViewController::cellForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const IconsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (const auto *icon = std::get_if<IconCellViewModel>(&item))
        return dequeueReusableCell(collection, IconCellBinding(*icon), indexPath);
    return dequeueReusableCell(collection, TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item)), indexPath);
}

std::optional<QSizeF> IconsViewController::sizeForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const IconsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (std::holds_alternative<IconCellViewModel>(item)) {
        int n = 0;
        for (const auto &g : groups)
            if (g.section == Section::items) {
                n = int(g.items.size());
                break;
            }
        const double side = itemWidth(view()->width(), n);
        return QSizeF(side, side);
    }
    // Measured on a cell of its own, filled with the row's texts.
    std::unique_ptr<TitleSubtitleCell> cell(kit::View::loadFromNib<TitleSubtitleCell>());
    TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item)).bind(*cell);
    const double width = collection.viewportSize().width() - collection.contentInset().left - collection.contentInset().right;
    cell->resize(int(width), cell->height());
    const int height = cell->hasHeightForWidth() ? cell->heightForWidth(int(width)) : cell->sizeHint().height();
    return QSizeF(width, height > 0 ? height : 44);
}

std::optional<kit::EdgeInsets> IconsViewController::insetForSectionAt(kit::CollectionView &, int)
{
    return kit::EdgeInsets{24, 0, 0, 0};
}

std::optional<double> IconsViewController::minimumInteritemSpacingForSectionAt(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) && groups[size_t(section)].section == Section::items ? 16 : 0;
}

void IconsViewController::didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
        return;
    const auto &items = groups[size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size()))
        return;
    if (const auto *icon = std::get_if<IconCellViewModel>(&items[size_t(indexPath.row)].data); icon && icon->icon)
        interactor->selectIcon(*icon->icon);
}

void IconsViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    if (navigationBarView && navigationBarView->separatorView)
        navigationBarView->separatorView->setHidden(scrollView.contentOffset().y() <= 24);
}
