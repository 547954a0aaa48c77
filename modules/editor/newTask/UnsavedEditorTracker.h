#pragma once

#include <QString>

#include <functional>
#include <map>

// Knows whether a task editor with changes the user has not saved is open, so that a step
// which would close every sheet (an incoming URL) can wait for it. Main thread only.
class UnsavedEditorTracker {
public:
    // Posted on the default notification centre (no object) when a tracked editor closes,
    // saved or not.
    static inline const QString editorDidCloseNotification = QStringLiteral("ru.quillory.taskEditorDidClose");

    static UnsavedEditorTracker &shared();

    // True while an open editor holds unsaved changes.
    bool hasUnsavedEditor() const;

    void editorDidOpen(const void *editor, std::function<bool()> hasUnsavedChanges);
    // Also posts the notification above, once per editor.
    void editorDidClose(const void *editor);

private:
    std::map<const void *, std::function<bool()>> editors_;
};
