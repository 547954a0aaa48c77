/*
 * Lets the user switch a task's reminder on or off and pick its time. loadView builds the widgets;
 * viewDidLoad sets them up and then asks the interactor for data, which returns through
 * displayLoadData. Each change of switch or picker goes to the delegate at once through report.
 * Times are kept to whole minutes: earliest rounds up so as to stay a minute ahead, while report
 * rounds down.
 */
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewViewController.h"

#include "modules/editor/newTask/PickerSheet.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "store/dates/AppCalendar.h"
#include "ui/cells/common/CellLook.h"
#include "ui/views/UiStyle.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdint>

namespace {

// In seconds, as addingTimeInterval takes it.
constexpr double minimumLead = 60;   // a reminder is at least a minute ahead
// In microseconds, to match the date conversions in wholeMinute.
constexpr std::int64_t minute = 60'000'000;

// Picked times are whole minutes: the wheel shows none of the seconds, so a reminder keeps none
// and fires when it says.
foundation::Date wholeMinute(const foundation::Date &d)
{
    const std::int64_t us = d.microsecondsSince1970();
    // Integer division cuts towards zero, so times before 1970 need their own branch to round down
    // too: 90,000,000 becomes 60,000,000, and -1 becomes -60,000,000. A whole minute stays as it
    // is on both sides.
    const std::int64_t floor = us >= 0 ? us / minute * minute : -((-us + minute - 1) / minute) * minute;
    return foundation::Date::fromMicrosecondsSince1970(floor);
}

// A minute from now, up to the next whole minute.
foundation::Date earliest()
{
    const foundation::Date lead = dispatch::now().addingTimeInterval(minimumLead);
    const foundation::Date down = wholeMinute(lead);
    // At 10:00:20 the lead is 10:01:20, cut to 10:01:00, which is too soon, so the result is
    // 10:02:00. At exactly 10:00:00 the lead 10:01:00 is already whole and is kept.
    return down == lead ? lead : down.addingTimeInterval(60);
}

}  // namespace

LocalNotificationsPreviewViewController::~LocalNotificationsPreviewViewController()
{
    foundation::print(QStringLiteral("deinit LocalNotificationsPreviewViewController"));
}

void LocalNotificationsPreviewViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    // Runs on every build against a shared registry, so a second registration is avoided here.
    if (!bundle.hasStoryboard(QStringLiteral("LocalNotifications")))
        bundle.registerStoryboard(QStringLiteral("LocalNotifications"),
                                  [] { return std::make_shared<LocalNotificationsPreviewViewController>(); });
}

void LocalNotificationsPreviewViewController::loadView()
{
    const auto parts = pickersheet::make(QSize(420, 300), false);
    navigationBarContainerView = parts.navigationBarContainerView;
    // Widgets are created with a parent, and Qt deletes children with their parent, so the raw
    // pointers kept as members are not deleted by hand.
    auto *body = new kit::View(parts.root);
    parts.root->addSubview(body);
    // The cast is unchecked: it relies on pickersheet::make giving the root a QVBoxLayout. The
    // stretch of 1 lets the body take the spare height.
    static_cast<QVBoxLayout *>(parts.root->layout())->addWidget(body, 1);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(16);
    auto *row = new kit::View(body);
    body->addSubview(row);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    descriptionLabel = new kit::Label(row);
    row->addSubview(descriptionLabel);
    rowLayout->addWidget(descriptionLabel, 1);
    switcher = new kit::Switch(row);
    row->addSubview(switcher);
    // The label takes the spare width; top alignment keeps the switch by the first line when the
    // description wraps.
    rowLayout->addWidget(switcher, 0, Qt::AlignTop);
    column->addWidget(row);
    datePicker = new kit::DatePicker(body);
    datePicker->setDatePickerMode(kit::DatePicker::Mode::dateAndTime);
    // Its month starts the week where the program's calendar does.
    datePicker->setFirstWeekday(AppCalendar::current().firstWeekday());
    // The field inside the picker takes the keyboard: it carries the picker's name.
    datePicker->setAccessibleName(foundation::localized(QStringLiteral("kNotificationsTitle")));
    // Copied from the picker just above, so the two names can't differ.
    datePicker->editor()->setAccessibleName(datePicker->accessibleName());
    body->addSubview(datePicker);
    column->addWidget(datePicker);
    // Soaks up the leftover height, so the row and picker stay together at the top.
    column->addStretch(1);
    // Both constraints start at 0 and get their constants in viewDidLoad, so they must exist by
    // the time loadView ends.
    datePickerLeadingConstraint = kit::LayoutConstraint::make(datePicker, kit::LayoutAttribute::leading, body,
                                                              kit::LayoutAttribute::leading, 0);
    datePickerTrailingConstraint = kit::LayoutConstraint::make(body, kit::LayoutAttribute::trailing, datePicker,
                                                               kit::LayoutAttribute::trailing, 0);
    setView(parts.root);
}

void LocalNotificationsPreviewViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Checked once here; viewDidAppear then uses the interactor without a test.
    if (!interactor)
        foundation::fatalError(QStringLiteral("LocalNotificationsPreviewViewController has no interactor"));
    pickersheet::roundTopCorners(*view());
    datePickerLeadingConstraint->setConstant(24);
    datePickerTrailingConstraint->setConstant(24);
    // The callbacks below capture this weak pointer, because the controller's own widgets store
    // them and a strong one would form a cycle.
    std::weak_ptr<LocalNotificationsPreviewViewController> weakSelf =
        std::static_pointer_cast<LocalNotificationsPreviewViewController>(shared_from_this());
    pickersheet::installNavigationBar(*navigationBarContainerView, QStringLiteral("kNotificationsTitle"), [weakSelf] {
        if (auto s = weakSelf.lock())
            s->close();
    });
    auto &label = celllook::outlet(descriptionLabel, "LocalNotificationsPreviewViewController.descriptionLabel");
    label.setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
    label.setTextColor(uistyle::asset(QStringLiteral("textColor")));
    // Zero lifts the line limit, so a long translation wraps instead of being cut.
    label.setNumberOfLines(0);
    label.setText(foundation::localized(QStringLiteral("kNotificationsDescription")));
    const foundation::Date start = earliest();
    auto &picker = celllook::outlet(datePicker, "LocalNotificationsPreviewViewController.datePicker");
    // The minimum goes in before the date. This start time is what the picker shows when no
    // reminder is loaded.
    picker.setMinimumDate(start);
    picker.setDate(start, false);
    picker.addTarget(
        [weakSelf] {
            if (auto s = weakSelf.lock())
                s->pickerChanged();
        },
        kit::ControlEvent::valueChanged);
    celllook::outlet(switcher, "LocalNotificationsPreviewViewController.switcher")
        .addTarget(
            [weakSelf] {
                if (auto s = weakSelf.lock())
                    s->toogle();
            },
            kit::ControlEvent::valueChanged);
    // Comes last, because the answer writes to the picker and switch prepared above and replaces
    // their starting values.
    interactor->loadData();
}

void LocalNotificationsPreviewViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("LocalNotificationsPreviewViewController"));
}

void LocalNotificationsPreviewViewController::displayLoadData(const LocalNotificationsPreviewDTO::LoadData::ViewModel &vm)
{
    // With no date the picker keeps the start time from viewDidLoad, dimmed because the switch is
    // off.
    if (vm.localNotificationDate)
        datePicker->setDate(*vm.localNotificationDate, true);
    switcher->setOn(vm.isLocalNotificationsOn, false);
    setDatePickerEnabled(vm.isLocalNotificationsOn);
    // No colour name, or one that gives no colour, leaves the switch with the tint it has.
    if (const auto tint = celllook::assetColor(vm.switcherTintColor))
        switcher->setOnTintColor(*tint);
}

void LocalNotificationsPreviewViewController::setDatePickerEnabled(bool enabled)
{
    datePicker->setEnabled(enabled);
    // Half opacity shows that the picker is inactive while the switch is off.
    datePicker->setAlpha(enabled ? 1.0 : 0.5);
}

void LocalNotificationsPreviewViewController::report(const std::optional<foundation::Date> &date)
{
    // The delegate is told which task changed, and that id comes from the module input.
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("LocalNotificationsPreviewViewController has no module input"));
    // An empty date tells the delegate that the reminder is off. A set date is cut to its minute,
    // so 10:05:42 is reported as 10:05:00. If the delegate has gone, the change is dropped.
    if (auto d = delegate.lock())
        d->localNotificationsPreviewDidSelectDate(moduleInput->taskId,
                                                  date ? std::optional<foundation::Date>(wholeMinute(*date)) : std::nullopt);
}

void LocalNotificationsPreviewViewController::toogle()
{
    // Either way the picker starts again a minute ahead.
    const foundation::Date start = earliest();
    // The minimum moves before the date, so the new start is never below the limit in force.
    datePicker->setMinimumDate(start);
    datePicker->setDate(start, true);
    setDatePickerEnabled(switcher->isOn());
    // Reads the date back from the picker, so what is reported is what the picker holds. Switched
    // on at 10:00:20, the start set above is 10:02:00; switched off, no date is sent.
    report(switcher->isOn() ? std::optional<foundation::Date>(datePicker->date()) : std::nullopt);
}

void LocalNotificationsPreviewViewController::pickerChanged()
{
    // Time passes while the sheet is open, so the limit is renewed on each change. The date is
    // read afterwards, and thus reflects whatever the picker holds under the new limit.
    datePicker->setMinimumDate(earliest());
    report(datePicker->date());
}

void LocalNotificationsPreviewViewController::close()
{
    // Sends nothing to the delegate: changes were reported as they were made, so closing neither
    // saves nor undoes them.
    dismiss(true);
}
