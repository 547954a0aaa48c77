#pragma once

#include "platform/foundation/Date.h"
#include "platform/kit/views/Control.h"

#include <optional>

class QDateTimeEdit;

namespace kit {

class DatePickerCalendar;

// Picks a date, a time of day or both, in local time. A change by the user sends
// valueChanged; setting the date in code does not. Dates outside the minimum and
// maximum are moved to the nearest bound. Digits typed into the field are taken as they come:
// a value on the way that lies outside the bounds (the "1" of "17" typed over a 16) waits
// until the typing goes on or the field is left (Return, Tab, a click elsewhere); only then is
// the whole value checked and moved to the nearest bound, as a pasted one is.
class DatePicker : public Control {
    Q_OBJECT
public:
    enum class Mode { time = 0, date = 1, dateAndTime = 2 };

    explicit DatePicker(QWidget *parent = nullptr);

    Mode datePickerMode() const { return mode_; }
    void setDatePickerMode(Mode mode);
    foundation::Date date() const { return date_; }
    void setDate(foundation::Date date, bool animated = false);
    const std::optional<foundation::Date> &minimumDate() const { return minimum_; }
    void setMinimumDate(const std::optional<foundation::Date> &date);
    const std::optional<foundation::Date> &maximumDate() const { return maximum_; }
    void setMaximumDate(const std::optional<foundation::Date> &date);

    // The first column of the month that drops down: 1 = Sunday … 7 = Saturday.
    int firstWeekday() const;
    void setFirstWeekday(int weekday);

    // As the user's choice: clamps, shows and sends valueChanged when the date changed.
    void setDateAsUser(foundation::Date date);

    QDateTimeEdit *editor() const;
    DatePickerCalendar *calendar() const { return calendar_; }
    QSize sizeHint() const override;

protected:
    void layoutSubviews() override;
    void stateDidChange() override;
    void traitCollectionDidChange(const TraitCollection &previous) override;
    void drawContent(QPainter &painter) override;

private:
    void applyLook();
    foundation::Date clamped(foundation::Date date) const;
    void show(foundation::Date date);
    void editorChanged();
    void editingFinished();
    class Editor;

    Editor *edit_;
    DatePickerCalendar *calendar_;
    Mode mode_ = Mode::dateAndTime;
    foundation::Date date_;
    std::optional<foundation::Date> minimum_, maximum_;
    bool showing_ = false;
    std::optional<UserInterfaceStyle> lookStyle_;
};

}  // namespace kit
