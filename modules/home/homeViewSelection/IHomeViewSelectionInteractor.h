/*
 * Takes the panel's requests; the answers come back through the presenter and not as return
 * values.
 */
#pragma once

#include <QString>

class IHomeViewSelectionInteractor {
public:
    virtual ~IHomeViewSelectionInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectViewType(int row) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
