/*
 * Draws one day of the month grid as a circle, a number and a dot. The nib factory builds the
 * three views, setupUI gives them their fixed look, and configureDateCellFromState then turns the
 * grid's state into the flags that configure paints. Cells are reused, so each configure call sets
 * every colour and hidden flag it governs and does not rely on what the last day left behind.
 */
#include "modules/calendar/calendar/DateCell.h"

#include "platform/calendarview/MonthGridCellState.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/views/NibRegistry.h"
#include "store/dates/DayWindow.h"
#include "ui/views/UiStyle.h"

#include <algorithm>

namespace {
constexpr double circleSide = 30;
constexpr double dotSide = 5;
}

DateCell::DateCell(QWidget *parent)
    : MonthGridDayCell(parent)
{
}

void DateCell::awakeFromNib()
{
    MonthGridDayCell::awakeFromNib();
    setupUI();
}

// Uses all three views without a check, so they must have been assigned before awakeFromNib runs.
void DateCell::setupUI()
{
    titleLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-Medium"), uistyle::isTablet() ? 17 : 13));
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    titleLabel->setTextAlignment(kit::TextAlignment::center);
    indicatorView->setBackgroundColor(uistyle::asset(QStringLiteral("textColor")));
    indicatorView->setHidden(true);
    selectedView->setHidden(true);
}

// The order matters, since the selected colour has to overwrite the one chosen first. A selected
// today ends as a white number on a red circle; an unselected today keeps the red number and its
// red circle stays hidden.
void DateCell::configure(bool isToday, bool isSelected, bool hasTasks, bool isWeekend)
{
    if (isToday) {
        titleLabel->setTextColor(kit::Color::systemRed());
        selectedView->setBackgroundColor(kit::Color::systemRed());
    } else {
        selectedView->setBackgroundColor(uistyle::asset(QStringLiteral("calendarColor")));
        titleLabel->setTextColor(isWeekend ? kit::Color::secondaryLabel() : uistyle::asset(QStringLiteral("textColor")));
    }
    // A selected cell draws its number in the highlighted colour, so a selected today is not red on red.
    if (isSelected)
        titleLabel->setTextColor(kit::Color::whiteColor());
    selectedView->setHidden(!isSelected);
    indicatorView->setHidden(!hasTasks);
    setSpokenDetail(hasTasks ? foundation::localized(QStringLiteral("kDayHasTasks")) : QString());
}

// Clears only the number, as the colours, circle, dot and spoken detail are set again by
// configure.
void DateCell::prepareForReuse()
{
    MonthGridDayCell::prepareForReuse();
    titleLabel->setText(QString());
}

void DateCell::layoutSubviews()
{
    MonthGridDayCell::layoutSubviews();
    const QRectF b = bounds();
    // In a 44 by 44 cell the side is min(30, 42, 42) = 30, so the circle starts 7 from each edge.
    const double side = std::min({circleSide, b.width() - 2, b.height() - 2});
    const QPointF c = b.center();
    selectedView->setFrame(QRectF(c.x() - side / 2, c.y() - side / 2, side, side));
    titleLabel->setFrame(selectedView->frame());
    // The dot sits 1 below the circle unless that would pass the bottom edge. At 44 by 44 both
    // limits give y = 38; at 44 by 30 the circle is 28 and the dot is held at 24, overlapping it.
    indicatorView->setFrame(QRectF(c.x() - dotSide / 2, std::min(b.bottom() - dotSide - 1, c.y() + side / 2 + 1), dotSide, dotSide));
    for (kit::View *round : {selectedView.data(), indicatorView.data()}) {
        // Half the width makes a square view round, so this has to follow the frames set above.
        round->setCornerRadius(round->frame().width() / 2);
        round->setClipsToBounds(true);
    }
}

void DateCell::registerNib()
{
    if (kit::NibRegistry::shared().hasNib(QStringLiteral("DateCell")))
        return;
    kit::NibRegistry::shared().registerNib(QStringLiteral("DateCell"), [] {
        auto *cell = new DateCell;
        cell->resize(44, 44);
        cell->selectedView = new kit::View;
        cell->titleLabel = new kit::Label;
        cell->indicatorView = new kit::View;
        // The circle goes in first so that the number is drawn over it.
        cell->contentView()->addSubview(cell->selectedView);
        cell->contentView()->addSubview(cell->titleLabel);
        cell->contentView()->addSubview(cell->indicatorView);
        cell->setAccessibilityIdentifier(QStringLiteral("DateCell"));
        return cell;
    });
}

void configureDateCellFromState(DateCell &cell, const MonthGridCellState &state, bool hasTasks, const DayWindow &today)
{
    cell.titleLabel->setText(state.dayText);
    const bool isToday = today.contains(state.date);
    const bool isWeekend = state.weekday == MonthGridWeekday::sunday || state.weekday == MonthGridWeekday::saturday;
    cell.configure(isToday, state.isSelected, hasTasks, isWeekend);
    cell.setDayHidden(!state.belongsToShownMonth);
}
