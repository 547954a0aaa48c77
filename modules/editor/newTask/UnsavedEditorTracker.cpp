#include "modules/editor/newTask/UnsavedEditorTracker.h"

#include "platform/foundation/NotificationCenter.h"

UnsavedEditorTracker &UnsavedEditorTracker::shared()
{
    static UnsavedEditorTracker tracker;
    return tracker;
}

bool UnsavedEditorTracker::hasUnsavedEditor() const
{
    for (const auto &[editor, hasChanges] : editors_) {
        if (hasChanges && hasChanges())
            return true;
    }
    return false;
}

void UnsavedEditorTracker::editorDidOpen(const void *editor, std::function<bool()> hasUnsavedChanges)
{
    editors_[editor] = std::move(hasUnsavedChanges);
}

void UnsavedEditorTracker::editorDidClose(const void *editor)
{
    if (editors_.erase(editor) == 0)
        return;
    foundation::NotificationCenter::defaultCenter().post(editorDidCloseNotification);
}
