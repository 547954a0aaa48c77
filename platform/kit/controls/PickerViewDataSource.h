/*
 * Supplies a picker's component and row counts, read on reload, where negative counts become zero.
 */
#pragma once

namespace kit {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView &pickerView) { (void)pickerView; return 1; }
    virtual int numberOfRowsInComponent(PickerView &pickerView, int component) = 0;
};

}  // namespace kit
