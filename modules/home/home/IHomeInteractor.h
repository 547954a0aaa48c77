/*
 * Takes the home screen's requests for data, the date, the calendar, tracking and list order, none
 * of which returns a result to the caller.
 */
#pragma once

#include <QString>

#include <memory>
#include <vector>

class List;

class IHomeInteractor {
public:
    virtual ~IHomeInteractor() = default;
    virtual void trackScreenShown(const QString &screenClass) = 0;
    virtual void loadData() = 0;
    virtual void loadDate() = 0;
    virtual void openCalendar() = 0;
    virtual void clearRestoredState() = 0;
    /* Expects the lists as a whole vector in the wanted order, not as a single move. */
    virtual void reorderLists(const std::vector<std::shared_ptr<List>> &lists) = 0;
};
