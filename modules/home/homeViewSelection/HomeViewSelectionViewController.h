/*
 * Declares the layout panel as a table screen that is also the view its presenter talks to. The
 * assembly fills interactor, moduleInput and delegate after creating it. Rows arrive with the
 * check already placed, and a tap does not alter them here: the new check comes with
 * displaySelection.
 */
#pragma once

#include "modules/common/inputs/HomeViewSelectionModuleInput.h"
#include "modules/home/homeViewSelection/IHomeViewSelectionInteractor.h"
#include "modules/home/homeViewSelection/IHomeViewSelectionViewController.h"
#include "modules/common/screens/TableScreenViewController.h"

#include <memory>

// The rows-or-grid panel: a tap stores the layout, tells the opener and closes the panel.
class HomeViewSelectionViewController final : public TableScreenViewController, public IHomeViewSelectionViewController {
public:
    HomeViewSelectionViewController() = default;
    ~HomeViewSelectionViewController() override;

    // Keeps the input, and whatever the input owns, alive as long as the panel.
    std::shared_ptr<HomeViewSelectionModuleInput> moduleInput;
    std::shared_ptr<IHomeViewSelectionInteractor> interactor;
    // Weak, so the panel does not keep its opener alive.
    std::weak_ptr<HomeViewSelectionViewControllerDelegate> delegate;
    std::vector<TitleCheckCellViewModel> viewModels;

    void displayViewTypes(std::vector<TitleCheckCellViewModel> viewModels) override;
    void displaySelection(std::vector<TitleCheckCellViewModel> viewModels) override;
    void close();
    void pop();

    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
