/*
 * Declares the note screen, which is view controller, display side for the presenter and delegate
 * of its own text view in one. Its input, interactor and delegate are public and filled in from
 * outside before it is shown. The view pointers are filled while the view loads and are null
 * before that.
 */
#pragma once

#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/editor/notes/INotesInteractor.h"
#include "modules/editor/notes/INotesViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/text/TextViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"
#include "ui/views/EditingNavigationBarView.h"

#include <QPointer>

#include <memory>
#include <optional>

// The note of one task: read with its links live, or edited with Edit/Done. Every change is
// reported at once to the delegate; there is nothing to save on leaving.
class NotesViewController final : public kit::ViewController,
                                  public INotesViewController,
                                  public kit::TextViewDelegate,
                                  public Accessible {
public:
    NotesViewController() = default;
    ~NotesViewController() override;

    static void registerStoryboard();

    // Gives the opening text and the task id; viewWillAppear and displayUpdateText end in a fatal
    // error without it.
    std::optional<NotesModuleInput> moduleInput;
    // Must be set before the view loads, since viewDidLoad asks it for the text.
    std::shared_ptr<INotesInteractor> interactor;
    // Weak, so the screen does not keep its listener alive; once the listener is gone, changes are
    // reported to no one.
    std::weak_ptr<NotesViewControllerDelegate> delegate;
    QPointer<kit::View> navigationBarContainerView;
    // Set by setupNavigationBar, later than the container, which loadView makes.
    QPointer<EditingNavigationBarView> navigationBarView;
    QPointer<kit::TextView> textView;

    void editTextView();
    void startEditTextView();
    void close();
    // Sets the mode outright, while editTextView flips it and startEditTextView only turns it on.
    void setEditing(bool editing);

    void displayLoadData(const std::optional<QString> &text) override;
    void displayUpdateText(const std::optional<QString> &text) override;

    void textViewDidChange(kit::TextView &textView) override;
    // Links open only on a click, and only web and mail addresses.
    bool shouldInteractWith(kit::TextView &textView, const QUrl &url) override;

    // The pointers are read at the time of the call, so they are null if the view has not been
    // loaded yet.
    AccessibleMirror accessibleMirror() const override
    {
        return {"NotesViewController",
                {{"navigationBarContainerView", navigationBarContainerView},
                 {"navigationBarView", navigationBarView},
                 {"textView", textView}}};
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void setupNavigationBar();
    void setupTextView();
    void keyboardWillShow(const foundation::Notification &notification);
    void keyboardWillHide(const foundation::Notification &notification);
    INotesInteractor &requireInteractor() const;

    // Both tokens are taken in viewDidLoad and kept as long as the screen lives.
    foundation::NotificationCenter::Token keyboardShow_;
    foundation::NotificationCenter::Token keyboardHide_;
};
