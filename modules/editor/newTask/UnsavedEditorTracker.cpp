/*
 * Keeps one change probe for each open editor, keyed by the editor's address, which is never
 * dereferenced. The URL gate asks for the combined answer and is told to ask again when an editor
 * closes.
 */
#include "modules/editor/newTask/UnsavedEditorTracker.h"

#include "shell/core/UnsavedEditsGate.h"

#include "platform/foundation/NotificationCenter.h"

UnsavedEditorTracker &UnsavedEditorTracker::shared()
{
    // The shell's URL gate asks the tracker, so a URL waits for an edited editor.
    static UnsavedEditorTracker &tracker = [&]() -> UnsavedEditorTracker & {
        static UnsavedEditorTracker t;
        // Runs once, on the first call of shared(). The lambda needs no capture because t is
        // static.
        UnsavedEditsGate::shared().setProbe([] { return t.hasUnsavedEditor(); });
        return t;
    }();
    return tracker;
}

bool UnsavedEditorTracker::hasUnsavedEditor() const
{
    for (const auto &[editor, hasChanges] : editors_) {
        // An editor registered with an empty function counts as having no changes.
        if (hasChanges && hasChanges())
            return true;
    }
    return false;
}

void UnsavedEditorTracker::editorDidOpen(const void *editor, std::function<bool()> hasUnsavedChanges)
{
    // Opening the same editor again replaces its probe and adds no second entry.
    editors_[editor] = std::move(hasUnsavedChanges);
}

void UnsavedEditorTracker::editorDidClose(const void *editor)
{
    // A second close, or one for an unknown editor, ends here without a notification.
    if (editors_.erase(editor) == 0)
        return;
    // The entry is already erased, so observers and the gate no longer count this editor when they
    // ask.
    foundation::NotificationCenter::defaultCenter().post(editorDidCloseNotification);
    UnsavedEditsGate::shared().recheck();
}
