#pragma once

class INewListViewController {
public:
    virtual ~INewListViewController() = default;
    virtual void displayListCreated() = 0;
    // The list could not be saved: the screen stays open and says so.
    virtual void displayCreateFailed() = 0;
};
