#pragma once

// The owner of the list settings sheet, told around the deletion of its user list.
class ListSettingsViewControllerDelegate {
public:
    virtual ~ListSettingsViewControllerDelegate() = default;
    // The user deleted the list; the sheet has not been dismissed yet.
    virtual void listSettingsWillRemoveList() = 0;
    // The sheet's dismissal after the deletion has finished.
    virtual void listSettingsDidRemoveList() = 0;
};
