#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

// Calls `painted` once the first exposure of the window it watches has been handled: a window
// draws its frame while handling it. Install it on the window's QWindow; it goes with it.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QObject *parent, std::function<void()> painted) : QObject(parent), painted_(std::move(painted)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, this, [this] { painted_(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
    bool reported_ = false;
};
