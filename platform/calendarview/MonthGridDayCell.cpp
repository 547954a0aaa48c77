#include "platform/calendarview/MonthGridDayCell.h"

MonthGridDayCell::MonthGridDayCell(QWidget *parent)
    : kit::CollectionViewCell(parent)
{
}
