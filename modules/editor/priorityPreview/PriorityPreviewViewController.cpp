/*
 * Shows the priorities in a table and reports the chosen one. Loading asks the interactor for the
 * rows, which come back through displayLoadData. A tap goes by row index to the interactor and
 * returns through displaySelectPriority, which redraws the rows, tells the delegate and closes the
 * sheet after a short delay. The table reads its rows from viewModels, so that list is replaced
 * before each reload.
 */
#include "modules/editor/priorityPreview/PriorityPreviewViewController.h"

#include "modules/editor/newTask/PickerSheet.h"
#include "modules/common/screens/AnsweredSheet.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/picker/IconTitleCheckCellBinding.h"

PriorityPreviewViewController::~PriorityPreviewViewController()
{
    foundation::print(QStringLiteral("deinit PriorityPreviewViewController"));
}

// Can be called before every build, since a storyboard already registered is left as it is.
void PriorityPreviewViewController::registerStoryboard()
{
    auto &bundle = kit::NibRegistry::shared();
    if (!bundle.hasStoryboard(QStringLiteral("PriorityPreview")))
        bundle.registerStoryboard(QStringLiteral("PriorityPreview"), [] { return std::make_shared<PriorityPreviewViewController>(); });
}

void PriorityPreviewViewController::loadView()
{
    // The sheet's parts are made by shared picker code; the bar's container and the table are kept
    // for viewDidLoad to fill.
    const auto parts = pickersheet::make(QSize(420, 300));
    navigationBarContainerView = parts.navigationBarContainerView;
    tableView = parts.tableView;
    setView(parts.root);
}

void PriorityPreviewViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    if (!interactor)
        foundation::fatalError(QStringLiteral("PriorityPreviewViewController has no interactor"));
    pickersheet::roundTopCorners(*view());
    // The close button's action holds the screen weakly, because the button sits inside the
    // screen's own view.
    std::weak_ptr<PriorityPreviewViewController> weakSelf =
        std::static_pointer_cast<PriorityPreviewViewController>(shared_from_this());
    navigationBarView = pickersheet::installNavigationBar(*navigationBarContainerView, QStringLiteral("kPriority"), [weakSelf] {
        if (auto s = weakSelf.lock())
            s->close();
    });
    // The cell type is registered before any rows are loaded, as cellForRowAt dequeues cells
    // through the same binding.
    registerNibBindings(*tableView, {cellBindingType<IconTitleCheckCellBinding>()});
    const auto self = std::static_pointer_cast<PriorityPreviewViewController>(shared_from_this());
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    pickersheet::styleTable(*tableView, *view(), QStringLiteral("kPriority"));
    // Runs last, because the rows may come back at once and reload the table, which by then needs
    // its data source and cell type.
    interactor->loadData();
}

void PriorityPreviewViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    if (!interactor)
        foundation::fatalError(QStringLiteral("PriorityPreviewViewController has no interactor"));
    interactor->trackScreenShown(QStringLiteral("PriorityPreviewViewController"));
    tableView->flashScrollIndicators();
}

void PriorityPreviewViewController::displayLoadData(const std::vector<IconTitleCheckCellViewModel> &rows)
{
    // Replaced before the reload, which takes both the row count and the cells from this list.
    viewModels = rows;
    tableView->reloadData();
}

void PriorityPreviewViewController::displaySelectPriority(const std::vector<IconTitleCheckCellViewModel> &rows,
                                                          PriorityType priority)
{
    // The new rows move the check to the chosen priority while the sheet is still open.
    viewModels = rows;
    tableView->reloadData();
    // The task id is needed for the report below, so a missing input is fatal even when there is
    // no delegate.
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("PriorityPreviewViewController has no module input"));
    if (auto d = delegate.lock())
        d->priorityPreviewDidSelectPriority(priority, moduleInput->taskId);
    // Held until it has run, so the sheet goes even when nothing else keeps it.
    auto self = shared_from_this();
    dispatch::Queue::main().asyncAfter(0.2, [self] { answeredsheet::close(self); });
}

// Leaves without a choice: the delegate is not told.
void PriorityPreviewViewController::close()
{
    dismiss(true);
}

int PriorityPreviewViewController::numberOfRowsInSection(kit::TableView &, int)
{
    // The section is ignored, as all rows form one list.
    return int(viewModels.size());
}

kit::TableViewCell *PriorityPreviewViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    // at() throws for a row outside the list instead of reading past its end.
    return dequeueReusableCell(table, IconTitleCheckCellBinding(viewModels.at(size_t(indexPath.row))), indexPath);
}

// Passes on only the row index; the interactor finds the priority, and the answer comes back in
// displaySelectPriority.
void PriorityPreviewViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    if (!interactor)
        foundation::fatalError(QStringLiteral("PriorityPreviewViewController has no interactor"));
    interactor->selectPriority(indexPath.row);
}
