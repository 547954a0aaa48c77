#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kit {

// The desktop has no on-screen keyboard: a text input gaining focus counts as the
// keyboard about to show, losing it as about to hide. Both carry a zero frame.
class KeyboardNotifier : public QObject {
    Q_OBJECT
public:
    explicit KeyboardNotifier(QObject *parent = nullptr);

    static bool isTextInput(const QWidget *widget);
    void focusChanged(QWidget *old, QWidget *now);
};

}  // namespace kit
