#pragma once

class QWidget;

namespace kit {

// Space or Return on a row that holds a switch: the switch flips as a click on it does (its
// owner hears valueChanged and stores the change). False when the row holds no shown, enabled
// switch, or more than one.
bool toggleRowSwitch(QWidget *row);

}  // namespace kit
