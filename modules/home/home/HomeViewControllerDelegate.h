#pragma once

#include <QString>

// The screen the home column hands its search text to (the embedded search screen).
class HomeViewControllerDelegate {
public:
    virtual ~HomeViewControllerDelegate() = default;
    // `text` is never empty: an emptied field closes the search on the home side instead.
    virtual void search(const QString &text) = 0;
};
