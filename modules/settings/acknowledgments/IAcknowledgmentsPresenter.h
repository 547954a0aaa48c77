/*
 * Abstract interface that takes the loaded heading and credits on towards the screen.
 */
#pragma once

#include <QString>

class IAcknowledgmentsPresenter {
public:
    virtual ~IAcknowledgmentsPresenter() = default;
    virtual void presentData(const QString &title, const QString &credits) = 0;
};
