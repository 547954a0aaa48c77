/*
 * Listens to the application's focus changes and posts a keyboard notification when focus crosses
 * between text inputs and everything else.
 */
#include "platform/kit/application/KeyboardNotifier.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/application/NotificationNames.h"

#include <QApplication>
#include <QRectF>
#include <QVariantMap>

namespace kit {

KeyboardNotifier::KeyboardNotifier(QObject *parent)
    : QObject(parent)
{
    // The QApplication must exist before this object does. Qt drops the connection when either one
    // is destroyed.
    connect(qApp, &QApplication::focusChanged, this, &KeyboardNotifier::focusChanged);
}

// A null widget, as when focus enters or leaves the program, counts as no text input.
bool KeyboardNotifier::isTextInput(const QWidget *widget)
{
    // Editable text widgets take input-method text; read-only ones turn that off.
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

void KeyboardNotifier::focusChanged(QWidget *old, QWidget *now)
{
    const bool was = isTextInput(old);
    const bool is = isTextInput(now);
    // Moving from one text field to another gives true and true, so nothing is posted.
    if (was == is)
        return;
    const QVariantMap info{
        {NotificationNames::keyboardFrameEndUserInfoKey, QVariant::fromValue(QRectF())},
        {NotificationNames::keyboardAnimationDurationUserInfoKey, 0.0},
    };
    foundation::NotificationCenter::defaultCenter().post(
        is ? NotificationNames::keyboardWillShow : NotificationNames::keyboardWillHide, nullptr, info);
}

}  // namespace kit
