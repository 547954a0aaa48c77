/*
 * Carries loaded data, the date and the calendar request towards the screen, whose interface has a
 * matching method for each.
 */
#pragma once

#include "modules/home/home/HomeDTO.h"

class IHomePresenter {
public:
    virtual ~IHomePresenter() = default;
    virtual void presentLoadData(const HomeDTO::LoadData::Response &response) = 0;
    virtual void presentDate(const QString &weekday, const QString &date) = 0;
    virtual void openCalendar() = 0;
};
