#pragma once

#include "modules/settings/icons/IconsModuleInput.h"
#include "modules/settings/icons/IIconsInteractor.h"
#include "modules/settings/icons/IIconsRouter.h"
#include "modules/settings/icons/IIconsViewController.h"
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

// Every icon pack, its title and five icons; a tap writes the icon at once.
class IconsViewController final : public kit::ViewController,
                                   public IIconsViewController,
                                   public kit::CollectionViewDataSource,
                                   public kit::CollectionViewDelegate,
                                   public kit::CollectionViewDelegateFlowLayout,
                                   public objectstore::FetchedResultsControllerDelegate {
public:
    IconsViewController() = default;
    ~IconsViewController() override;

    std::shared_ptr<IconsModuleInput> moduleInput;
    std::shared_ptr<IIconsInteractor> interactor;
    std::shared_ptr<IIconsRouter> router;
    objectstore::ContextPtr viewContext;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::CollectionView> collectionView;
    std::shared_ptr<objectstore::FetchedResultsController> listFRC;
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    std::vector<IconsGroup> groups;
    bool isInitialScrolledToItem = false;

    void displayData(std::vector<IconsGroup> groups, const std::optional<QString> &currentIcon) override;
    void scrollToSelectedItem(const std::vector<IconsGroup> &groups, const std::optional<QString> &currentIcon);
    // The icon side for a view `width` wide and `count` icons a row; an empty pack gets the
    // side of a full row of five rather than a division by zero.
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
