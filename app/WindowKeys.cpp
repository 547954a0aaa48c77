/*
 * Catches key presses that reach the window and turns them into closes. quit() closes the visible
 * windows one by one, so each can refuse through its own Close handling.
 */
#include "app/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

WindowKeys::WindowKeys(QWidget *window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is masked out; any other extra modifier, such as Shift, fails this fallback
    // test.
    const bool control = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (key->matches(QKeySequence::Quit) || (control && key->key() == Qt::Key_Q)) {
        quit();
        return true;
    }
    if (key->matches(QKeySequence::Close) || (control && key->key() == Qt::Key_W)) {
        window_->close();
        return true;
    }
    return false;
}

void WindowKeys::quit()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // close() returns false when the window ignored the event, which ends the quit here.
        if (window->isVisible() && window->isWindow() && !window->close())
            return;
    }
    QCoreApplication::quit();
}
