#pragma once

#include "platform/kit/CollectionViewCell.h"

// The base of a month grid's day cells.
class MonthGridDayCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit MonthGridDayCell(QWidget *parent = nullptr);
};
