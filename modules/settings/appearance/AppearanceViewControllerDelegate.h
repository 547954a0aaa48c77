#pragma once

// Told that the home layout was changed from the theme screen.
class AppearanceViewControllerDelegate {
public:
    virtual ~AppearanceViewControllerDelegate() = default;
    virtual void appearanceDidChange() = 0;
};
