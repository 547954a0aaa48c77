/*
 * Declares the router that the editor's pickers are opened through; its public methods differ only
 * in the input type they take, and all lead to the private present.
 */
#pragma once

#include "modules/editor/newTask/INewTaskRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <QString>

// Opens the editor's pickers: each a present transition, animated.
class NewTaskRouter final : public INewTaskRouter {
public:
    explicit NewTaskRouter(std::shared_ptr<ITransitionHandler> transitionHandler)
        : transitionHandler(std::move(transitionHandler))
    {
    }

    void openCalendarPreview(const std::shared_ptr<CalendarPreviewModuleInput> &input) override;
    void openRepeatPreview(const std::shared_ptr<RepeatPreviewModuleInput> &input) override;
    void openLocalNotificationsPreview(const std::shared_ptr<LocalNotificationsPreviewModuleInput> &input) override;
    void openNotes(const std::shared_ptr<NotesModuleInput> &input) override;
    void openPriorityPreview(const std::shared_ptr<PriorityPreviewModuleInput> &input) override;
    void openListPreview(const std::shared_ptr<ListPreviewModuleInput> &input) override;

    // Held strongly, so the handler lives at least as long as the router. It may be null, in which
    // case opening a picker does nothing.
    std::shared_ptr<ITransitionHandler> transitionHandler;

private:
    // Takes the base input type, which lets one method serve all the pickers.
    void present(const QString &moduleName, const std::shared_ptr<ModuleInput> &input);
};
