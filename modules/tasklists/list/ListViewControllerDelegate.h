#pragma once

// The opener of a user list screen (the Home screen), told when it closes or its list goes.
class ListViewControllerDelegate {
public:
    virtual ~ListViewControllerDelegate() = default;
    // The screen is closing through its close button.
    virtual void listDidClose() = 0;
    // The list settings sheet is about to delete the list.
    virtual void listWillRemove() = 0;
    // The list was deleted and the screen has dismissed itself.
    virtual void listDidRemove() = 0;
};
