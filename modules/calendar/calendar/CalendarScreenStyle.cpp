/*
 * Styles the weekday header and fills it with the user's weekday names.
 */
#include "modules/calendar/calendar/CalendarScreenStyle.h"

#include "store/dates/AppCalendar.h"
#include "ui/views/UiStyle.h"

namespace calendarscreen {

void setupWeekdayLabels(const std::vector<QPointer<kit::Label>> &labels)
{
    const QStringList symbols = AppCalendar::current().orderedVeryShortWeekdaySymbols();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // A label that has been destroyed reads as null and is skipped, while the others keep
        // their columns.
        kit::Label *label = labels[i];
        if (!label)
            continue;
        label->setFont(kit::Font::named(QStringLiteral("AvenirNext-Medium"), uistyle::isTablet() ? 17 : 13));
        label->setTextColor(kit::Color::secondaryLabel());
        label->setTextAlignment(kit::TextAlignment::center);
        // A label beyond the last symbol is styled but keeps its text.
        if (qsizetype(i) < symbols.size())
            label->setText(symbols[qsizetype(i)]);
    }
}

}  // namespace calendarscreen
