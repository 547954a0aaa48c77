/*
 * Abstract interface of the screen, as its presenter sees it.
 */
#pragma once

#include <QString>

class IAcknowledgmentsViewController {
public:
    virtual ~IAcknowledgmentsViewController() = default;
    virtual void displayData(const QString &title, const QString &credits) = 0;
};
