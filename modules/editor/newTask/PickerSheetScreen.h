#pragma once

#include "modules/editor/newTask/PickerSheet.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/accessibility/Accessible.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>
#include <QString>

// What the view controller of every picker sheet has: the bar's container and the bar, the table
// under it (its data source and delegate), the bar's separator following the scrolling, and the
// three outlets named to a screen reader under the sheet's class name. A sheet adds its rows and
// what a choice does.
class PickerSheetScreen : public kit::ViewController,
                          public kit::TableViewDataSource,
                          public kit::TableViewDelegate,
                          public Accessible {
public:
    QPointer<kit::View> navigationBarContainerView;
    QPointer<NavigationBarView> navigationBarView;
    QPointer<kit::TableView> tableView;

    void scrollViewDidScroll(kit::ScrollView &scrollView) override
    {
        pickersheet::followScrolling(navigationBarView, scrollView);
    }

    AccessibleMirror accessibleMirror() const override
    {
        return {className_,
                {{"navigationBarContainerView", navigationBarContainerView},
                 {"navigationBarView", navigationBarView},
                 {"tableView", tableView}}};
    }

protected:
    explicit PickerSheetScreen(QString className)
        : className_(std::move(className))
    {}

private:
    QString className_;
};
