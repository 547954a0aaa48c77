/*
 * Draws a month calendar in the kit's own colours on top of Qt's calendar widget. The style last
 * given to applyStyle is the state the rest shares: applyStyle sets the palette, header and arrows
 * from it once, while paintCell asks backgroundColor and dayColor for their colours at each paint.
 * A change of appearance therefore has to go through applyStyle, which also asks for the repaint.
 * Weekdays are counted from Sunday as 1 on the outside and converted to and from Qt's Monday-first
 * numbers at the setter and getter.
 */
#include "platform/kit/controls/DatePickerCalendar.h"

#include "platform/dispatch/Clock.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/views/Image.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>

namespace kit {
namespace {

// Within a 36-wide cell this leaves 3 on each side; paintCell shrinks the circle when a cell is
// smaller.
constexpr double circleSide = 30;
constexpr int cellSide = 36;

// ICU's weekday numbers (1 = Sunday) to Qt's (1 = Monday).
Qt::DayOfWeek qtWeekday(int weekday)
{
    // Sunday is the one day that wraps: 1 becomes Qt's 7, while 2 (Monday) becomes 1 and 7
    // (Saturday) becomes 6.
    return weekday == 1 ? Qt::Sunday : Qt::DayOfWeek(weekday - 1);
}

QIcon tintedIcon(const QString &name, const QColor &tint, double scale)
{
    // An unknown image name gives an empty icon, so the arrow is then simply not drawn.
    const ImagePtr image = Image::named(name);
    if (!image)
        return {};
    // The size is in points and the pixels are scaled up: at a scale of 2 the image is rendered 32
    // by 32 and, marked with that ratio, still takes up 16 by 16.
    const QSize points(16, 16);
    QImage pixels = image->render(points * scale, tint);
    pixels.setDevicePixelRatio(scale);
    return QIcon(QPixmap::fromImage(pixels));
}

}  // namespace

DatePickerCalendar::DatePickerCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setFirstWeekday(1);
    // Room for the chosen day's circle in every cell.
    setMinimumSize(cellSide * 7, cellSide * 7 + 32);
    applyStyle(UserInterfaceStyle::light);
}

int DatePickerCalendar::firstWeekday() const
{
    // The inverse of qtWeekday: Qt's Sunday (7) gives 1, Monday (1) gives 2, Saturday (6) gives 7.
    const Qt::DayOfWeek day = firstDayOfWeek();
    return day == Qt::Sunday ? 1 : int(day) + 1;
}

void DatePickerCalendar::setFirstWeekday(int weekday)
{
    // A number outside 1 to 7 falls back to Sunday, so qtWeekday never casts a value that is no
    // day.
    setFirstDayOfWeek(qtWeekday(weekday >= 1 && weekday <= 7 ? weekday : 1));
}

QColor DatePickerCalendar::backgroundColor() const
{
    return Color::secondarySystemBackground().resolved(style_);
}

// The order of the tests decides: a day of a neighbouring month or outside the allowed range is
// faint even when it is today, and today is red even on a Saturday or Sunday.
QColor DatePickerCalendar::dayColor(QDate date) const
{
    const bool shown = date.month() == monthShown() && date.year() == yearShown();
    if (!shown || date < minimumDate() || date > maximumDate())
        return Color::tertiaryLabel().resolved(style_);
    if (date == dispatch::now().toQDateTime().toLocalTime().date())
        return Color::systemRed().resolved(style_);
    if (date.dayOfWeek() == Qt::Saturday || date.dayOfWeek() == Qt::Sunday)
        return Color::secondaryLabel().resolved(style_);
    return Color::label().resolved(style_);
}

void DatePickerCalendar::applyStyle(UserInterfaceStyle style)
{
    // Set before anything else, because backgroundColor below already resolves with it. Any style
    // other than dark is kept as light.
    style_ = style == UserInterfaceStyle::dark ? UserInterfaceStyle::dark : UserInterfaceStyle::light;
    const QColor background = backgroundColor();
    const QColor text = Color::label().resolved(style_);
    const QColor quiet = Color::secondaryLabel().resolved(style_);
    const QColor accent = Color::named(QStringLiteral("calendarColor")).value_or(Color::systemBlue()).resolved(style_);

    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
            p.setColor(group, role, background);
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(group, role, text);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // Has to follow the loop, which gives the disabled group the ordinary text colour as well.
    p.setColor(QPalette::Disabled, QPalette::Text, Color::tertiaryLabel().resolved(style_));
    setPalette(p);

    // The header bar is filled with the highlight role and its month and year are written in the
    // highlighted text: the month's own colours here, not the stock blue and white.
    if (auto *bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette b = p;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            b.setColor(group, QPalette::Highlight, background);
            b.setColor(group, QPalette::HighlightedText, text);
        }
        bar->setPalette(b);
    }
    // What opens from the header (the month menu, the year field) keeps the accent for its choice.
    if (auto *year = findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit")))
        year->setPalette(p);
    // The search also returns the arrow buttons, which have no menu, hence the check.
    for (auto *button : findChildren<QToolButton *>()) {
        if (QMenu *menu = button->menu())
            menu->setPalette(p);
    }
    // The arrows point along the reading direction, so right-to-left layouts swap the two images
    // while the buttons keep their roles.
    const double scale = std::max(1.0, devicePixelRatioF());
    if (auto *previous = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(tintedIcon(isRightToLeft() ? QStringLiteral("chevron-right") : QStringLiteral("chevron-left"), text, scale));
    if (auto *next = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(tintedIcon(isRightToLeft() ? QStringLiteral("chevron-left") : QStringLiteral("chevron-right"), text, scale));

    // Weekday letters quiet, as over the month grid; weekends not red.
    QTextCharFormat header;
    header.setForeground(quiet);
    setHeaderTextFormat(header);
    QTextCharFormat weekend;
    weekend.setForeground(quiet);
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    update();
}

// Replaces Qt's cell drawing altogether: background, circle and number are all painted here, so
// the text formats set in applyStyle do not reach the day numbers.
void DatePickerCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rect, backgroundColor());
    const bool selected = date == selectedDate();
    const bool today = date == dispatch::now().toQDateTime().toLocalTime().date();
    if (selected) {
        // The smallest of the three wins: a 36 by 36 cell gives min(30, 34, 34) = 30, and one 28
        // wide gives 26, keeping a margin of 1 on each side.
        const double side = std::min({circleSide, rect.width() - 2.0, rect.height() - 2.0});
        QRectF circle(0, 0, side, side);
        // The centre is taken in floating point, since an integer rectangle rounds it: for a cell
        // 36 wide starting at 0 it is 18 here, but 17 from QRect.
        circle.moveCenter(QRectF(rect).center());
        const QColor accent = Color::named(QStringLiteral("calendarColor")).value_or(Color::systemBlue()).resolved(style_);
        painter->setPen(Qt::NoPen);
        // Today stays recognisable when chosen through the red fill, because its number turns
        // white like that of any chosen day.
        painter->setBrush(today ? Color::systemRed().resolved(style_) : accent);
        painter->drawEllipse(circle);
    }
    painter->setPen(selected ? QColor(Qt::white) : dayColor(date));
    painter->setFont(font());
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

}  // namespace kit
