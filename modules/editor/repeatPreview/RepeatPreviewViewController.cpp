/*
 * Shows the repeat presets in a table and passes taps and date changes to the interactor, whose
 * answers come back through the presenter as display calls. Those calls replace the rows where
 * needed, reload the table and report the choice to the delegate. The custom editor is opened with
 * this controller as its delegate, so its rule and date changes take the same path. The interactor
 * must be set before the view loads, and the module input before the first choice is reported.
 */
#include "modules/editor/repeatPreview/RepeatPreviewViewController.h"

#include "modules/editor/customRepeat/CustomRepeatModuleInput.h"
#include "modules/editor/newTask/PickerSheet.h"
#include "modules/common/screens/AnsweredSheet.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/editor/InfoCellBinding.h"
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

namespace {

const QString customKey = QStringLiteral("kRepeatCustom");

}  // namespace

// The printed line shows that the controller was really released, which helps to spot a retain
// cycle.
RepeatPreviewViewController::~RepeatPreviewViewController()
{
    foundation::print(QStringLiteral("deinit RepeatPreviewViewController"));
}

// Can be called repeatedly: the storyboard is registered only the first time. The factory uses
// make_shared because shared_from_this() needs a shared owner.
void RepeatPreviewViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(QStringLiteral("RepeatPreview")))
        bundle.registerStoryboard(QStringLiteral("RepeatPreview"), [] { return std::make_shared<RepeatPreviewViewController>(); });
}

// Stops with a clear message when the wiring was forgotten, instead of dereferencing a null
// pointer.
IRepeatPreviewInteractor &RepeatPreviewViewController::requireInteractor() const
{
    if (!interactor)
        foundation::fatalError(QStringLiteral("RepeatPreviewViewController has no interactor"));
    return *interactor;
}

// Sets the container and the table that viewDidLoad() dereferences.
void RepeatPreviewViewController::loadView()
{
    const auto parts = pickersheet::make(QSize(420, 620));
    navigationBarContainerView = parts.navigationBarContainerView;
    tableView = parts.tableView;
    setView(parts.root);
}

void RepeatPreviewViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    pickersheet::roundTopCorners(*view());
    const auto self = std::static_pointer_cast<RepeatPreviewViewController>(shared_from_this());
    // The close handler holds the controller weakly, so the button does not keep it alive.
    std::weak_ptr<RepeatPreviewViewController> weakSelf = self;
    navigationBarView = pickersheet::installNavigationBar(*navigationBarContainerView, QStringLiteral("kRepeat"), [weakSelf] {
        if (auto s = weakSelf.lock())
            s->close();
    });
    // This sheet keeps its close button on every idiom.
    navigationBarView->rightButton->setHidden(false);
    // Cells, delegate and data source have to be in place before loadData(), which comes back
    // through displayLoadData() and reloads the table.
    registerNibBindings(*tableView, {cellBindingType<RepeatPreviewCellBinding>(), cellBindingType<InfoCellBinding>()});
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    pickersheet::styleTable(*tableView, *view(), QStringLiteral("kRepeat"));
    requireInteractor().loadData();
}

void RepeatPreviewViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    requireInteractor().trackScreenShown(QStringLiteral("RepeatPreviewViewController"));
    tableView->flashScrollIndicators();
}

// Sends the current choice to the delegate, along with the task's id from the module input. For
// "kNever" and a stored weekly rule the delegate gets the period and no rule; for "kRepeatCustom"
// it gets both. If the delegate is gone, nothing is sent.
void RepeatPreviewViewController::report(const std::optional<QString> &period, const std::optional<RepeatRuleModel> &rule,
                                         const std::optional<foundation::Date> &date)
{
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("RepeatPreviewViewController has no module input"));
    // A rule goes out only with the custom period: with a preset it would be stored beside it
    // and win over it.
    const auto reportedRule = period == customKey ? rule : std::nullopt;
    if (auto d = delegate.lock())
        d->repeatPreviewDidSelectRepeat(moduleInput->taskId, period, reportedRule, date);
}

// Only shows the initial state and does not report it, since the user has not chosen anything yet.
void RepeatPreviewViewController::displayLoadData(const std::vector<RepeatPreviewCellViewModel> &rows,
                                                  const std::optional<InfoCellViewModel> &info)
{
    viewModels = rows;
    infoViewModel = info;
    tableView->reloadData();
}

void RepeatPreviewViewController::displaySelectPeriod(const RepeatPreviewDTO::SelectPeriod::ViewModel &vm)
{
    viewModels = vm.viewModels;
    infoViewModel = vm.infoViewModel;
    tableView->reloadData();
    // Reported before the interactor asks for the sheet to close, so the delegate has the choice
    // by then.
    report(vm.repeatPeriod, std::nullopt, vm.reminderDate);
}

void RepeatPreviewViewController::displaySelectCustomPeriod(const RepeatPreviewDTO::SelectCustomPeriod::ViewModel &vm)
{
    viewModels = vm.viewModels;
    infoViewModel = vm.infoViewModel;
    tableView->reloadData();
    // The period is the custom key here, so report() lets the rule through.
    report(vm.repeatPeriod, vm.repeatRuleModel, vm.reminderDate);
}

void RepeatPreviewViewController::displayUpdateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::ViewModel &vm)
{
    // The stored rule is handed over whatever the period is; report() drops it for a preset.
    report(vm.repeatPeriod, vm.repeatRuleModel, vm.reminderDate);
}

void RepeatPreviewViewController::displayPrepareOpenCustomPeriod(const RepeatPreviewDTO::PrepareOpenCustomPeriod::ViewModel &vm)
{
    if (!router)
        foundation::fatalError(QStringLiteral("RepeatPreviewViewController has no router"));
    // Passing this controller as the editor's delegate brings its changes back to
    // customRepeatDidChangeRule() and customRepeatDidChangeDate().
    router->openCustomRepeat(std::make_shared<CustomRepeatModuleInput>(
        vm.repeatRuleModel, std::static_pointer_cast<RepeatPreviewViewController>(shared_from_this()), vm.reminderDate));
}

void RepeatPreviewViewController::closeAfterDelay()
{
    // The strong reference keeps the controller alive until the delayed block has run, even if the
    // sheet is dismissed earlier. The table was reloaded before, so the new check mark shows
    // during the delay.
    auto self = shared_from_this();
    dispatch::Queue::main().asyncAfter(0.2, [self] { answeredsheet::close(self); });
}

// Used by the close button; nothing needs reporting, because each choice already went out when it
// was made.
void RepeatPreviewViewController::close()
{
    dismiss(true);
}

void RepeatPreviewViewController::didChangeDate(foundation::Date date)
{
    requireInteractor().updateReminderDate({date});
}

// The interactor decides whether the rule is really a preset, so the checked row can be a preset
// even after a visit to the custom editor.
void RepeatPreviewViewController::customRepeatDidChangeRule(const RepeatRuleModel &rule)
{
    requireInteractor().selectCustomPeriod(rule);
}

void RepeatPreviewViewController::customRepeatDidChangeDate(foundation::Date date)
{
    requireInteractor().updateReminderDate({date});
}

int RepeatPreviewViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    // The last row is split off into a section of its own, so the custom period must be the last
    // key. With 8 rows, section 0 shows indexes 0 to 6 and section 1 shows index 7; with no rows
    // both are empty.
    const int presets = std::max(0, int(viewModels.size()) - 1);
    switch (section) {
    case 0: return presets;
    case 1: return viewModels.empty() ? 0 : 1;
    case 2: return infoViewModel ? 1 : 0;
    default: foundation::fatalError(QStringLiteral("Fatal error"));
    }
}

kit::TableViewCell *RepeatPreviewViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const auto self = std::static_pointer_cast<RepeatPreviewViewController>(shared_from_this());
    switch (indexPath.section) {
    case 0: return dequeueReusableCell(table, RepeatPreviewCellBinding(self, viewModels.at(size_t(indexPath.row))), indexPath);
    case 1: return dequeueReusableCell(table, RepeatPreviewCellBinding(self, viewModels.back()), indexPath);
    // The section has a row only while there is a description, so the empty fallback is just a
    // guard.
    case 2: return dequeueReusableCell(table, InfoCellBinding(infoViewModel.value_or(InfoCellViewModel{})), indexPath);
    default: foundation::fatalError(QStringLiteral("Fatal error"));
    }
}

void RepeatPreviewViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    switch (indexPath.section) {
    // The row number works directly as an index into the period keys, because section 0 starts
    // with the first key and leaves out only the last.
    case 0: requireInteractor().selectPeriod(indexPath.row); break;
    // The period does not change yet: that happens only when the editor reports a rule.
    case 1: requireInteractor().prepareOpenCustomPeriod(); break;
    case 2: break;
    default: foundation::fatalError(QStringLiteral("Fatal error"));
    }
}
