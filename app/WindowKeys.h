#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// The desktop's keys for the window as a whole: Ctrl+Q quits the program and Ctrl+W closes the
// window. Both go the way the window's close button goes, so an edited task asks first.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QWidget *window);

    // Closes every window (the first that waits stops the quit), then ends the program.
    static void quit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window_;
};
