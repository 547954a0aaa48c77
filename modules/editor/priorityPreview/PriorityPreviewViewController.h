#pragma once

#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/editor/priorityPreview/IPriorityPreviewInteractor.h"
#include "modules/editor/priorityPreview/IPriorityPreviewViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <optional>

// The four priorities with the current one checked; a tap reports the priority and the
// sheet closes 0.2 s later.
class PriorityPreviewViewController final : public kit::ViewController,
                                            public IPriorityPreviewViewController,
                                            public kit::TableViewDataSource,
                                            public kit::TableViewDelegate,
                                            public Accessible {
public:
    PriorityPreviewViewController() = default;
    ~PriorityPreviewViewController() override;
    static void registerStoryboard();

    std::optional<PriorityPreviewModuleInput> moduleInput;
    std::shared_ptr<IPriorityPreviewInteractor> interactor;
    std::weak_ptr<PriorityPreviewViewControllerDelegate> delegate;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::TableView> tableView;
    std::vector<IconTitleCheckCellViewModel> viewModels;

    void close();
    void displayLoadData(const std::vector<IconTitleCheckCellViewModel> &rows) override;
    void displaySelectPriority(const std::vector<IconTitleCheckCellViewModel> &rows, PriorityType priority) override;

    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

    AccessibleMirror accessibleMirror() const override
    {
        return {"PriorityPreviewViewController",
                {{"navigationBarContainerView", navigationBarContainerView},
                 {"navigationBarView", navigationBarView},
                 {"tableView", tableView}}};
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
