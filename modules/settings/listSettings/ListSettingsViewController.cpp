#include "modules/settings/listSettings/ListSettingsViewController.h"

#include "modules/settings/listSettings/ListSettingsWatch.h"
#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/lists/CollectionViewFlowLayout.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/Gradient.h"
#include "platform/kit/application/Screen.h"
#include "ui/cells/common/CellLook.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/listsettings/ChangeTitleCell.h"
#include "ui/cells/listsettings/ChangeTitleCellBinding.h"
#include "ui/cells/listsettings/OptionsCell.h"
#include "ui/cells/listsettings/OptionsCellBinding.h"
#include "ui/cells/listsettings/SwitchCell.h"
#include "ui/cells/listsettings/SwitchCellBinding.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/listsettings/TitleSubtitleCellBinding.h"
#include "ui/cells/picker/CircleCell.h"
#include "ui/cells/picker/CircleCellBinding.h"
#include "ui/cells/picker/IconCell.h"
#include "ui/cells/picker/IconCellBinding.h"
#include "ui/cells/picker/SeparatorViewBinding.h"
#include "ui/views/HairlineView.h"
#include "ui/views/UiStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using Kind = ListSettingsViewModel::Kind;
using Section = ListSettingsViewController::ListSettingsSection::Section;

namespace {
bool isTablet()
{
    return kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
}
}  // namespace

ListSettingsViewController::~ListSettingsViewController()
{
    ListSettingsWatch::stop(listFRC, listSettingsFRC);
    foundation::print(QStringLiteral("deinit ListSettingsViewController"));
}

void ListSettingsViewController::loadView()
{
    auto *root = new kit::View;
    root->resize(420, 640);
    root->setBackgroundColor(kit::Color::systemBackground());
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new kit::View;
    bar->setFixedHeight(56);
    // The title is centred on the whole bar, whichever buttons show beside it.
    auto *barGrid = new QGridLayout(bar);
    barGrid->setContentsMargins(16, 0, 16, 0);
    auto *barRow = new QHBoxLayout;
    cancelButton = new kit::Button;
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    titleLabel = new kit::Label;
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextAlignment(kit::TextAlignment::center);
    saveButton = new kit::Button;
    saveButton->setObjectName(QStringLiteral("saveButton"));
    closeButton = new kit::Button;
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFixedSize(32, 32);
    for (QWidget *w : std::initializer_list<QWidget *>{cancelButton, titleLabel, saveButton, closeButton})
        bar->addSubview(w);
    barRow->addWidget(cancelButton);
    barRow->addStretch(1);
    barRow->addWidget(saveButton);
    barRow->addWidget(closeButton);
    barGrid->addWidget(titleLabel, 0, 0);
    barGrid->addLayout(barRow, 0, 0);
    // One device pixel at any scale.
    separatorView = new HairlineView;
    separatorView->setObjectName(QStringLiteral("separatorView"));

    auto *content = new kit::View;
    auto *margins = new QVBoxLayout(content);
    margins->setContentsMargins(24, 0, 24, 0);
    collectionView = new kit::CollectionView(std::make_unique<kit::CollectionViewFlowLayout>());
    collectionView->setObjectName(QStringLiteral("collectionView"));
    content->addSubview(collectionView);
    margins->addWidget(collectionView);
    scrollHintView = new kit::View;
    scrollHintView->setObjectName(QStringLiteral("scrollHintView"));
    scrollHintView->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addSubview(scrollHintView);
    removeListButton = new kit::Button;
    removeListButton->setObjectName(QStringLiteral("removeListButton"));

    for (QWidget *w : std::initializer_list<QWidget *>{bar, separatorView, content, removeListButton})
        root->addSubview(w);
    column->addWidget(bar);
    column->addWidget(separatorView);
    column->addWidget(content, 1);
    column->addWidget(removeListButton);
    setView(root);
}

void ListSettingsViewController::setupViews()
{
    separatorView->setBackgroundColor(uistyle::asset(QStringLiteral("separator")));
    separatorView->setHidden(true);
    titleLabel->setFont(kit::Font::named(QStringLiteral("AvenirNext-DemiBold"), 17));
    titleLabel->setTextColor(uistyle::asset(QStringLiteral("textColor")));
    titleLabel->setText(foundation::localized(QStringLiteral("kListSettings")));
    uistyle::setCloseImage(*closeButton);
    const kit::Font barFont = uistyle::byIdiom(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body, 15, kit::TextStyle::footnote);
    cancelButton->setTitle(foundation::localized(QStringLiteral("kCancel")));
    cancelButton->setTitleColor(kit::Color::systemRed());
    cancelButton->titleLabel()->setFont(barFont);
    cancelButton->setHidden(true);
    saveButton->setTitle(foundation::localized(QStringLiteral("kSave")));
    const kit::Color green = uistyle::asset(QStringLiteral("greenGrass"));
    saveButton->setTitleColor(green);
    saveButton->setTitleColor(green.withAlphaComponent(0.5), kit::ControlState(kit::ControlStateFlag::disabled));
    saveButton->titleLabel()->setFont(barFont);
    saveButton->setHidden(true);
    removeListButton->setHidden(!moduleInput || moduleInput->listSettingsType != ListSettingsType::plain);
    removeListButton->setTitle(foundation::localized(QStringLiteral("kDeleteList")));
    removeListButton->setTitleColor(kit::Color::systemRed());
    removeListButton->titleLabel()->setFont(uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 17, kit::TextStyle::body));
    removeListButton->setContentEdgeInsets({16, 0, 16, 0});

    ScreenSkeleton::onTap(*closeButton, *this, &ListSettingsViewController::close);
    ScreenSkeleton::onTap(*cancelButton, *this, &ListSettingsViewController::cancelAction);
    ScreenSkeleton::onTap(*saveButton, *this, &ListSettingsViewController::saveAction);
    ScreenSkeleton::onTap(*removeListButton, *this, &ListSettingsViewController::removeListAction);
}

void ListSettingsViewController::viewDidLoad()
{
    setupViews();
    registerNibBindings(*collectionView, {cellBindingType<ChangeTitleCellBinding>(), cellBindingType<CircleCellBinding>(),
                                          cellBindingType<IconCellBinding>(), cellBindingType<TitleSubtitleCellBinding>(),
                                          cellBindingType<SwitchCellBinding>(), cellBindingType<OptionsCellBinding>()});
    registerSupplementaryNibBindings(*collectionView, {supplementaryBindingType<SeparatorViewBinding>()});
    collectionView->setBackgroundColor(view()->backgroundColor());
    auto me = std::static_pointer_cast<ListSettingsViewController>(shared_from_this());
    collectionView->setDataSource(std::static_pointer_cast<kit::CollectionViewDataSource>(me));
    collectionView->setDelegate(std::static_pointer_cast<kit::CollectionViewDelegate>(me));
    // Rows below the fold: the bar tells they are there.
    collectionView->setShowsVerticalScrollIndicator(true);
    collectionView->setContentInset({0, 0, 24, 0});

    if (moduleInput)
        ListSettingsWatch::start(listFRC, listSettingsFRC, viewContext, this, moduleInput->listId, moduleInput->listSettingsType);
    interactor->loadData();
}

void ListSettingsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("ListSettingsViewController"));
}

void ListSettingsViewController::controllerDidChangeContent(objectstore::FetchedResultsController &)
{
    interactor->loadData();
}

// ---------------------------------------------------------------- actions

void ListSettingsViewController::close()
{
    dismiss(true);
}

void ListSettingsViewController::endEditing()
{
    if (!collectionView)
        return;
    for (auto *cell : collectionView->visibleCells())
        if (auto *name = dynamic_cast<ChangeTitleCell *>(cell); name && name->textField)
            name->textField->resignFirstResponder();
}

void ListSettingsViewController::cancelAction()
{
    endEditing();
    // Leaving the mode here too: it may have begun without the field ever taking the keyboard.
    setTitleEditing(false);
    interactor->loadData();
}

void ListSettingsViewController::saveAction()
{
    endEditing();
    saveListName();
    setTitleEditing(false);
}

void ListSettingsViewController::saveListName()
{
    if (!collectionView)
        return;
    for (auto *cell : collectionView->visibleCells())
        if (auto *name = dynamic_cast<ChangeTitleCell *>(cell); name && name->textField)
            interactor->updateListName(name->textField->text());
}

void ListSettingsViewController::removeListAction()
{
    auto alert = std::make_shared<kit::AlertController>(foundation::localized(QStringLiteral("kDeleteAlert")), QString(),
                                                        isTablet() ? kit::AlertController::Style::alert : kit::AlertController::Style::actionSheet);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kDelete")), kit::AlertAction::Style::destructive,
                                                        [weak](kit::AlertAction &) {
                                                            if (auto me = std::static_pointer_cast<ListSettingsViewController>(weak.lock())) {
                                                                me->endEditing();
                                                                me->interactor->removeList();
                                                            }
                                                        }));
    alert->addAction(std::make_shared<kit::AlertAction>(foundation::localized(QStringLiteral("kCancel")), kit::AlertAction::Style::cancel));
    present(alert, true);
}

// ---------------------------------------------------------------- display

void ListSettingsViewController::displayData(std::vector<ListSettingsGroup> newGroups)
{
    groups = std::move(newGroups);
    if (collectionView)
        collectionView->reloadData();
    updateScrollHint();
    if (isTitleEditing)
        setTitleEditing(true);
}

void ListSettingsViewController::displayPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::ViewModel &viewModel)
{
    if (!moduleInput)
        return;
    if (viewModel.item.data.kind == Kind::iconTitle)
        router->openIcons(std::make_shared<IconsModuleInput>(moduleInput->listId, moduleInput->listSettingsType));
    else if (viewModel.item.data.kind == Kind::colorTitle)
        router->openColors(std::make_shared<ColorsModuleInput>(moduleInput->listId, moduleInput->listSettingsType));
}

void ListSettingsViewController::displayRemoveList()
{
    if (auto d = delegate.lock())
        d->listSettingsWillRemoveList();
    if (listFRC)
        listFRC->setDelegate(nullptr);
    listFRC.reset();
    std::weak_ptr<ListSettingsViewControllerDelegate> weakDelegate = delegate;
    dismiss(true, [weakDelegate] {
        if (auto d = weakDelegate.lock())
            d->listSettingsDidRemoveList();
    });
}

void ListSettingsViewController::setTitleEditing(bool on)
{
    isTitleEditing = on;
    if (collectionView) {
        if (on)
            collectionView->scrollToTop(true);
        for (auto *cell : collectionView->visibleCells()) {
            const bool dims = dynamic_cast<CircleCell *>(cell) || dynamic_cast<IconCell *>(cell) || dynamic_cast<TitleSubtitleCell *>(cell) ||
                              dynamic_cast<SwitchCell *>(cell);
            if (!dims)
                continue;
            cell->contentView()->setAlpha(on ? 0.3 : 1.0);
            cell->setUserInteractionEnabled(!on);
        }
        collectionView->setScrollEnabled(!on);
    }
    closeButton->setHidden(on);
    cancelButton->setHidden(!on);
    saveButton->setHidden(!on);
    saveButton->setEnabled(on);
}

// ---------------------------------------------------------------- cells

void ListSettingsViewController::didBeginEditing()
{
    setTitleEditing(true);
}

void ListSettingsViewController::didEndEditing()
{
    setTitleEditing(false);
}

void ListSettingsViewController::didReturn()
{
    saveListName();
    setTitleEditing(false);
}

void ListSettingsViewController::didChangeText(bool isEmpty)
{
    saveButton->setEnabled(!isEmpty);
}

const ListSettingsViewModel *ListSettingsViewController::row(const kit::IndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
        return nullptr;
    const auto &items = groups[size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size()))
        return nullptr;
    return &items[size_t(indexPath.row)].data;
}

void ListSettingsViewController::didTapButton(TitleSubtitleCell &cell)
{
    const auto path = collectionView ? collectionView->indexPath(&cell) : std::nullopt;
    if (!path || !row(*path))
        return;
    interactor->prepareOpenMore({groups[size_t(path->section)].items[size_t(path->row)]});
}

void ListSettingsViewController::didToggle(SwitchCell &cell)
{
    const auto path = collectionView ? collectionView->indexPath(&cell) : std::nullopt;
    const ListSettingsViewModel *item = path ? row(*path) : nullptr;
    if (!item)
        return;
    const bool shown = std::get<SwitchCellViewModel>(item->cell).isOn;
    if (item->kind == Kind::switchCompletedTasks)
        interactor->toggleCompletedTasks(shown);
    else if (item->kind == Kind::switchOverdueTasks)
        interactor->toggleOverdueTasks(shown);
}

int ListSettingsViewController::numberOfSections(kit::CollectionView &)
{
    return int(groups.size());
}

int ListSettingsViewController::numberOfItemsInSection(kit::CollectionView &, int section)
{
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::CollectionViewCell *ListSettingsViewController::cellForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const ListSettingsViewModel &item = *row(indexPath);
    auto me = std::static_pointer_cast<ListSettingsViewController>(shared_from_this());
    switch (item.kind) {
    case Kind::textEdit:
        return dequeueReusableCell(collection, ChangeTitleCellBinding(std::get<ChangeTitleCellViewModel>(item.cell),
                                                                      std::static_pointer_cast<ChangeTitleCellDelegate>(me)), indexPath);
    case Kind::colorTitle:
    case Kind::iconTitle:
        return dequeueReusableCell(collection, TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item.cell),
                                                                        std::static_pointer_cast<TitleSubtitleCellDelegate>(me)), indexPath);
    case Kind::color: return dequeueReusableCell(collection, CircleCellBinding(std::get<CircleCellViewModel>(item.cell)), indexPath);
    case Kind::icon: return dequeueReusableCell(collection, IconCellBinding(std::get<IconCellViewModel>(item.cell)), indexPath);
    case Kind::sort: return dequeueReusableCell(collection, OptionsCellBinding(std::get<OptionsCellViewModel>(item.cell)), indexPath);
    case Kind::switchCompletedTasks:
    case Kind::switchOverdueTasks:
        return dequeueReusableCell(collection, SwitchCellBinding(std::get<SwitchCellViewModel>(item.cell),
                                                                 std::static_pointer_cast<SwitchCellDelegate>(me)), indexPath);
    }
    return nullptr;
}

double ListSettingsViewController::gridItemSide(double width, int count)
{
    const int n = count > 0 ? count : 5;
    return (std::min(width, 414.0) - 48 - 16 * (n - 1)) / n;
}

std::optional<QSizeF> ListSettingsViewController::sizeForItemAt(kit::CollectionView &collection, const kit::IndexPath &indexPath)
{
    const ListSettingsViewModel *item = row(indexPath);
    if (!item)
        return std::nullopt;
    if (item->kind == Kind::color || item->kind == Kind::icon) {
        int n = 0;
        for (const auto &g : groups)
            if (g.section == Section::icons) {
                n = int(g.items.size());
                break;
            }
        const double side = gridItemSide(view()->width(), n);
        return QSizeF(side, side);
    }
    // Measured on a cell of its kind, filled with the row's data.
    const double width = collection.viewportSize().width();
    std::unique_ptr<kit::CollectionViewCell> cell;
    switch (item->kind) {
    case Kind::textEdit: {
        auto *c = kit::View::loadFromNib<ChangeTitleCell>();
        ChangeTitleCellBinding(std::get<ChangeTitleCellViewModel>(item->cell)).bind(*c);
        cell.reset(c);
        break;
    }
    case Kind::sort: {
        auto *c = kit::View::loadFromNib<OptionsCell>();
        OptionsCellBinding(std::get<OptionsCellViewModel>(item->cell)).bind(*c);
        cell.reset(c);
        break;
    }
    case Kind::switchCompletedTasks:
    case Kind::switchOverdueTasks: {
        auto *c = kit::View::loadFromNib<SwitchCell>();
        SwitchCellBinding(std::get<SwitchCellViewModel>(item->cell)).bind(*c);
        cell.reset(c);
        break;
    }
    default: {
        auto *c = kit::View::loadFromNib<TitleSubtitleCell>();
        TitleSubtitleCellBinding(std::get<TitleSubtitleCellViewModel>(item->cell)).bind(*c);
        cell.reset(c);
        break;
    }
    }
    // The name cell is laid out by constraints: its nib height is its fitting height.
    const int nibHeight = item->kind == Kind::textEdit ? cell->height() : 0;
    return QSizeF(width, std::max({celllook::fittingHeight(*cell, int(width)), nibHeight, 48}));
}

std::optional<kit::EdgeInsets> ListSettingsViewController::insetForSectionAt(kit::CollectionView &collection, int section)
{
    if (section < 0 || section >= int(groups.size()))
        return kit::EdgeInsets{};
    switch (groups[size_t(section)].section) {
    case Section::textEdit: return kit::EdgeInsets{24, 0, 24, 0};
    // The swatches and icons keep off the edges, in line with the captions where the row has room.
    case Section::icons:
    case Section::colors: {
        const int n = int(groups[size_t(section)].items.size());
        const double side = gridItemSide(view()->width(), n);
        const double row = n * side + 16.0 * std::max(0, n - 1);
        const double inset = std::clamp((collection.viewportSize().width() - row) / 2, 0.0, 24.0);
        return kit::EdgeInsets{24, inset, 24, inset};
    }
    case Section::title: return section == 0 ? kit::EdgeInsets{24, 0, 0, 0} : kit::EdgeInsets{};
    case Section::sort:
    case Section::switcher: return kit::EdgeInsets{};
    }
    return kit::EdgeInsets{};
}

std::optional<QSizeF> ListSettingsViewController::referenceSizeForFooterInSection(kit::CollectionView &collection, int section)
{
    if (section < 0 || section >= int(groups.size()))
        return QSizeF();
    const Section s = groups[size_t(section)].section;
    if (s != Section::sort && s != Section::switcher)
        return QSizeF();
    const double scale = kit::Screen::main().scale();
    return QSizeF(collection.viewportSize().width(), scale > 0 ? 1.0 / scale : 1.0);
}

kit::CollectionReusableView *ListSettingsViewController::viewForSupplementaryElementOfKind(kit::CollectionView &collection,
                                                                                           const QString &kind,
                                                                                           const kit::IndexPath &indexPath)
{
    if (kind == kit::CollectionView::elementKindSectionFooter)
        return dequeueSupplementaryView(collection, SeparatorViewBinding(), indexPath);
    // No other kind is given a size here.
    return nullptr;
}

std::optional<double> ListSettingsViewController::minimumInteritemSpacingForSectionAt(kit::CollectionView &, int section)
{
    if (section < 0 || section >= int(groups.size()))
        return 0.0;
    const Section s = groups[size_t(section)].section;
    return s == Section::icons || s == Section::colors ? 16.0 : 0.0;
}

void ListSettingsViewController::didSelectItemAt(kit::CollectionView &, const kit::IndexPath &indexPath)
{
    const ListSettingsViewModel *item = row(indexPath);
    if (!item)
        return;
    switch (item->kind) {
    case Kind::textEdit: setTitleEditing(true); break;
    case Kind::color:
        if (const auto &color = std::get<CircleCellViewModel>(item->cell).color)
            interactor->selectColor(*color);
        break;
    case Kind::icon:
        if (const auto &icon = std::get<IconCellViewModel>(item->cell).icon)
            interactor->selectIcon(*icon);
        break;
    case Kind::sort:
        if (moduleInput)
            router->openSort(std::make_shared<SortModuleInput>(moduleInput->listId, moduleInput->listSettingsType));
        break;
    default: break;
    }
}

void ListSettingsViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    if (separatorView)
        separatorView->setHidden(scrollView.contentOffset().y() <= 24);
    updateScrollHint();
}

void ListSettingsViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    updateScrollHint();
}

void ListSettingsViewController::updateScrollHint()
{
    if (!scrollHintView || !collectionView)
        return;
    constexpr int fade = 40;
    // A row's control that takes the keyboard is brought up from under the fade (at the foot of
    // the content the fade is gone).
    collectionView->setKeyboardRevealInsets(kit::EdgeInsets{0, 0, double(fade), 0});
    const QRect rows = collectionView->geometry();
    scrollHintView->setGeometry(rows.left(), rows.bottom() + 1 - fade, rows.width(), fade);
    scrollHintView->raise();
    kit::Gradient gradient;
    const kit::Color background = view()->backgroundColor().value_or(kit::Color::systemBackground());
    gradient.colors = {background.withAlphaComponent(0), background};
    gradient.locations = {0, 1};
    gradient.startPoint = {0, 0};
    gradient.endPoint = {0, 1};
    scrollHintView->setGradient(gradient);
    const double below = collectionView->contentSize().height() + collectionView->contentInset().bottom
                         - (collectionView->contentOffset().y() + collectionView->viewportSize().height());
    scrollHintView->setHidden(below <= 1);
}
