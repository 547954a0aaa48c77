#pragma once

#include "modules/settings/sort/ISortInteractor.h"
#include "modules/settings/sort/ISortViewController.h"
#include "modules/settings/sort/SortModuleInput.h"
#include "platform/kit/TableView.h"
#include "platform/kit/ViewController.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <memory>

// The sort types and, for all but the manual order, the direction.
class SortViewController final : public kit::ViewController,
                                 public ISortViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
public:
    SortViewController() = default;
    ~SortViewController() override;

    std::shared_ptr<SortModuleInput> moduleInput;
    std::shared_ptr<ISortInteractor> interactor;
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::TableView> tableView;
    std::vector<SortGroup> groups;

    void displayData(std::vector<SortGroup> groups) override;
    void close();
    void pop();

    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
