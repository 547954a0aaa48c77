/*
 * Supplies a new task delegate that counts save callbacks, starting from zero per instance.
 */
#pragma once

#include "EditorTestSupport.h"

#include "modules/common/inputs/NewTaskViewControllerDelegate.h"

namespace editortest {

class RecordingNewTaskDelegate final : public NewTaskViewControllerDelegate {
public:
    void newTaskDidSave() override { ++saves; }
    int saves = 0;
};

}  // namespace editortest
