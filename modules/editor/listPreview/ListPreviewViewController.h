#pragma once

#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/editor/listPreview/IListPreviewInteractor.h"
#include "modules/editor/listPreview/IListPreviewViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <optional>

// Where the task belongs: the Inbox or one of the lists, the current one checked. A tap
// reports the choice and the sheet closes 0.2 s later.
class ListPreviewViewController final : public kit::ViewController,
                                        public IListPreviewViewController,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate,
                                        public Accessible {
public:
    ListPreviewViewController() = default;
    ~ListPreviewViewController() override;
    static void registerStoryboard();

    std::optional<ListPreviewModuleInput> moduleInput;
    std::shared_ptr<IListPreviewInteractor> interactor;
    std::weak_ptr<ListPreviewViewControllerDelegate> delegate;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::TableView> tableView;
    std::vector<ListPreviewCellViewModel> viewModels;
    bool isFirstLoad = true;

    void close();
    void displayLoadData(const std::vector<ListPreviewCellViewModel> &rows) override;
    void displaySelectList(const ListPreviewDTO::SelectList::ViewModel &viewModel) override;
    void scrollToSelectedRow(const std::vector<ListPreviewCellViewModel> &rows);

    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"ListPreviewViewController",
                {{"navigationBarContainerView", navigationBarContainerView},
                 {"navigationBarView", navigationBarView},
                 {"tableView", tableView}}};
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
