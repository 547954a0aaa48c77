/*
 * Shows the list picker and passes taps on. viewDidLoad prepares the table and asks the interactor
 * for data, which returns through displayLoadData; a tap goes through selectList and returns
 * through displaySelectList, which redraws, tells the delegate and schedules the close. The table
 * reads its rows from viewModels, so that vector is replaced before each reload.
 */
#include "modules/editor/listPreview/ListPreviewViewController.h"

#include "modules/editor/newTask/PickerSheet.h"
#include "modules/common/screens/AnsweredSheet.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/picker/ListPreviewCellBinding.h"

ListPreviewViewController::~ListPreviewViewController()
{
    foundation::print(QStringLiteral("deinit ListPreviewViewController"));
}

void ListPreviewViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    // The registry is shared by the whole process and this runs on every build, so the factory is
    // registered just the first time.
    if (!bundle.hasStoryboard(QStringLiteral("ListPreview")))
        bundle.registerStoryboard(QStringLiteral("ListPreview"), [] { return std::make_shared<ListPreviewViewController>(); });
}

void ListPreviewViewController::loadView()
{
    const auto parts = pickersheet::make(QSize(420, 420));
    navigationBarContainerView = parts.navigationBarContainerView;
    tableView = parts.tableView;
    setView(parts.root);
}

void ListPreviewViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The assembly sets the interactor after construction, so it has to be in place before the
    // view is first loaded.
    if (!interactor)
        foundation::fatalError(QStringLiteral("ListPreviewViewController has no interactor"));
    pickersheet::roundTopCorners(*view());
    // shared_from_this needs the controller to be owned by a shared_ptr already, which the
    // storyboard factory ensures with make_shared.
    const auto self = std::static_pointer_cast<ListPreviewViewController>(shared_from_this());
    std::weak_ptr<ListPreviewViewController> weakSelf = self;
    // The bar's callback holds a weak pointer, because the controller owns the bar's view tree and
    // a strong capture would keep both alive.
    navigationBarView = pickersheet::installNavigationBar(*navigationBarContainerView, QStringLiteral("kLists"), [weakSelf] {
        if (auto s = weakSelf.lock())
            s->close();
    });
    // Bindings, delegate and data source are in place before loadData, since the answer reloads
    // the table and cells are dequeued by binding.
    registerNibBindings(*tableView, {cellBindingType<ListPreviewCellBinding>()});
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    pickersheet::styleTable(*tableView, *view(), QStringLiteral("kLists"));
    interactor->loadData();
}

void ListPreviewViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    if (!interactor)
        foundation::fatalError(QStringLiteral("ListPreviewViewController has no interactor"));
    interactor->trackScreenShown(QStringLiteral("ListPreviewViewController"));
    tableView->flashScrollIndicators();
}

void ListPreviewViewController::displayLoadData(const std::vector<ListPreviewCellViewModel> &rows)
{
    viewModels = rows;
    tableView->reloadData();
    // Later loads refresh the rows but leave the scroll position to the user.
    if (!isFirstLoad)
        return;
    isFirstLoad = false;
    std::weak_ptr<ListPreviewViewController> weakSelf =
        std::static_pointer_cast<ListPreviewViewController>(shared_from_this());
    // The scroll waits 0.1 s after the reload. It works on a copy of the rows, and does nothing if
    // the sheet has gone by then.
    dispatch::Queue::main().asyncAfter(0.1, [weakSelf, rows] {
        if (auto s = weakSelf.lock())
            s->scrollToSelectedRow(rows);
    });
}

void ListPreviewViewController::scrollToSelectedRow(const std::vector<ListPreviewCellViewModel> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row index equals vector index in the single section: with the check on the second list,
        // after the Inbox and the first list, the table scrolls to row 2. With no checked row it
        // stays put.
        if (rows[i].isChecked) {
            tableView->scrollToRow({0, int(i)}, kit::TableView::ScrollPosition::top, false);
            return;
        }
    }
}

void ListPreviewViewController::displaySelectList(const ListPreviewDTO::SelectList::ViewModel &viewModel)
{
    viewModels = viewModel.viewModels;
    tableView->reloadData();
    // The choice is reported before the delayed close, and the sheet closes even when the delegate
    // no longer exists.
    if (auto d = delegate.lock())
        d->listPreviewDidSelectList(viewModel.selectedListId);
    // A strong pointer here, unlike in the scroll timer: it keeps the controller alive until the
    // close has run.
    auto self = shared_from_this();
    dispatch::Queue::main().asyncAfter(0.2, [self] { answeredsheet::close(self); });
}

void ListPreviewViewController::close()
{
    dismiss(true);
}

int ListPreviewViewController::numberOfRowsInSection(kit::TableView &, int)
{
    return int(viewModels.size());
}

kit::TableViewCell *ListPreviewViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    // at() throws on a row outside viewModels, so the table must be reloaded whenever the vector
    // changes.
    return dequeueReusableCell(table, ListPreviewCellBinding(viewModels.at(size_t(indexPath.row))), indexPath);
}

void ListPreviewViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    if (!interactor)
        foundation::fatalError(QStringLiteral("ListPreviewViewController has no interactor"));
    // The sign is tested first, because a negative row cast to size_t would turn into a huge
    // index.
    if (indexPath.row < 0 || size_t(indexPath.row) >= viewModels.size())
        return;
    // Sends the row's id, not its position; the Inbox row was given no id by the presenter.
    interactor->selectList({viewModels[size_t(indexPath.row)].listId});
}
