#pragma once

// Told by the task editor once it has saved and its dismissal has finished (main queue).
class NewTaskViewControllerDelegate {
public:
    virtual ~NewTaskViewControllerDelegate() = default;
    virtual void newTaskDidSave() = 0;
};
