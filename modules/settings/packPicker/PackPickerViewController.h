#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/FetchedResultsControllerDelegate.h"
#include "store/model/ListSettingsType.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/listsettings/TitleSubtitleCellViewModel.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

// What the colour and icon screens have in common: packs of five items, each under its title
// row, in a collection 24 points in from the sides, below a bar with back and close. The list
// and its settings row are watched so a write shows at once, and the first data scrolls once,
// after a short delay, to the pack that holds the current choice.
class PackPickerViewController : public kit::ViewController,
                                 public kit::CollectionViewDataSource,
                                 public kit::CollectionViewDelegate,
                                 public kit::CollectionViewDelegateFlowLayout,
                                 public objectstore::FetchedResultsControllerDelegate {
public:
    ~PackPickerViewController() override;

    objectstore::ContextPtr viewContext;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::CollectionView> collectionView;
    std::shared_ptr<objectstore::FetchedResultsController> listFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    bool isInitialScrolledToItem = false;

    // The item side for a view `width` wide and `count` items a row; an empty pack gets the
    // side of a full row of five rather than a division by zero.
    static double itemWidth(double width, int count);
    void close();
    void pop();

    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

protected:
    void loadView() override;
    // Installs the bar under `title` and hooks the collection up to show `bindings`.
    void setUpScreen(const QString &title, const std::vector<CellBindingType> &bindings);
    // Watches the list (a user list only) and the settings row of `type`.
    void watchTarget(const std::optional<QUuid> &listId, ListSettingsType type);
    // Once per screen: 0.1 s on, brings the pack before `section` to the top, unless it is in
    // view already and the last pack is not. Nothing for the first pack or no pack at all.
    void scrollOnceToSection(std::optional<int> section);
    // A square item sized for `count` a row.
    QSizeF packItemSize(int count);
    // A section's insets: 24 above, and for a pack of `count` items as far in as its title's
    // text where the row has room, so the first item keeps off the edge.
    kit::EdgeInsets packSectionInset(kit::CollectionView &collection, bool items, int count);
    // A title row, measured on a cell of its own filled with its texts.
    static QSizeF titleItemSize(kit::CollectionView &collection, const TitleSubtitleCellViewModel &title);

    template <typename Group>
    static bool isItemsSection(const std::vector<Group> &groups, int section)
    {
        return section >= 0 && section < int(groups.size()) && groups[size_t(section)].section == decltype(Group::section)::items;
    }
    // How many items a pack holds, read from the first pack shown.
    template <typename Group>
    static int itemsPerPack(const std::vector<Group> &groups)
    {
        for (const auto &g : groups)
            if (g.section == decltype(Group::section)::items)
                return int(g.items.size());
        return 0;
    }
    // The first section with an item `matches` accepts.
    template <typename Group, typename Matches>
    static std::optional<int> sectionWhere(const std::vector<Group> &groups, Matches matches)
    {
        for (size_t s = 0; s < groups.size(); ++s)
            for (const auto &item : groups[s].items)
                if (matches(item.data))
                    return int(s);
        return std::nullopt;
    }
    // The payload at `indexPath`, or null when it points past the content.
    template <typename Group>
    static const auto *payloadAt(const std::vector<Group> &groups, const kit::IndexPath &indexPath)
    {
        using Payload = std::remove_cvref_t<decltype(groups[0].items[0].data)>;
        if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
            return static_cast<const Payload *>(nullptr);
        const auto &items = groups[size_t(indexPath.section)].items;
        if (indexPath.row < 0 || indexPath.row >= int(items.size()))
            return static_cast<const Payload *>(nullptr);
        return &items[size_t(indexPath.row)].data;
    }
};
