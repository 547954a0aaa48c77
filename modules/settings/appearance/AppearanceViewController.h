/*
 * Declares the theme screen, which is at once the table's source of rows, the presenter's view and
 * the delegate of its cells and of the layout selection. The assembly fills in the public fields
 * after construction; the interactor has to be there before the view loads, and the router before
 * the layout row is tapped.
 */
#pragma once

#include "modules/common/inputs/HomeViewSelectionViewControllerDelegate.h"
#include "modules/settings/appearance/AppearanceModuleInput.h"
#include "modules/settings/appearance/IAppearanceInteractor.h"
#include "modules/settings/appearance/IAppearanceRouter.h"
#include "modules/settings/appearance/IAppearanceViewController.h"
#include "modules/common/screens/TableScreenViewController.h"
#include "ui/cells/settings/SwitchSettingsCellDelegate.h"
#include "ui/cells/settings/ThemeCellDelegate.h"

#include <memory>

// A forward declaration is enough for the shared_ptr below; the source file includes the full
// type, which it needs to create the transition.
class PanelTransition;

// The theme screen: light or dark, following the system, and the home layout row.
class AppearanceViewController final : public TableScreenViewController,
                                       public IAppearanceViewController,
                                       public ThemeCellDelegate,
                                       public SwitchSettingsCellDelegate,
                                       public HomeViewSelectionViewControllerDelegate {
public:
    AppearanceViewController();
    ~AppearanceViewController() override;

    // Holds the delegate strongly on the screen's behalf, so it should stay set while the screen
    // is in use.
    std::shared_ptr<AppearanceModuleInput> moduleInput;
    std::shared_ptr<IAppearanceInteractor> interactor;
    std::shared_ptr<IAppearanceRouter> router;
    // Locked at each use; when it is empty, a layout change is simply not passed on.
    std::weak_ptr<AppearanceViewControllerDelegate> delegate;
    // The panel the layout selection opens in off the tablet idiom.
    std::shared_ptr<PanelTransition> transition;
    // What the table shows now. A section number from the table is an index into this vector, not
    // a Section value.
    std::vector<AppearanceGroup> groups;

    // Replaces all the groups and reloads the whole table, while displaySelectedTheme swaps the
    // tile group and reloads its section only.
    void displayData(std::vector<AppearanceGroup> groups) override;
    void displaySelectedTheme(AppearanceGroup group) override;
    void close();

    void didSelectTheme(ThemeAppearance theme) override;
    void didToggle() override;
    // Called by the layout selection once the choice is stored.
    void homeViewTypeDidChange() override;

    int numberOfSections(kit::TableView &tableView) override;
    int numberOfRowsInSection(kit::TableView &tableView, int section) override;
    kit::TableViewCell *cellForRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(kit::TableView &tableView, int section) override;
    double heightForFooterInSection(kit::TableView &tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView &tableView, int section) override;
    kit::View *viewForFooterInSection(kit::TableView &tableView, int section) override;
    void didSelectRowAt(kit::TableView &tableView, const kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(kit::ScrollView &scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
