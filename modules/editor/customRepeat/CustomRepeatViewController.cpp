#include "modules/editor/customRepeat/CustomRepeatViewController.h"

#include "modules/editor/newTask/PickerSheet.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/KeyboardPlace.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/editor/DatePickerCellBinding.h"
#include "ui/cells/editor/InfoCellBinding.h"
#include "ui/cells/editor/PickerCell.h"
#include "ui/cells/editor/PickerCellBinding.h"
#include "ui/cells/editor/RepeatPreviewCellBinding.h"

#include <utility>

CustomRepeatViewController::~CustomRepeatViewController()
{
    foundation::print(QStringLiteral("deinit CustomRepeatViewController"));
}

void CustomRepeatViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(QStringLiteral("CustomRepeat")))
        bundle.registerStoryboard(QStringLiteral("CustomRepeat"), [] { return std::make_shared<CustomRepeatViewController>(); });
}

ICustomRepeatInteractor &CustomRepeatViewController::requireInteractor() const
{
    if (!interactor)
        foundation::fatalError(QStringLiteral("CustomRepeatViewController has no interactor"));
    return *interactor;
}

void CustomRepeatViewController::loadView()
{
    const auto parts = pickersheet::make(QSize(420, 620));
    navigationBarContainerView = parts.navigationBarContainerView;
    tableView = parts.tableView;
    setView(parts.root);
}

void CustomRepeatViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    pickersheet::roundTopCorners(*view());
    const auto self = std::static_pointer_cast<CustomRepeatViewController>(shared_from_this());
    std::weak_ptr<CustomRepeatViewController> weakSelf = self;
    navigationBarView = pickersheet::installNavigationBar(*navigationBarContainerView, QStringLiteral("kRepeatCustom"), nullptr);
    navigationBarView->rightButton->setHidden(true);
    navigationBarView->leftButton->setHidden(false);
    navigationBarView->leftButton->addTarget([weakSelf] {
        if (auto s = weakSelf.lock())
            s->goBack();
    });
    registerNibBindings(*tableView, {cellBindingType<CustomRepeatCellBinding>(), cellBindingType<PickerCellBinding>(),
                                     cellBindingType<DatePickerCellBinding>(), cellBindingType<RepeatPreviewCellBinding>(),
                                     cellBindingType<InfoCellBinding>()});
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    pickersheet::styleTable(*tableView, *view(), QStringLiteral("kRepeatCustom"));
    requireInteractor().loadData();
}

void CustomRepeatViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    tableView->flashScrollIndicators();
}

void CustomRepeatViewController::goBack()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void CustomRepeatViewController::showGroups(const CustomRepeatGroups &newGroups)
{
    // The rows are built afresh on every change: the keyboard stays on the wheel or the weekday
    // it was on, wherever that row's section lands now.
    const KeyboardPlace place = KeyboardPlace::of(*tableView);
    const CustomRepeatGroups old = std::exchange(groups, newGroups);
    tableView->reloadData();
    place.restore(*tableView, [this, &old](int section) -> std::optional<int> {
        if (section < 0 || section >= int(old.size()))
            return std::nullopt;
        for (size_t i = 0; i < groups.size(); ++i)
            if (groups[i].section == old[size_t(section)].section)
                return int(i);
        return std::nullopt;
    });
}

void CustomRepeatViewController::displayGroups(const CustomRepeatGroups &newGroups, FrequencyPeriod frequency,
                                               std::int64_t interval, const std::optional<QList<int>> &weekdays)
{
    showGroups(newGroups);
    // The first groups are the rule the editor opened on: showing it is no change, and neither
    // is showing it again (a wheel opened, the last weekday refused).
    const RepeatRuleModel rule{rawValue(frequency), interval, weekdays};
    const bool changed = shownRule_ && *shownRule_ != rule;
    shownRule_ = rule;
    if (!changed)
        return;
    if (auto d = delegate.lock())
        d->customRepeatDidChangeRule(rule);
}

void CustomRepeatViewController::displayUpdate(const CustomRepeatGroups &newGroups, FrequencyPeriod frequency,
                                               std::int64_t interval, const std::optional<QList<int>> &weekdays)
{
    displayGroups(newGroups, frequency, interval, weekdays);
}

void CustomRepeatViewController::displayCollapse(const CustomRepeatGroups &newGroups)
{
    showGroups(newGroups);
}

const Group<CustomRepeat::Section, CustomRepeatViewModel> *CustomRepeatViewController::group(CustomRepeat::Section section) const
{
    for (const auto &g : groups)
        if (g.section == section)
            return &g;
    return nullptr;
}

void CustomRepeatViewController::didSelectItem(int row, PickerCell &cell)
{
    const auto path = tableView->indexPath(&cell);
    if (!path || path->section >= int(groups.size()))
        return;
    switch (groups[size_t(path->section)].section) {
    case CustomRepeat::Section::everyValues: requireInteractor().selectInterval(row); break;
    case CustomRepeat::Section::frequencyValues: requireInteractor().selectFrequency(row); break;
    default: break;
    }
}

void CustomRepeatViewController::didChangeDate(foundation::Date date)
{
    if (auto d = delegate.lock())
        d->customRepeatDidChangeDate(date);
}

int CustomRepeatViewController::numberOfSections(kit::TableView &)
{
    return int(groups.size());
}

int CustomRepeatViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    return section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::TableViewCell *CustomRepeatViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const auto self = std::static_pointer_cast<CustomRepeatViewController>(shared_from_this());
    const auto &value = groups.at(size_t(indexPath.section)).items.at(size_t(indexPath.row)).data.value;
    return std::visit(
        [&](const auto &vm) -> kit::TableViewCell * {
            using T = std::decay_t<decltype(vm)>;
            if constexpr (std::is_same_v<T, CustomRepeatCellViewModel>)
                return dequeueReusableCell(table, CustomRepeatCellBinding(vm), indexPath);
            else if constexpr (std::is_same_v<T, PickerCellViewModel>)
                return dequeueReusableCell(table, PickerCellBinding(vm, self), indexPath);
            else if constexpr (std::is_same_v<T, DatePickerCellViewModel>)
                return dequeueReusableCell(table, DatePickerCellBinding(self, vm), indexPath);
            else if constexpr (std::is_same_v<T, RepeatPreviewCellViewModel>)
                return dequeueReusableCell(table, RepeatPreviewCellBinding(nullptr, vm), indexPath);
            else
                return dequeueReusableCell(table, InfoCellBinding(vm), indexPath);
        },
        value);
}

void CustomRepeatViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    if (indexPath.section >= int(groups.size()))
        return;
    const auto &tapped = groups[size_t(indexPath.section)];
    switch (tapped.section) {
    case CustomRepeat::Section::frequency:
        if (group(CustomRepeat::Section::frequencyValues))
            requireInteractor().collapseFrequencyPicker(groups);
        else
            requireInteractor().loadFrequency();
        break;
    case CustomRepeat::Section::every:
        if (group(CustomRepeat::Section::everyValues))
            requireInteractor().collapseIntervalPicker(groups);
        else
            requireInteractor().loadInterval();
        break;
    case CustomRepeat::Section::weekdays: {
        const auto &value = tapped.items.at(size_t(indexPath.row)).data.value;
        if (const auto *row = std::get_if<RepeatPreviewCellViewModel>(&value); row && row->index)
            requireInteractor().toggleWeekday(*row->index);
        break;
    }
    default:
        break;
    }
}
