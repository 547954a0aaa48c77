#pragma once

#include "platform/kit/text/AttributedString.h"

#include <QString>

#include <optional>

namespace kit {

class PickerView;

// A styled title wins over a plain one.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<QString> titleForRow(PickerView &pickerView, int row, int component)
    {
        (void)pickerView;
        (void)row;
        (void)component;
        return std::nullopt;
    }
    virtual std::optional<AttributedString> attributedTitleForRow(PickerView &pickerView, int row, int component)
    {
        (void)pickerView;
        (void)row;
        (void)component;
        return std::nullopt;
    }
    // What a screen reader says for a row whose title alone says too little (a number
    // without what it counts); none: its title.
    virtual std::optional<QString> accessibilityTitleForRow(PickerView &pickerView, int row, int component)
    {
        (void)pickerView;
        (void)row;
        (void)component;
        return std::nullopt;
    }
    virtual double rowHeightForComponent(PickerView &pickerView, int component)
    {
        (void)pickerView;
        (void)component;
        return 32;
    }
    // The user settled on a row.
    virtual void didSelectRow(PickerView &pickerView, int row, int component)
    {
        (void)pickerView;
        (void)row;
        (void)component;
    }
};

}  // namespace kit
