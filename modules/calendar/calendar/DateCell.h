#pragma once

#include "platform/calendarview/MonthGridDayCell.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/View.h"

#include <QPointer>

// One date of the month grid (nib "DateCell"): the day number, the circle of the selected day
// and the dot of a day with tasks.
class DateCell : public MonthGridDayCell {
    Q_OBJECT
public:
    explicit DateCell(QWidget *parent = nullptr);

    QPointer<kit::View> selectedView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::View> indicatorView;

    void awakeFromNib() override;
    void prepareForReuse() override;
    void setupUI();
    void configure(bool isToday, bool isSelected, bool hasTasks, bool isWeekend);

    static QString reuseIdentifier() { return QStringLiteral("DateCell"); }
    static void registerNib();

protected:
    void layoutSubviews() override;
};

struct DayWindow;
struct MonthGridCellState;
// The day-cell steps both calendar screens run: number, today, dots, weekend, hidden neighbours.
void configureDateCellFromState(DateCell &cell, const MonthGridCellState &state, bool hasTasks, const DayWindow &today);
