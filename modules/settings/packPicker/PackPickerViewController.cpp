/*
 * Lays out and drives what the pack pickers share: the bar, the collection, the item and title
 * sizes and the single scroll to the current pack. loadView makes the views that setUpScreen then
 * fills, so it has to run first. The sizes rest on shared numbers: 24 points of margin on each
 * side, 16 between items and a width capped at 414.
 */
#include "modules/settings/packPicker/PackPickerViewController.h"

#include "modules/settings/listSettings/ListSettingsWatch.h"
#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/dispatch/Queue.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/presentation/NavigationController.h"
#include "ui/cells/common/CellLook.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"

#include <QVBoxLayout>

#include <algorithm>

PackPickerViewController::~PackPickerViewController()
{
    // The watch was started with this object as its delegate, so it ends before the object does.
    ListSettingsWatch::stop(listFRC, listSettingsFRC);
}

void PackPickerViewController::loadView()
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

void PackPickerViewController::setUpScreen(const QString &title, const std::vector<CellBindingType> &bindings)
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    ScreenSkeleton::onTap(*bar->rightButton, *this, &PackPickerViewController::close);
    ScreenSkeleton::onTap(*bar->leftButton, *this, &PackPickerViewController::pop);
    bar->leftButton->setHidden(false);
    bar->titleLabel->setText(title);
    navigationBarView = bar;

    registerNibBindings(*collectionView, bindings);
    collectionView->setBackgroundColor(view()->backgroundColor());
    // shared_from_this needs a shared_ptr to own the screen already, so this cannot be called from
    // a constructor.
    auto me = std::static_pointer_cast<PackPickerViewController>(shared_from_this());
    collectionView->setDataSource(std::static_pointer_cast<kit::CollectionViewDataSource>(me));
    collectionView->setDelegate(std::static_pointer_cast<kit::CollectionViewDelegate>(me));
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setContentInset({0, 0, 24, 0});
}

void PackPickerViewController::watchTarget(const std::optional<QUuid> &listId, ListSettingsType type)
{
    ListSettingsWatch::start(listFRC, listSettingsFRC, viewContext, this, listId, type);
}

void PackPickerViewController::scrollOnceToSection(std::optional<int> section)
{
    if (isInitialScrolledToItem)
        return;
    // Set before the section is looked at, so a first load without a choice also spends the scroll
    // and a later tap does not move the content.
    isInitialScrolledToItem = true;
    // Section 0 has no title section before it to scroll to.
    if (!section || *section < 1)
        return;
    // The screen may be closed during the delay; a weak pointer neither keeps it alive nor leaves
    // the block with a dangling one.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    const int s = *section;
    dispatch::Queue::main().asyncAfter(0.1, [weak, s] {
        auto me = std::static_pointer_cast<PackPickerViewController>(weak.lock());
        if (!me || !me->collectionView)
            return;
        // The title row sits one section before the items: for items in section 3 the target is
        // section 2, row 0.
        const kit::IndexPath target{s - 1, 0};
        const auto visible = me->collectionView->indexPathsForVisibleItems();
        int last = 0;
        for (const auto &p : visible)
            last = std::max(last, p.section);
        const bool targetVisible = std::find(visible.begin(), visible.end(), target) != visible.end();
        // With the items in section 3 and the title in view, a last visible section of 5 leaves
        // the content alone. A last visible section of 3 means the pack is the lowest on screen
        // and may be cut off, so it is scrolled up.
        if (targetVisible && last != s)
            return;
        me->collectionView->scrollToItem(target, kit::CollectionView::ScrollPosition::top, false);
    });
}

double PackPickerViewController::itemWidth(double width, int count)
{
    const int n = count > 0 ? count : 5;
    // The 48 is both side margins. A width of 390 with 5 items gives (390 - 48 - 64) / 5 = 55.6; a
    // width of 800 is capped at 414 and gives 60.4.
    return (std::min(width, 414.0) - 48 - 16 * (n - 1)) / n;
}

QSizeF PackPickerViewController::packItemSize(int count)
{
    const double side = itemWidth(view()->width(), count);
    return QSizeF(side, side);
}

QSizeF PackPickerViewController::titleItemSize(kit::CollectionView &collection, const TitleSubtitleCellViewModel &title)
{
    // A throwaway cell, freed on return, so measuring does not touch the cells on screen.
    std::unique_ptr<TitleSubtitleCell> cell(kit::View::loadFromNib<TitleSubtitleCell>());
    TitleSubtitleCellBinding(title).bind(*cell);
    const double width = collection.viewportSize().width() - collection.contentInset().left - collection.contentInset().right;
    // As high as its texts need: the caption and its subtitle are measured, so neither is cut.
    return QSizeF(width, celllook::fittingHeight(*cell, int(width)));
}

void PackPickerViewController::close()
{
    // Dismisses the presentation, whereas pop goes back one screen within the navigation stack.
    dismiss(true);
}

void PackPickerViewController::pop()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

kit::EdgeInsets PackPickerViewController::packSectionInset(kit::CollectionView &collection, bool items, int count)
{
    if (!items)
        return kit::EdgeInsets{24, 0, 0, 0};
    const int n = count > 0 ? count : 5;
    const double row = n * packItemSize(n).width() + 16.0 * (n - 1);
    // At a view width of 440 the row is 5 * 60.4 + 64 = 366; a viewport of 392 leaves 13 on each
    // side. Wider views stop at 24, and a row wider than the viewport gets 0 instead of a negative
    // inset.
    const double inset = std::clamp((collection.viewportSize().width() - row) / 2, 0.0, 24.0);
    return kit::EdgeInsets{24, inset, 0, inset};
}

void PackPickerViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    // The separator shows only once the content has moved more than 24 points, the space above the
    // first title.
    if (navigationBarView && navigationBarView->separatorView)
        navigationBarView->separatorView->setHidden(scrollView.contentOffset().y() <= 24);
}
