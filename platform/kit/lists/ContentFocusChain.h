#pragma once

class QWidget;

namespace kit {

// Puts the Tab stops of a list's shown content (the controls of its rows, in reading order)
// just before the widget that takes the list's keyboard, so Tab meets them where they are
// seen and the stop after the list stays the one after it. Cheap when nothing moved.
void orderContentFocusChain(QWidget *keyboard, QWidget *content);

}  // namespace kit
