#pragma once

#include <QString>

class INewListViewController {
public:
    virtual ~INewListViewController() = default;
    virtual void displayListCreated() = 0;
    // The list could not be saved: the screen stays open, with the name typed, and says why.
    virtual void displayCreateFailed(const QString &failure) = 0;
};
