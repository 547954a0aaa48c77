/*
 * Shows the theme settings as a table and turns taps into calls. viewDidLoad prepares the bar and
 * the table and then asks for data, which returns through the presenter into groups; the table
 * methods read their counts and cells from there. The tiles and the switch go to the interactor,
 * which sends back either all the groups or the tile group alone. The layout row goes to the
 * router, and the selection screen answers through homeViewTypeDidChange.
 */
#include "modules/settings/appearance/AppearanceViewController.h"

#include "modules/common/screens/ScreenSkeleton.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/NavigationController.h"
#include "ui/binding/KeyboardPlace.h"
#include "ui/binding/TableViewBindings.h"
#include "ui/cells/editor/CustomRepeatCell.h"
#include "ui/cells/editor/CustomRepeatCellBinding.h"
#include "ui/cells/settings/SwitchSettingsCell.h"
#include "ui/cells/settings/ThemeCell.h"
#include "ui/panel/PanelTransition.h"

AppearanceViewController::AppearanceViewController() : transition(std::make_shared<PanelTransition>(0.5)) {}

AppearanceViewController::~AppearanceViewController()
{
    foundation::print(QStringLiteral("deinit AppearanceViewController"));
}

void AppearanceViewController::viewDidLoad()
{
    auto *bar = ScreenSkeleton::installNavigationBar(*navigationBarContainerView);
    ScreenSkeleton::onTap(*bar->leftButton, *this, &AppearanceViewController::close);
    bar->leftButton->setHidden(false);
    bar->rightButton->setHidden(true);
    bar->titleLabel->setText(foundation::localized(QStringLiteral("kSettingsTheme")));
    navigationBarView = bar;

    // The cell types are registered before the data is loaded, because displayData reloads the
    // table at once. Each binding used in cellForRowAt has to be listed here.
    setUpTable({cellBindingType<ThemeCellBinding>(), cellBindingType<SwitchSettingsCellBinding>(),
                                     cellBindingType<CustomRepeatCellBinding>()});

    interactor->loadData();
}

void AppearanceViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    interactor->trackScreenShown(QStringLiteral("AppearanceViewController"));
}

void AppearanceViewController::displayData(std::vector<AppearanceGroup> newGroups)
{
    // The groups are replaced before the reload, since the table asks this class for its counts
    // and cells while reloading.
    groups = std::move(newGroups);
    if (tableView)
        tableView->reloadData();
}

void AppearanceViewController::displaySelectedTheme(AppearanceGroup group)
{
    for (size_t i = 0; i < groups.size(); ++i) {
        // Looks for the tiles by section value. The switch group has the same value but comes
        // later, so the first match is the tile group.
        if (groups[i].section != Section::theme)
            continue;
        groups[i] = std::move(group);
        if (tableView) {
            // The tiles are made anew: the keyboard stays on the one just chosen.
            const KeyboardPlace place = KeyboardPlace::of(*tableView);
            // Reloads that one section without animation; the place was taken before the old cells
            // went and is restored on the new ones.
            tableView->reloadSections({int(i)}, kit::TableView::RowAnimation::none);
            place.restore(*tableView);
        }
        // Stops at the first match. The group has been moved from, and going on would overwrite
        // the switch row with an emptied one.
        return;
    }
}

void AppearanceViewController::close()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void AppearanceViewController::didSelectTheme(ThemeAppearance theme)
{
    interactor->selectTheme(theme);
}

void AppearanceViewController::didToggle()
{
    interactor->toggleAutomatic();
}

void AppearanceViewController::homeViewTypeDidChange()
{
    // The new layout is not passed in: loadData reads it from the user service, so it has to be
    // stored before this call. The row is refreshed first, then the delegate is told.
    interactor->loadData();
    if (auto d = delegate.lock())
        d->appearanceDidChange();
}

int AppearanceViewController::numberOfSections(kit::TableView &)
{
    return int(groups.size());
}

int AppearanceViewController::numberOfRowsInSection(kit::TableView &, int section)
{
    // A section out of range has no rows. The check on the sign comes first, as a negative number
    // cast to size_t would become a huge index.
    return section >= 0 && section < int(groups.size()) ? int(groups[size_t(section)].items.size()) : 0;
}

kit::TableViewCell *AppearanceViewController::cellForRowAt(kit::TableView &table, const kit::IndexPath &indexPath)
{
    const AppearanceViewModel &row = groups[size_t(indexPath.section)].items[size_t(indexPath.row)].data;
    // shared_from_this needs a controller owned by a shared_ptr, which the storyboard factory
    // provides with make_shared.
    auto self = std::static_pointer_cast<AppearanceViewController>(shared_from_this());
    // The type held in the variant picks the cell; the row's kind is not consulted.
    if (const auto *theme = std::get_if<ThemeCellViewModel>(&row.cell))
        return dequeueReusableCell(table, ThemeCellBinding(*theme, std::static_pointer_cast<ThemeCellDelegate>(self)), indexPath);
    if (const auto *automatic = std::get_if<SwitchSettingsCellViewModel>(&row.cell))
        return dequeueReusableCell(table, SwitchSettingsCellBinding(*automatic, std::static_pointer_cast<SwitchSettingsCellDelegate>(self)),
                                   indexPath);
    // With the two other types ruled out above, std::get finds the layout row here. This cell gets
    // no delegate, as its tap arrives through didSelectRowAt.
    return dequeueReusableCell(table, CustomRepeatCellBinding(std::get<CustomRepeatCellViewModel>(row.cell)), indexPath);
}

double AppearanceViewController::heightForHeaderInSection(kit::TableView &, int section)
{
    // Only the first section has space above it, so the three sections read as one list set 16
    // below the top.
    return section == 0 ? 16 : 0;
}

double AppearanceViewController::heightForFooterInSection(kit::TableView &, int)
{
    return 0;
}

kit::View *AppearanceViewController::viewForHeaderInSection(kit::TableView &, int)
{
    // A clear view lets the screen's background show through the gap.
    auto *v = new kit::View;
    v->setBackgroundColor(kit::Color::clear());
    return v;
}

kit::View *AppearanceViewController::viewForFooterInSection(kit::TableView &, int)
{
    auto *v = new kit::View;
    v->setBackgroundColor(kit::Color::clear());
    return v;
}

void AppearanceViewController::didSelectRowAt(kit::TableView &, const kit::IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= int(groups.size()))
        return;
    // Taps on the tiles and the switch reach this class through their own delegates, so selecting
    // those rows does nothing here.
    if (groups[size_t(indexPath.section)].section != Section::homeViewType)
        return;
    const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
    auto self = std::static_pointer_cast<AppearanceViewController>(shared_from_this());
    // On the tablet idiom the null leaves the selection without this screen's panel transition;
    // elsewhere the shared one is passed.
    router->openHomeViewSelection(std::static_pointer_cast<HomeViewSelectionViewControllerDelegate>(self),
                                  tablet ? nullptr : transition);
}

void AppearanceViewController::scrollViewDidScroll(kit::ScrollView &scrollView)
{
    // The line under the bar shows only while content is scrolled beneath it: an offset of 0, or a
    // negative one when pulled down, hides it, and 1 shows it.
    if (navigationBarView && navigationBarView->separatorView)
        navigationBarView->separatorView->setHidden(scrollView.contentOffset().y() <= 0);
}
