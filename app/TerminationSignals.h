#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a session logging out, Ctrl+C in a terminal) into an orderly quit,
// so the window's frame and the store are saved as when the window is closed.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // What a signal does: quits without asking about unsaved edits.
    static void quitAtOnce();

private:
    void readSignal();

    QSocketNotifier *notifier_ = nullptr;
};
