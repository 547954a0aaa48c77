#pragma once

#include "platform/kit/views/NibRegistry.h"
#include "platform/kit/lists/TableView.h"
#include "ui/binding/BindingType.h"

#include <vector>

// Registration and dequeuing of table views through bindings. Every identifier is the
// bound view class's unqualified name, which is also the nib's name in the bundle.
void registerNibBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings,
                         const kit::NibRegistry &bundle = kit::NibRegistry::shared());
void registerHeaderFooterNibBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings,
                                     const kit::NibRegistry &bundle = kit::NibRegistry::shared());
void registerClassBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings);
void registerHeaderFooterClassBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings);

// Dequeues a cell for the binding's cell type and lets the binding fill it. The index
// path form relies on the table to refuse an unregistered type; the other forms stop
// the program when the table has no view to give.
kit::TableViewCell *dequeueReusableCell(kit::TableView &tableView, const ICellAnyBinding &binding,
                                        const kit::IndexPath &indexPath);
kit::TableViewCell *dequeueReusableCell(kit::TableView &tableView, const ICellAnyBinding &binding);
kit::TableViewHeaderFooterView *dequeueReusableHeaderFooterView(kit::TableView &tableView, const ICellAnyBinding &binding);
