#pragma once

#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/colors/IColorsInteractor.h"
#include "modules/settings/colors/IColorsRouter.h"
#include "modules/settings/colors/IColorsViewController.h"
#include "modules/settings/packPicker/PackPickerViewController.h"

#include <memory>

// Every colour pack, its title and five swatches; a tap writes the colour at once.
class ColorsViewController final : public PackPickerViewController, public IColorsViewController {
public:
    ColorsViewController() = default;
    ~ColorsViewController() override;

    std::shared_ptr<ColorsModuleInput> moduleInput;
    std::shared_ptr<IColorsInteractor> interactor;
    std::shared_ptr<IColorsRouter> router;
    std::vector<ColorsGroup> groups;

    void displayData(std::vector<ColorsGroup> groups, const std::optional<QString> &currentColor) override;
    void scrollToSelectedItem(const std::vector<ColorsGroup> &groups, const std::optional<QString> &currentColor);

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
