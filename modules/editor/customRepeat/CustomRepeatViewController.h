#pragma once

#include "modules/editor/newTask/PickerSheetScreen.h"
#include "modules/editor/customRepeat/CustomRepeatModuleInput.h"
#include "modules/editor/customRepeat/ICustomRepeatInteractor.h"
#include "modules/editor/customRepeat/ICustomRepeatViewController.h"
#include "ui/cells/editor/DatePickerCellDelegate.h"
#include "ui/cells/editor/PickerCellDelegate.h"

#include <QPointer>

#include <optional>

// Edits a custom rule: frequency, interval, weekdays of a weekly rule, time of an hourly one.
// There is no Save: the rule goes to the delegate after every change the user makes, and only
// then; the rule it opens on, or shows again when a wheel opens, is not reported.
class CustomRepeatViewController final : public PickerSheetScreen,
                                         public ICustomRepeatViewController,
                                         public PickerCellDelegate,
                                         public DatePickerCellDelegate {
public:
    using CustomRepeat = ::CustomRepeat;

    CustomRepeatViewController()
        : PickerSheetScreen(QStringLiteral("CustomRepeatViewController"))
    {}
    ~CustomRepeatViewController() override;
    static void registerStoryboard();

    std::optional<CustomRepeatModuleInput> moduleInput;
    std::shared_ptr<ICustomRepeatInteractor> interactor;
    std::weak_ptr<CustomRepeatViewControllerDelegate> delegate;
    CustomRepeatGroups groups;

    void goBack();

    void displayGroups(const CustomRepeatGroups &groups, FrequencyPeriod frequency, std::int64_t interval,
                       const std::optional<QList<int>> &weekdays) override;
    void displayUpdate(const CustomRepeatGroups &groups, FrequencyPeriod frequency, std::int64_t interval,
                       const std::optional<QList<int>> &weekdays) override;
    void displayCollapse(const CustomRepeatGroups &groups) override;

    void didSelectItem(int row, PickerCell &cell) override;
    void didChangeDate(foundation::Date date) override;

    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;

    // The group of a section, if the table shows one there.
    const Group<CustomRepeat::Section, CustomRepeatViewModel> *group(CustomRepeat::Section section) const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    // Only shows the scroll indicator for a moment; this screen logs no screen view.
    void viewDidAppear(bool animated) override;

private:
    ICustomRepeatInteractor &requireInteractor() const;
    void showGroups(const CustomRepeatGroups &newGroups);

    // The rule on show when the delegate last heard of it (or when the editor opened).
    std::optional<RepeatRuleModel> shownRule_;
};
