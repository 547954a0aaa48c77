#pragma once

#include "modules/home/home/HomeDTO.h"

#include <QString>

// The home screen as its presenter sees it.
class IHomeViewController {
public:
    virtual ~IHomeViewController() = default;
    virtual void displayLoadData(const HomeDTO::LoadData::ViewModel &viewModel) = 0;
    virtual void displayDate(const QString &weekday, const QString &date) = 0;
    virtual void routeToCalendar() = 0;
};
