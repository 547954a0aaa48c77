/*
 * Declares the priority picker's screen, which is both the display side for the presenter and the
 * source of its table's rows. Input, interactor and delegate are set from outside before the view
 * loads.
 */
#pragma once

#include "modules/editor/newTask/PickerSheetScreen.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/editor/priorityPreview/IPriorityPreviewInteractor.h"
#include "modules/editor/priorityPreview/IPriorityPreviewViewController.h"

#include <QPointer>

#include <optional>

// The four priorities with the current one checked; a tap reports the priority and the
// sheet closes 0.2 s later.
class PriorityPreviewViewController final : public PickerSheetScreen, public IPriorityPreviewViewController {
public:
    PriorityPreviewViewController()
        : PickerSheetScreen(QStringLiteral("PriorityPreviewViewController"))
    {}
    ~PriorityPreviewViewController() override;
    static void registerStoryboard();

    // Supplies the task id that is reported along with the chosen priority.
    std::optional<PriorityPreviewModuleInput> moduleInput;
    // Required from viewDidLoad on; loading, appearing and tapping end in a fatal error without
    // it.
    std::shared_ptr<IPriorityPreviewInteractor> interactor;
    // Weak, so the sheet does not keep its listener alive.
    std::weak_ptr<PriorityPreviewViewControllerDelegate> delegate;
    // The rows on show, in the order of the priorities; a row's index here is the one sent to the
    // interactor.
    std::vector<IconTitleCheckCellViewModel> viewModels;

    void close();
    void displayLoadData(const std::vector<IconTitleCheckCellViewModel> &rows) override;
    // Updates the rows, reports the priority and starts the delayed close, in that order.
    void displaySelectPriority(const std::vector<IconTitleCheckCellViewModel> &rows, PriorityType priority) override;

    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
