#include "modules/settings/colors/ColorsViewController.h"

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
#include "ui/cells/picker/CircleCell.h"
#include "ui/cells/picker/CircleCellBinding.h"

#include <QVBoxLayout>

#include <algorithm>

ColorsViewController::~ColorsViewController()
{
    for (const auto &frc : {listFRC, listSettingsFRC})
        if (frc)
            frc->setDelegate(nullptr);
    foundation::print(QStringLiteral("deinit ColorsViewController"));
}

void ColorsViewController::loadView()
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

void ColorsViewController::viewDidLoad()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<ColorsViewController>(weak.lock()); };
    bar->rightButton->addTarget([self] {
        if (auto me = self())
            me->close();
    });
    bar->leftButton->addTarget([self] {
        if (auto me = self())
            me->pop();
    });
    bar->leftButton->setHidden(false);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kListSettingsColors")));
    navigationBarView = bar;

    registerNibBindings(*collectionView, {cellBindingType<CircleCellBinding>(), cellBindingType<TitleSubtitleCellBinding>()});
    collectionView->setBackgroundColor(view()->backgroundColor());
    auto me = std::static_pointer_cast<ColorsViewController>(shared_from_this());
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

void ColorsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("ColorsViewController"));
}

void ColorsViewController::watch(std::shared_ptr<objectstore::FetchedResultsController> &slot, objectstore::FetchRequest request)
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

void ColorsViewController::makeListFRC(const QUuid &listId)
{
    if (!viewContext)
        return;
    objectstore::FetchRequest request(QStringLiteral("List"));
    request.predicate = objectstore::Predicate::format(QStringLiteral("listId == %@"), {objectstore::Value(listId)});
    watch(listFRC, std::move(request));
}

void ColorsViewController::makeListSettingsFRC(ListSettingsType type)
{
    if (!viewContext)
        return;
    objectstore::FetchRequest request(QStringLiteral("ListSettings"));
    request.predicate = objectstore::Predicate::format(QStringLiteral("listSettingsType = ") + QString::number(int(type)));
    watch(listSettingsFRC, std::move(request));
}

void ColorsViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    interactor->loadData();
}

void ColorsViewController::displayData(std::vector<ColorsGroup> newGroups, const std::optional<QString> &currentColor)
{
    groups = std::move(newGroups);
    if (collectionView)
        collectionView->reloadData();
    scrollToSelectedItem(groups, currentColor);
}

void ColorsViewController::scrollToSelectedItem(const std::vector<ColorsGroup> &shown, const std::optional<QString> &currentColor)
{
    if (isInitialScrolledToItem)
        return;
    isInitialScrolledToItem = true;
    if (shown.empty() || !currentColor)
        return;
    std::optional<int> section;
    for (size_t s = 0; s < shown.size() && !section; ++s)
        for (const auto &item : shown[s].items)
            if (const auto *swatch = std::get_if<CircleCellViewModel>(&item.data); swatch && swatch->color == currentColor) {
                section = int(s);
                break;
            }
    if (!section || *section < 1)
        return;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    const int s = *section;
    dispatch::Queue::main().asyncAfter(0.1, [weak, s] {
        auto me = std::static_pointer_cast<ColorsViewController>(weak.lock());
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

double ColorsViewController::itemWidth(double width, int count)
{
    const int n = count > 0 ? count : 5;
    return (std::min(width, 414.0) - 48 - 16 * (n - 1)) / n;
}

void ColorsViewController::close()
{
    dismiss(true);
}

void ColorsViewController::pop()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

int ColorsViewController::numberOfSections(kit::CollectionView &)
{
    return int(groups.size());
}

int ColorsViewController::numberOfItemsInSection(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::CollectionViewCell *ColorsViewController::cellForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const ColorsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (const auto *swatch = std::get_if<CircleCellViewModel>(&item))
        return dequeueReusableCell(collection, CircleCellBinding(*swatch), indexPath);
    return dequeueReusableCell(collection, TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item)), indexPath);
}

std::optional<QSizeF> ColorsViewController::sizeForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const ColorsViewModel &item = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    if (std::holds_alternative<CircleCellViewModel>(item)) {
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

std::optional<kit::EdgeInsets> ColorsViewController::insetForSectionAt(kit::CollectionView &, int)
{
    return kit::EdgeInsets{24, 0, 0, 0};
}

std::optional<double> ColorsViewController::minimumInteritemSpacingForSectionAt(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) && groups[size_t(section)].section == Section::items ? 16 : 0;
}

void ColorsViewController::didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
        return;
    const auto &items = groups[size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size()))
        return;
    if (const auto *swatch = std::get_if<CircleCellViewModel>(&items[size_t(indexPath.row)].data); swatch && swatch->color)
        interactor->selectColor(*swatch->color);
}

void ColorsViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    if (navigationBarView && navigationBarView->separatorView)
        navigationBarView->separatorView->setHidden(scrollView.contentOffset().y() <= 24);
}
