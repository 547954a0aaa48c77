#pragma once

// Told only of the list's removal: before the sheet closes, and after it has closed.
class ListSettingsViewControllerDelegate {
public:
    virtual ~ListSettingsViewControllerDelegate() = default;
    virtual void listSettingsWillRemoveList() = 0;
    virtual void listSettingsDidRemoveList() = 0;
};
