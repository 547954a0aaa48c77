/*
 * Abstract interface through which the credits screen asks for its texts and reports being shown.
 */
#pragma once

#include <QString>

class IAcknowledgmentsInteractor {
public:
    virtual ~IAcknowledgmentsInteractor() = default;
    virtual void loadData() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
