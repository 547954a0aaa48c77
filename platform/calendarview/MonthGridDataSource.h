/*
 * Interface a month grid asks for its configuration each time it rebuilds its pages.
 */
#pragma once

#include "platform/calendarview/MonthGridConfiguration.h"

class MonthGridView;

class MonthGridDataSource {
public:
    virtual ~MonthGridDataSource() = default;
    virtual MonthGridConfiguration configuration(MonthGridView &grid) = 0;
};
