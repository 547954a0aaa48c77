#pragma once

#include <QObject>

#include <memory>

class UnsavedEditsGate;

namespace kit {
class AlertController;
class Window;
}  // namespace kit

// Keeps the window open while a task editor holds changes the user has not saved: the close
// (the window's close button, or a quit that closes the windows) waits, and an alert over the
// editor lets the user go back to it (the default, also on Return and Escape) or discard the
// changes and quit. A quit the session asks for by signal passes at once.
class UnsavedCloseGuard final : public QObject {
public:
    UnsavedCloseGuard(const std::shared_ptr<kit::Window> &window, UnsavedEditsGate &gate);
    ~UnsavedCloseGuard() override;

    // Every later close goes through without asking (SIGTERM from the session).
    static void letEveryCloseThrough();
    // Tests: closes are asked about again.
    static void resetForTesting();

    // The alert while it asks, else none.
    std::shared_ptr<kit::AlertController> alert() const { return alert_.lock(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ask();

    std::weak_ptr<kit::Window> window_;
    UnsavedEditsGate &gate_;
    std::weak_ptr<kit::AlertController> alert_;
    bool discarded_ = false;
};
