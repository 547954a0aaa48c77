#pragma once

#include "platform/kit/lists/TableView.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/views/NavigationBarView.h"

#include <QPointer>

#include <vector>

// A screen made of a plain table below the navigation bar, the table feeding from and
// reporting to the screen itself. Each screen wires its own bar buttons.
class TableScreenViewController : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    QPointer<kit::View> navigationBarContainerView;
    QPointer<kit::TableView> tableView;
    QPointer<NavigationBarView> navigationBarView;

protected:
    void loadView() override;
    // Registers `bindings` and gives the table no footer room, the separator colour and the
    // screen background.
    void setUpTable(const std::vector<CellBindingType> &bindings);
};
