#pragma once

class QFocusEvent;
class QWidget;

namespace kit {

// The keyboard focus behind the text controls' become/resign/isFirstResponder. A control asked
// to take the keyboard while it is not yet in a shown window (a sheet's viewWillAppear runs
// before the sheet is placed) gets it as soon as it is shown.
class FirstResponder {
public:
    // Gives `target` the focus now when it is shown, else once it is.
    static void request(QWidget *target);
    // Forgets a request that has not been met yet.
    static void cancelRequest(QWidget *target);
    static bool hasPendingRequest(const QWidget *target);
    // True when `target` is its window's focus widget: it has Qt's keyboard focus whenever
    // that window is active.
    static bool holds(const QWidget *target);
    // A focus loss that editing outlives: another window became active or a popup (the
    // field's own context menu) opened; the focus comes back to the same widget.
    static bool keepsEditing(const QFocusEvent *focusOut);
};

}  // namespace kit
