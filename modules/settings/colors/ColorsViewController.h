#pragma once

#include "modules/settings/colors/ColorsModuleInput.h"
#include "modules/settings/colors/IColorsInteractor.h"
#include "modules/settings/colors/IColorsRouter.h"
#include "modules/settings/colors/IColorsViewController.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/CollectionViewDataSource.h"
#include "platform/kit/CollectionViewDelegate.h"
#include "platform/kit/CollectionViewDelegateFlowLayout.h"
#include "platform/kit/ViewController.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/FetchedResultsControllerDelegate.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <memory>

// Every colour pack, its title and five swatches; a tap writes the colour at once.
class ColorsViewController final : public kit::ViewController,
                                   public IColorsViewController,
                                   public kit::CollectionViewDataSource,
                                   public kit::CollectionViewDelegate,
                                   public kit::CollectionViewDelegateFlowLayout,
                                   public objectstore::FetchedResultsControllerDelegate {
public:
    ColorsViewController() = default;
    ~ColorsViewController() override;

    std::shared_ptr<ColorsModuleInput> moduleInput;
    std::shared_ptr<IColorsInteractor> interactor;
    std::shared_ptr<IColorsRouter> router;
    objectstore::ContextPtr viewContext;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::CollectionView> collectionView;
    std::shared_ptr<objectstore::FetchedResultsController> listFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    std::vector<ColorsGroup> groups;
    bool isInitialScrolledToItem = false;

    void displayData(std::vector<ColorsGroup> groups, const std::optional<QString> &currentColor) override;
    void scrollToSelectedItem(const std::vector<ColorsGroup> &groups, const std::optional<QString> &currentColor);
    // The swatch side for a view `width` wide and `count` swatches a row; a row without
    // swatches gets the side of a full row of five.
    static double itemWidth(double width, int count);
    void close();
    void pop();

    int numberOfSections(kit::CollectionView &collectionView) override;
    int numberOfItemsInSection(kit::CollectionView &collectionView, int section) override;
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView &collectionView, int section) override;
    std::optional<double> minimumInteritemSpacingForSectionAt(kit::CollectionView &collectionView, int section) override;
    void didSelectItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void makeListFRC(const QUuid &listId);
    void makeListSettingsFRC(ListSettingsType type);
    void watch(std::shared_ptr<objectstore::FetchedResultsController> &slot, objectstore::FetchRequest request);
};
