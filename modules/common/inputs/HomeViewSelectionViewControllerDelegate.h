#pragma once

// Told after a home layout was chosen and stored.
class HomeViewSelectionViewControllerDelegate {
public:
    virtual ~HomeViewSelectionViewControllerDelegate() = default;
    virtual void homeViewTypeDidChange() = 0;
};
