#pragma once

#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/icons/IIconsInteractor.h"
#include "modules/settings/icons/IIconsRouter.h"
#include "modules/settings/icons/IIconsViewController.h"
#include "modules/settings/packPicker/PackPickerViewController.h"

#include <memory>

// Every icon pack, its title and five icons; a tap writes the icon at once.
class IconsViewController final : public PackPickerViewController, public IIconsViewController {
public:
    IconsViewController() = default;
    ~IconsViewController() override;

    std::shared_ptr<IconsModuleInput> moduleInput;
    std::shared_ptr<IIconsInteractor> interactor;
    std::shared_ptr<IIconsRouter> router;
    std::vector<IconsGroup> groups;

    void displayData(std::vector<IconsGroup> groups, const std::optional<QString> &currentIcon) override;
    void scrollToSelectedItem(const std::vector<IconsGroup> &groups, const std::optional<QString> &currentIcon);

    int numberOfSections(kit::CollectionView &collectionView) override;
    int numberOfItemsInSection(kit::CollectionView &collectionView, int section) override;
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<double> minimumInteritemSpacingForSectionAt(kit::CollectionView &collectionView, int section) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView &collectionView, int section) override;
    // A pack's title is no choice: the arrows pass over it.
    bool shouldHighlightItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    void didSelectItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
