/*
 * What the sort screen can ask for; both selections are given as row numbers, not as values.
 */
#pragma once

#include <QString>

class ISortInteractor {
public:
    virtual ~ISortInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectSortType(int row) = 0;
    virtual void selectOrder(int row) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
