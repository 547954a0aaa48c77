#pragma once

// What the name cell tells its owner. The owner reads the new name from the cell's
// text field itself when it saves.
class ChangeTitleCellDelegate {
public:
    virtual ~ChangeTitleCellDelegate() = default;
    virtual void didBeginEditing() = 0;
    virtual void didEndEditing() = 0;
    // Return was pressed while the field held a non-empty name; editing has already ended.
    virtual void didReturn() = 0;
    // After every user edit: whether the name the edit produces is empty.
    virtual void didChangeText(bool isEmpty) = 0;
};
