/*
 * Builds the calendar bar with a date picker beside the title, reusing the base class's parts and
 * style.
 */
#include "modules/calendar/calendar/CalendarPreviewNavigationBarView.h"

#include "platform/kit/views/NibRegistry.h"
#include "store/dates/AppCalendar.h"

void CalendarPreviewNavigationBarView::setupUI()
{
    // False leaves the title's interaction untouched.
    style(false);
}

void CalendarPreviewNavigationBarView::registerNib()
{
    if (kit::NibRegistry::shared().hasNib(QStringLiteral("CalendarPreviewNavigationBarView")))
        return;
    kit::NibRegistry::shared().registerNib(QStringLiteral("CalendarPreviewNavigationBarView"), [] {
        auto *bar = new CalendarPreviewNavigationBarView;
        bar->datePicker = new kit::DatePicker;
        bar->datePicker->setFirstWeekday(AppCalendar::current().firstWeekday());
        // The picker must exist before this call, which places the arrows after it.
        buildParts(bar, bar->datePicker);
        return bar;
    });
}
