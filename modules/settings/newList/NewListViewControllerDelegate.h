#pragma once

// Told around the new-list screen's closing, whether a list was made or not.
class NewListViewControllerDelegate {
public:
    virtual ~NewListViewControllerDelegate() = default;
    virtual void newListWillClose() = 0;
    virtual void newListDidClose() = 0;
};
