/*
 * Connects binding types to a table view, for rows and for header-footer views. Each type is
 * registered under its view class's unqualified name; dequeuing works out that name from the
 * binding value, gets a view and lets the binding fill it. Registration therefore has to come
 * first, through the function that fits the view's role.
 */
#include "ui/binding/TableViewBindings.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/views/Nib.h"

void registerNibBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings, const kit::NibRegistry &bundle)
{
    for (const CellBindingType &b : bindings) {
        const QString identifier = reuseIdentifier(b.cellAnyType);
        // The identifier is also the nib's name in `bundle`, so the nib must be named exactly like
        // the cell class.
        tableView.registerNib(kit::Nib::named(identifier, bundle), identifier);
    }
}

void registerHeaderFooterNibBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings,
                                     const kit::NibRegistry &bundle)
{
    for (const CellBindingType &b : bindings) {
        const QString identifier = reuseIdentifier(b.cellAnyType);
        // Header-footer views go through the table's own registration call for them, although
        // their bindings have the same type as those of cells.
        tableView.registerHeaderFooterNib(kit::Nib::named(identifier, bundle), identifier);
    }
}

void registerClassBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings)
{
    for (const CellBindingType &b : bindings)
        tableView.registerClass(b.cellAnyType, reuseIdentifier(b.cellAnyType));
}

void registerHeaderFooterClassBindings(kit::TableView &tableView, const std::vector<CellBindingType> &bindings)
{
    for (const CellBindingType &b : bindings)
        tableView.registerHeaderFooterClass(b.cellAnyType, reuseIdentifier(b.cellAnyType));
}

kit::TableViewCell *dequeueReusableCell(kit::TableView &tableView, const ICellAnyBinding &binding, const kit::IndexPath &indexPath)
{
    // The dynamic type is needed because `binding` is known here only by its erased interface.
    kit::TableViewCell *cell = tableView.dequeueReusableCell(reuseIdentifier(binding.dynamicCellAnyType()), indexPath);
    binding.bindAny(cell);
    return cell;
}

kit::TableViewCell *dequeueReusableCell(kit::TableView &tableView, const ICellAnyBinding &binding)
{
    const QString identifier = reuseIdentifier(binding.dynamicCellAnyType());
    kit::TableViewCell *cell = tableView.dequeueReusableCell(identifier);
    // Stopping here names the identifier that was not registered; bindAny would skip a null cell
    // silently and the caller would receive it.
    if (!cell)
        foundation::fatalError(QStringLiteral("No cell is registered under \"%1\"").arg(identifier));
    binding.bindAny(cell);
    return cell;
}

kit::TableViewHeaderFooterView *dequeueReusableHeaderFooterView(kit::TableView &tableView, const ICellAnyBinding &binding)
{
    const QString identifier = reuseIdentifier(binding.dynamicCellAnyType());
    kit::TableViewHeaderFooterView *view = tableView.dequeueReusableHeaderFooterView(identifier);
    if (!view)
        foundation::fatalError(QStringLiteral("No header-footer view is registered under \"%1\"").arg(identifier));
    // Filled on every dequeue, as a reused view may hold another section's content.
    binding.bindAny(view);
    return view;
}
