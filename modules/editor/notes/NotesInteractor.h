/*
 * Keeps the note's text between the screen and the presenter: loading sends out the stored text,
 * and an edit is stored first and then passed on. Screen tracking goes straight to the tracking
 * service.
 */
#pragma once

#include "modules/editor/notes/INotesInteractor.h"
#include "modules/editor/notes/INotesPresenter.h"
#include "modules/editor/notes/NotesState.h"
#include "shell/core/tracking/INotesTrackingService.h"

#include <memory>

class NotesInteractor final : public INotesInteractor {
public:
    NotesInteractor(std::shared_ptr<NotesState> state, std::shared_ptr<INotesPresenter> presenter,
                    std::shared_ptr<INotesTrackingService> notesTrackingService)
        : state(std::move(state)), presenter(std::move(presenter)), notesTrackingService(std::move(notesTrackingService))
    {
    }
    void loadData() override { presenter->presentLoadData(state->text); }
    void updateText(const std::optional<QString> &text) override
    {
        /* Stored before it is presented, so a later loadData hands out the edited text. */
        state->text = text;
        presenter->presentUpdateText(text);
    }
    void trackScreenShown(const QString &screenClass) override
    {
        /* The tracking service may be null, and then nothing is tracked. */
        if (notesTrackingService)
            notesTrackingService->trackScreenShown(screenClass);
    }

    std::shared_ptr<NotesState> state;
    std::shared_ptr<INotesPresenter> presenter;
    std::shared_ptr<INotesTrackingService> notesTrackingService;
};
