/*
 * Declares one object that both fills a collection view and reacts to it: it is the data source,
 * delegate and flow-layout delegate, and also the delegate of the cells and of its fetched results
 * controllers. Rows arrive as ready-made groups through displayData, and the collection view asks
 * about them by index path. What the user does comes back through the cell callbacks and
 * didSelectItemAt, while changes in the store come in through controllerDidChangeContent.
 */
#pragma once

#include "modules/settings/listSettings/IListSettingsInteractor.h"
#include "modules/settings/listSettings/IListSettingsRouter.h"
#include "modules/settings/listSettings/IListSettingsViewController.h"
#include "modules/common/inputs/ListSettingsModuleInput.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/ViewController.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "platform/objectstore/FetchedResultsControllerDelegate.h"
#include "ui/cells/listsettings/ChangeTitleCellDelegate.h"
#include "ui/cells/listsettings/SwitchCellDelegate.h"
#include "ui/cells/listsettings/TitleSubtitleCellDelegate.h"

#include <QPointer>

#include <memory>

// The settings sheet of one list or built-in view: name, icon, colour, sort, the two
// switches and, for a user list, deletion. Every choice but the name is written at once.
class ListSettingsViewController final : public kit::ViewController,
                                         public IListSettingsViewController,
                                         public ChangeTitleCellDelegate,
                                         public TitleSubtitleCellDelegate,
                                         public SwitchCellDelegate,
                                         public kit::CollectionViewDataSource,
                                         public kit::CollectionViewDelegate,
                                         public kit::CollectionViewDelegateFlowLayout,
                                         public objectstore::FetchedResultsControllerDelegate {
public:
    ListSettingsViewController() = default;
    // ListSettingsWatch takes its delegate as a plain pointer, so a fetched results controller
    // must not be left reporting to this object once it is gone.
    ~ListSettingsViewController() override;

    // The default constructor takes no dependencies: this pointer and the three after it are null
    // until they are assigned from outside.
    std::shared_ptr<ListSettingsModuleInput> moduleInput;
    std::shared_ptr<IListSettingsInteractor> interactor;
    std::shared_ptr<IListSettingsRouter> router;
    objectstore::ContextPtr viewContext;
    // Held weakly, so the sheet does not keep its listener alive; lock() gives null once the
    // listener is gone.
    std::weak_ptr<ListSettingsViewControllerDelegate> delegate;
    // A QPointer does not own its widget and turns null when the widget is destroyed, so a late
    // callback can test it before touching the view.
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Button> closeButton;
    QPointer<kit::View> separatorView;
    // A fade over the bottom of the rows while more of them lie below (the rows show no scroll bar).
    QPointer<kit::View> scrollHintView;
    QPointer<kit::Button> cancelButton;
    QPointer<kit::Button> saveButton;
    QPointer<kit::CollectionView> collectionView;
    QPointer<kit::Button> removeListButton;
    // ListSettingsWatch::start fills this slot only when it is given a list id, so for a built-in
    // view it can stay null.
    std::shared_ptr<objectstore::FetchedResultsController> listFRC;
    // Depends on the list's type alone, so it is watched with or without a list id, as long as
    // there is a context.
    std::shared_ptr<objectstore::FetchedResultsController> listSettingsFRC;
    // The section counts, cells and sizes given to the collection view have to agree with one
    // another, and a pointer into this vector is no longer valid once the vector is replaced.
    std::vector<ListSettingsGroup> groups;
    bool isTitleEditing = false;

    // Actions.
    void close();
    void cancelAction();
    void saveAction();
    void removeListAction();

    // Takes the groups by value, so the caller can move them in and this object can keep them.
    void displayData(std::vector<ListSettingsGroup> groups) override;
    void displayPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::ViewModel &viewModel) override;
    void displayRemoveList() override;

    void setTitleEditing(bool on);
    void saveListName();
    // The side of the colour and icon squares; an empty icon pack counts as five.
    static double gridItemSide(double width, int count);

    void didBeginEditing() override;
    void didEndEditing() override;
    void didReturn() override;
    // Tells only whether the text is empty, not what it is, so the name itself has to be read from
    // elsewhere when it is saved.
    void didChangeText(bool isEmpty) override;
    void didTapButton(TitleSubtitleCell &cell) override;
    // The sheet has two switches, so the cell is passed along and the handler has to work out
    // which row it stands for.
    void didToggle(SwitchCell &cell) override;

    int numberOfSections(kit::CollectionView &collectionView) override;
    int numberOfItemsInSection(kit::CollectionView &collectionView, int section) override;
    kit::CollectionViewCell *cellForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView &collectionView, int section) override;
    std::optional<QSizeF> referenceSizeForFooterInSection(kit::CollectionView &collectionView, int section) override;
    kit::CollectionReusableView *viewForSupplementaryElementOfKind(kit::CollectionView &collectionView, const QString &kind,
                                                                   const kit::IndexPath &indexPath) override;
    std::optional<double> minimumInteritemSpacingForSectionAt(kit::CollectionView &collectionView, int section) override;
    void didSelectItemAt(kit::CollectionView &collectionView, const kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;
    // Serves every fetched results controller that has this object as its delegate; the argument
    // tells which one changed.
    void controllerDidChangeContent(objectstore::FetchedResultsController &controller) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Whether rows lie below depends on the scroll offset, the size of the view and the length of
    // the content, so the hint goes stale when any of the three changes.
    void updateScrollHint();
    void viewDidAppear(bool animated) override;

private:
    void setupViews();
    void endEditing();
    // Returns a pointer and not a reference, so callers have to allow for null; the row is
    // borrowed and must not be kept across a change of the groups.
    const ListSettingsViewModel *row(const kit::IndexPath &indexPath) const;
};
