/*
 * Declares the screen where a new list is named: a text view, a create button that moves with the
 * keyboard and a navigation bar. The interactor's outcome comes back through displayListCreated or
 * displayCreateFailed. The module input and interactor are shared with whoever else holds them,
 * while the widgets are only observed.
 */
#pragma once

#include "modules/settings/newList/INewListInteractor.h"
#include "modules/settings/newList/INewListViewController.h"
#include "modules/settings/newList/NewListModuleInput.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/text/TextViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <memory>

// Names a new list. The create button takes one accepted press: a double click or a click
// and Return make one list.
class NewListViewController final : public kit::ViewController, public INewListViewController, public kit::TextViewDelegate {
public:
    NewListViewController() = default;
    ~NewListViewController() override;

    std::shared_ptr<NewListModuleInput> moduleInput;
    std::shared_ptr<INewListInteractor> interactor;
    // Held weakly, so the screen does not keep its delegate alive; lock it before a call and
    // expect null once the delegate is gone.
    std::weak_ptr<NewListViewControllerDelegate> delegate;
    // The QPointer members turn null when Qt destroys the widget, so test them in code that can
    // run after the view is gone.
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::Button> createButton;
    // The button's distance above its resting place at the bottom; 0 at rest.
    QPointer<kit::View> createButtonBottomSpacer;
    double createButtonBottomConstant() const;
    void setCreateButtonBottomConstant(double constant);
    QPointer<kit::TextView> textView;

    void createAction();
    void close();
    void keyboardWillShow(const QVariantMap &userInfo);
    void keyboardWillHide(const QVariantMap &userInfo);

    void displayListCreated() override;
    void displayCreateFailed(const QString &failure) override;

    // Asked before an edit goes in; returning false leaves the text as it was.
    bool shouldChangeTextIn(kit::TextView &textView, kit::TextRange range, const QString &replacement) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    bool creating_ = false;
    foundation::NotificationCenter::Token keyboardShow_;
    foundation::NotificationCenter::Token keyboardHide_;
};
