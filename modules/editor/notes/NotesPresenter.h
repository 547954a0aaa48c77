/*
 * Passes the note's text unchanged from the interactor to the view, and drops the call once the
 * view is gone.
 */
#pragma once

#include "modules/editor/notes/INotesPresenter.h"
#include "modules/editor/notes/INotesViewController.h"

#include <memory>

class NotesPresenter final : public INotesPresenter {
public:
    explicit NotesPresenter(std::weak_ptr<INotesViewController> view) : view(std::move(view)) {}
    void presentLoadData(const std::optional<QString> &text) override
    {
        if (auto v = view.lock())
            v->displayLoadData(text);
    }
    void presentUpdateText(const std::optional<QString> &text) override
    {
        if (auto v = view.lock())
            v->displayUpdateText(text);
    }
    /* Weak because the view holds the interactor and the interactor holds this presenter. */
    std::weak_ptr<INotesViewController> view;
};
