/*
 * Declares the view controller of a sheet that edits one date which may also be absent, using a
 * switch and a date picker. The constructor takes nothing, so the input, the interactor and the
 * delegate are public fields to be filled in from outside after construction. Loaded values come
 * back in through displayLoadData, and a change goes out through the delegate.
 */
#pragma once

#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/editor/localNotificationsPreview/ILocalNotificationsPreviewInteractor.h"
#include "modules/editor/localNotificationsPreview/ILocalNotificationsPreviewViewController.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"

#include <QPointer>

#include <optional>

// The reminder of one task: on or off, and when. Each change goes to the delegate at once;
// the sheet stays open until the user closes it.
class LocalNotificationsPreviewViewController final : public kit::ViewController,
                                                      public ILocalNotificationsPreviewViewController,
                                                      public Accessible {
public:
    LocalNotificationsPreviewViewController() = default;
    ~LocalNotificationsPreviewViewController() override;
    static void registerStoryboard();

    std::optional<LocalNotificationsPreviewModuleInput> moduleInput;
    std::shared_ptr<ILocalNotificationsPreviewInteractor> interactor;
    // Held weakly, so the sheet does not keep its delegate alive; lock it before each use and
    // expect null.
    std::weak_ptr<LocalNotificationsPreviewDelegate> delegate;
    // QPointer turns null when the view is destroyed, so neither this field nor the three views
    // below own what they point to.
    QPointer<kit::View> navigationBarContainerView;
    QPointer<kit::Label> descriptionLabel;
    QPointer<kit::Switch> switcher;
    QPointer<kit::DatePicker> datePicker;
    kit::LayoutConstraintPtr datePickerLeadingConstraint;
    kit::LayoutConstraintPtr datePickerTrailingConstraint;

    void toogle();
    void pickerChanged();
    void close();
    void setDatePickerEnabled(bool enabled);

    void displayLoadData(const LocalNotificationsPreviewDTO::LoadData::ViewModel &viewModel) override;

    // Exposes the four views under their field names; a renamed or added view has to be changed
    // here as well.
    AccessibleMirror accessibleMirror() const override
    {
        return {"LocalNotificationsPreviewViewController",
                {{"navigationBarContainerView", navigationBarContainerView},
                 {"descriptionLabel", descriptionLabel},
                 {"switcher", switcher},
                 {"datePicker", datePicker}}};
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // Takes an optional, so one call can carry either a chosen date or the absence of one.
    void report(const std::optional<foundation::Date> &date);
};
