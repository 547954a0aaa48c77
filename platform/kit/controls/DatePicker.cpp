#include "platform/kit/controls/DatePicker.h"

#include "platform/dispatch/Clock.h"
#include "platform/kit/controls/DatePickerCalendar.h"
#include "platform/kit/text/Font.h"

#include <QDateTimeEdit>
#include <QPalette>

namespace kit {

DatePicker::DatePicker(QWidget *parent)
    : Control(parent), edit_(new QDateTimeEdit(this))
{
    View::markAsInternalPart(edit_);
    edit_->setCalendarPopup(true);
    calendar_ = new DatePickerCalendar(edit_);
    edit_->setCalendarWidget(calendar_);
    edit_->setFrame(false);
    edit_->show();
    // A field of the kit: the rounded fill of its text fields, their face and colours.
    setBackgroundColor(Color::tertiarySystemFill());
    setCornerRadius(8);
    applyLook();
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
    showing_ = true;
    edit_->setDateTime(date.toQDateTime().toLocalTime());
    showing_ = false;
}

void DatePicker::setDate(foundation::Date date, bool)
{
    date_ = clamped(date);
    show(date_);
}

void DatePicker::setFirstWeekday(int weekday)
{
    calendar_->setFirstWeekday(weekday);
}

int DatePicker::firstWeekday() const
{
    return calendar_->firstWeekday();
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
    shown = shown.addSecs(old.time().second() - shown.time().second());
    setDateAsUser(foundation::Date::fromQDateTime(shown));
}

void DatePicker::stateDidChange()
{
    edit_->setEnabled(isEnabled());
    Control::stateDidChange();
}

void DatePicker::applyLook()
{
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    lookStyle_ = style;
    const QColor text = Color::label().resolved(style);
    const QColor background = Color::secondarySystemBackground().resolved(style);
    const QColor accent = Color::systemBlue().resolved(style);
    QPalette p = edit_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Base, QColor(0, 0, 0, 0));
        p.setColor(group, QPalette::Window, background);
        p.setColor(group, QPalette::Button, background);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // A disabled field keeps the appearance's colours too: the drop-down button is drawn from them.
    p.setColor(QPalette::Disabled, QPalette::Window, background);
    p.setColor(QPalette::Disabled, QPalette::Button, background);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Disabled, QPalette::Text, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Color::tertiaryLabel().resolved(style));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 0, 0, 0));
    edit_->setPalette(p);
    edit_->setFont(Font::systemFont(17).qfont());
    calendar_->setFont(Font::systemFont(15).qfont());
    calendar_->applyStyle(style);
}

void DatePicker::traitCollectionDidChange(const TraitCollection &previous)
{
    Control::traitCollectionDidChange(previous);
    applyLook();
}

void DatePicker::drawContent(QPainter &painter)
{
    // A picker made before it joined a dark window learns the window's appearance here.
    if (lookStyle_ != traitCollection().userInterfaceStyle)
        applyLook();
    Control::drawContent(painter);
}

void DatePicker::layoutSubviews()
{
    edit_->setGeometry(rect().adjusted(8, 0, -4, 0));
    Control::layoutSubviews();
}

QSize DatePicker::sizeHint() const
{
    return edit_->sizeHint() + QSize(12, 8);
}

}  // namespace kit
