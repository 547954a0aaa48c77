#include "platform/calendarview/MonthGridDayCell.h"

MonthGridDayCell::MonthGridDayCell(QWidget *parent)
    : kit::CollectionViewCell(parent)
{
}

void MonthGridDayCell::setDayHidden(bool hidden)
{
    dayHidden_ = hidden;
    contentView()->setHidden(hidden);
}

void MonthGridDayCell::prepareForReuse()
{
    kit::CollectionViewCell::prepareForReuse();
    setDayHidden(false);
}
