/*
 * Implements a day cell that can be blanked in place and that adds a spoken detail to its
 * accessible name. The name is composed when asked for.
 */
#include "platform/calendarview/MonthGridDayCell.h"

#include "platform/kit/views/AccessibleView.h"

MonthGridDayCell::MonthGridDayCell(QWidget *parent)
    : kit::CollectionViewCell(parent)
{
    kit::AccessibleView::setNameMaker(this, [this] {
        return spokenDetail_.isEmpty() ? accessibleName() : accessibleName() + QStringLiteral(", ") + spokenDetail_;
    });
}

void MonthGridDayCell::setSpokenDetail(const QString &detail)
{
    if (detail == spokenDetail_)
        return;
    spokenDetail_ = detail;
    kit::AccessibleView::contentChanged(this);
}

void MonthGridDayCell::setDayHidden(bool hidden)
{
    dayHidden_ = hidden;
    contentView()->setHidden(hidden);
    // A blank day is nothing to a screen reader: not a stop, not a node.
    kit::AccessibleView::setExposed(this, !hidden);
}

void MonthGridDayCell::prepareForReuse()
{
    // The extra resets keep a recycled cell from carrying the blank state or spoken detail of its
    // former date to the next one.
    kit::CollectionViewCell::prepareForReuse();
    setDayHidden(false);
    setSpokenDetail(QString());
}
