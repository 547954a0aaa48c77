/*
 * Declares the repeat picker's screen, which is at once the table's data source and delegate, the
 * presenter's view, and the listener for its date cells and for the custom rule editor. Strong
 * references run from the screen to the interactor and router, while the delegate is held weakly.
 * The dependencies are public fields, to be filled in after construction and before the view
 * loads.
 */
#pragma once

#include "modules/editor/newTask/PickerSheetScreen.h"
#include "modules/editor/customRepeat/CustomRepeatViewControllerDelegate.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "modules/editor/repeatPreview/IRepeatPreviewInteractor.h"
#include "modules/editor/repeatPreview/IRepeatPreviewRouter.h"
#include "modules/editor/repeatPreview/IRepeatPreviewViewController.h"
#include "ui/cells/editor/RepeatPreviewCellDelegate.h"

#include <QPointer>

#include <optional>

// The repeat presets, the way into the custom rule editor and the description of a custom
// rule. Every choice goes to the delegate at once; the sheet stores nothing.
class RepeatPreviewViewController final : public PickerSheetScreen,
                                          public IRepeatPreviewViewController,
                                          public RepeatPreviewCellDelegate,
                                          public CustomRepeatViewControllerDelegate {
public:
    // The fields start empty, so a new controller cannot be shown before it has been wired.
    RepeatPreviewViewController()
        : PickerSheetScreen(QStringLiteral("RepeatPreviewViewController"))
    {}
    ~RepeatPreviewViewController() override;
    static void registerStoryboard();

    // Supplies the task id for each report to the delegate; reporting without it is a fatal error.
    std::optional<RepeatPreviewModuleInput> moduleInput;
    std::shared_ptr<IRepeatPreviewInteractor> interactor;
    std::shared_ptr<IRepeatPreviewRouter> router;
    std::weak_ptr<RepeatPreviewViewControllerDelegate> delegate;
    // One entry for each period key, in key order, with the custom period last. The table's
    // sections are cut from this list, so changing it requires a reload.
    std::vector<RepeatPreviewCellViewModel> viewModels;
    // Decides whether the third section has a row.
    std::optional<InfoCellViewModel> infoViewModel;

    void close();

    void displayLoadData(const std::vector<RepeatPreviewCellViewModel> &rows, const std::optional<InfoCellViewModel> &info) override;
    void displaySelectPeriod(const RepeatPreviewDTO::SelectPeriod::ViewModel &viewModel) override;
    void displaySelectCustomPeriod(const RepeatPreviewDTO::SelectCustomPeriod::ViewModel &viewModel) override;
    // Reports the new date to the delegate without touching the rows.
    void displayUpdateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::ViewModel &viewModel) override;
    void displayPrepareOpenCustomPeriod(const RepeatPreviewDTO::PrepareOpenCustomPeriod::ViewModel &viewModel) override;
    void closeAfterDelay() override;

    void didChangeDate(foundation::Date date) override;
    void customRepeatDidChangeRule(const RepeatRuleModel &rule) override;
    void customRepeatDidChangeDate(foundation::Date date) override;

    // The sections are the presets, the custom period and the description; the count is fixed, and
    // a section without content has zero rows.
    int numberOfSections(kit::TableView &tableView) override { (void)tableView; return 3; }
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // Passes a choice on to the delegate, leaving out the rule unless the period is the custom
    // one.
    void report(const std::optional<QString> &period, const std::optional<RepeatRuleModel> &rule,
                const std::optional<foundation::Date> &date);
    // Ends in a fatal error when no interactor is set, so callers can use the reference directly.
    IRepeatPreviewInteractor &requireInteractor() const;
};
