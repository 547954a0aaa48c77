#pragma once

class QWidget;

namespace kit {

// Puts the Tab stops of a list's shown content (the controls of its rows, in reading order)
// just before the widget that takes the list's keyboard, so Tab meets them where they are
// seen and the stop after the list stays the one after it. Cheap when nothing moved.
void orderContentFocusChain(QWidget *keyboard, QWidget *content);

// Marks a control of a row as an editor opened under a row of the list (a wheel): it is read
// after the rows, so Tab goes from the list into it rather than away from the list.
void setTabStopFollowsList(QWidget *control);

}  // namespace kit
