#pragma once

#include "platform/kit/application/UserInterfaceStyle.h"

#include <QCalendarWidget>

namespace kit {

// The month a date field drops down, drawn as the program's month grid is: plain day numbers,
// weekends quieter, today in red, the chosen day in a filled circle, weeks from the first weekday
// it is given, and the header and its arrows in the colours of the appearance it is shown in.
class DatePickerCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DatePickerCalendar(QWidget *parent = nullptr);

    // 1 = Sunday … 7 = Saturday, as the month grid counts.
    int firstWeekday() const;
    void setFirstWeekday(int weekday);

    UserInterfaceStyle interfaceStyle() const { return style_; }
    void applyStyle(UserInterfaceStyle style);

    // The colours a look is drawn in (tests, screenshots).
    QColor backgroundColor() const;
    QColor dayColor(QDate date) const;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    UserInterfaceStyle style_ = UserInterfaceStyle::light;
};

}  // namespace kit
