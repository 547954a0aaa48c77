#pragma once

#include "platform/kit/views/ScrollView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/views/View.h"
#include "ui/views/NavigationBarView.h"

#include <QString>

#include <functional>

// The frame every picker sheet shares: a bar on top, a table under it.
namespace pickersheet {

struct Parts {
    kit::View *root = nullptr;
    kit::View *navigationBarContainerView = nullptr;
    kit::TableView *tableView = nullptr;   // absent when the sheet asked for none
};

Parts make(QSize size, bool withTable = true);
// Off the tablet idiom a sheet is a panel with its two top corners rounded.
void roundTopCorners(kit::View &view);
// The bar, titled with the localised key; its close button shows on the tablet idiom only
// (a panel is closed by its own gestures).
NavigationBarView *installNavigationBar(kit::View &container, const QString &titleKey, std::function<void()> close);
// No separators under the last row, the separator colour, the sheet's background; the list
// is named by the sheet's title.
void styleTable(kit::TableView &table, const kit::View &sheet, const QString &titleKey);
// The bar's separator shows only while the content is scrolled below its top.
void followScrolling(NavigationBarView *bar, const kit::ScrollView &scrollView);

}  // namespace pickersheet
