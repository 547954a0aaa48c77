#pragma once

#include "platform/kit/text/TextRange.h"

#include <QString>

namespace kit {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField &textField) { (void)textField; return true; }
    virtual void textFieldDidBeginEditing(TextField &textField) { (void)textField; }
    virtual void textFieldDidEndEditing(TextField &textField) { (void)textField; }
    virtual bool textFieldShouldReturn(TextField &textField) { (void)textField; return true; }
    // A user edit replacing `range` of the current text with `replacement`; false refuses it.
    virtual bool shouldChangeCharactersIn(TextField &textField, TextRange range, const QString &replacement)
    {
        (void)textField;
        (void)range;
        (void)replacement;
        return true;
    }
};

}  // namespace kit
