/*
 * Keeps the chosen moment in date_ and lets a QDateTimeEdit show and edit it in local time. Each
 * new date is clamped, stored and then shown; edits come back through editorChanged() into
 * setDateAsUser(). That user path sends valueChanged, while setDate() and new limits change the
 * date silently.
 */
#include "platform/kit/DatePicker.h"

#include "platform/dispatch/Clock.h"

#include <QDateTimeEdit>

namespace kit {

DatePicker::DatePicker(QWidget *parent)
    : Control(parent), edit_(new QDateTimeEdit(this))
{
    View::markAsInternalPart(edit_);
    edit_->setCalendarPopup(true);
    edit_->show();
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] { editorChanged(); });
    setDatePickerMode(Mode::dateAndTime);
    date_ = dispatch::now();
    show(date_);
}

void DatePicker::setDatePickerMode(Mode mode)
{
    mode_ = mode;
    switch (mode) {
    case Mode::time: edit_->setDisplayFormat(QStringLiteral("HH:mm")); break;
    case Mode::date: edit_->setDisplayFormat(QStringLiteral("d MMM yyyy")); break;
    case Mode::dateAndTime: edit_->setDisplayFormat(QStringLiteral("d MMM yyyy HH:mm")); break;
    }
    edit_->setCalendarPopup(mode != Mode::time);
}

// The maximum is applied last, so it wins over a minimum above it: with minimum 10, maximum 5 and
// date 7, the result goes to 10 and then to 5.
foundation::Date DatePicker::clamped(foundation::Date date) const
{
    if (minimum_ && date < *minimum_)
        date = *minimum_;
    if (maximum_ && date > *maximum_)
        date = *maximum_;
    return date;
}

void DatePicker::show(foundation::Date date)
{
    // setDateTime() emits dateTimeChanged before it returns; the flag keeps editorChanged() from
    // taking that for a user's edit.
    showing_ = true;
    edit_->setDateTime(date.toQDateTime().toLocalTime());
    showing_ = false;
}

void DatePicker::setDate(foundation::Date date, bool)
{
    date_ = clamped(date);
    show(date_);
}

void DatePicker::setMinimumDate(const std::optional<foundation::Date> &date)
{
    minimum_ = date;
    setDate(date_);
}

void DatePicker::setMaximumDate(const std::optional<foundation::Date> &date)
{
    maximum_ = date;
    setDate(date_);
}

void DatePicker::setDateAsUser(foundation::Date date)
{
    const foundation::Date before = date_;
    date_ = clamped(date);
    // Shown even when the date stays the same, so an edit beyond a limit snaps back in the editor.
    show(date_);
    if (date_ != before)
        sendActions(ControlEvent::valueChanged);
}

void DatePicker::editorChanged()
{
    if (showing_)
        return;
    // The editor works in whole minutes; keep the seconds of the date it started from.
    QDateTime shown = edit_->dateTime();
    const QDateTime old = date_.toQDateTime().toLocalTime();
    // From 10:15:42, an edit to 10:20:00 gets 42 seconds added and becomes 10:20:42.
    shown = shown.addSecs(old.time().second() - shown.time().second());
    setDateAsUser(foundation::Date::fromQDateTime(shown));
}

void DatePicker::stateDidChange()
{
    edit_->setEnabled(isEnabled());
    Control::stateDidChange();
}

void DatePicker::layoutSubviews()
{
    edit_->setGeometry(rect());
    Control::layoutSubviews();
}

QSize DatePicker::sizeHint() const
{
    return edit_->sizeHint();
}

}  // namespace kit
