/*
 * Declares the list picker's screen, which is both the view the presenter draws on and the source
 * of the table's rows. The assembly fills in the input, interactor and delegate after construction
 * and before the view loads; from then on viewModels is the data on display.
 */
#pragma once

#include "modules/editor/newTask/PickerSheetScreen.h"
#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/editor/listPreview/IListPreviewInteractor.h"
#include "modules/editor/listPreview/IListPreviewViewController.h"

#include <QPointer>

#include <optional>

// Where the task belongs: the Inbox or one of the lists, the current one checked. A tap
// reports the choice and the sheet closes 0.2 s later.
class ListPreviewViewController final : public PickerSheetScreen, public IListPreviewViewController {
public:
    ListPreviewViewController()
        : PickerSheetScreen(QStringLiteral("ListPreviewViewController"))
    {}
    ~ListPreviewViewController() override;
    // Safe to repeat: a storyboard that is already registered is left as it is.
    static void registerStoryboard();

    std::optional<ListPreviewModuleInput> moduleInput;
    // Owns the logic and, through it, the presenter and state; must be set before viewDidLoad.
    std::shared_ptr<IListPreviewInteractor> interactor;
    // Weak, so the sheet doesn't keep the screen that opened it alive.
    std::weak_ptr<ListPreviewViewControllerDelegate> delegate;
    // Index 0 is the Inbox, so list n, counted from zero, is at n + 1.
    std::vector<ListPreviewCellViewModel> viewModels;
    // Cleared by the first displayLoadData, which is the one that scrolls to the checked row.
    bool isFirstLoad = true;

    void close();
    void displayLoadData(const std::vector<ListPreviewCellViewModel> &rows) override;
    void displaySelectList(const ListPreviewDTO::SelectList::ViewModel &viewModel) override;
    void scrollToSelectedRow(const std::vector<ListPreviewCellViewModel> &rows);

    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
