/*
 * Declares the credits screen, which is both a view controller and the view its presenter writes
 * to. The interactor has to be set before the view loads, since viewDidLoad calls it without a
 * check.
 */
#pragma once

#include "modules/settings/acknowledgments/AcknowledgmentsModuleInput.h"
#include "modules/settings/acknowledgments/IAcknowledgmentsInteractor.h"
#include "modules/settings/acknowledgments/IAcknowledgmentsViewController.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <memory>

// The credits: a heading and what the program is built with.
class AcknowledgmentsViewController final : public kit::ViewController, public IAcknowledgmentsViewController {
public:
    AcknowledgmentsViewController() = default;
    ~AcknowledgmentsViewController() override;

    std::shared_ptr<AcknowledgmentsModuleInput> moduleInput;
    std::shared_ptr<IAcknowledgmentsInteractor> interactor;
    // The widgets belong to the view tree, not to this class. QPointer turns null when one is
    // destroyed, so displayData can test the labels before writing to them.
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::Label> titleLabel;
    QPointer<kit::Label> translatorsLabel;

    void displayData(const QString &title, const QString &credits) override;
    void close();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
