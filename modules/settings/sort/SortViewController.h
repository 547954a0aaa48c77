/*
 * Declares a table screen with two roles: it answers the table's questions about rows, and it
 * takes new groups to show as an ISortViewController. The interactor has to be set before the view
 * loads, because viewDidLoad uses it unchecked.
 */
#pragma once

#include "modules/common/screens/TableScreenViewController.h"
#include "modules/settings/sort/ISortInteractor.h"
#include "modules/settings/sort/ISortViewController.h"
#include "modules/settings/sort/SortModuleInput.h"

#include <memory>

// The sort types and, for all but the manual order, the direction.
class SortViewController final : public TableScreenViewController, public ISortViewController {
public:
    SortViewController() = default;
    ~SortViewController() override;

    std::shared_ptr<SortModuleInput> moduleInput;
    // Held strongly, while SortPresenter holds its view weakly, so screen, interactor and
    // presenter form no owning ring.
    std::shared_ptr<ISortInteractor> interactor;
    std::vector<SortGroup> groups;

    void displayData(std::vector<SortGroup> groups) override;
    void close();
    void pop();

    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
