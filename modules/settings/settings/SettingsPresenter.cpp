/*
 * Turns a fixed list of row kinds and text keys into the table content and hands it to the screen,
 * if that still exists. The rows are built anew at each call, so the texts are looked up again
 * each time.
 */
#include "modules/settings/settings/SettingsPresenter.h"

#include "modules/settings/settings/AppVersion.h"
#include "platform/foundation/Strings.h"

std::vector<ISettingsViewController::SettingsGroup> SettingsPresenter::makeGroups()
{
    using Kind = SettingsViewModel::Kind;
    // The order here is the order on screen: appearance is row 0, acknowledgments row 7, and the
    // version, added after the loop, row 8.
    const std::pair<Kind, const char *> rows[] = {
        {Kind::appearance, "kSettingsTheme"},     {Kind::contactSupport, "kSettingsContact"},
        {Kind::survey, "kSettingsSurvey"},        {Kind::rate, "kSettingsRate"},
        {Kind::share, "kSettingsShare"},          {Kind::about, "kSettingsAbout"},
        {Kind::translate, "kSettingsTranslate"},  {Kind::acknowledgments, "kSettingsAcknowledgments"},
    };
    ISettingsViewController::SettingsGroup group{ISettingsViewController::Section::about, {}};
    for (const auto &[kind, key] : rows) {
        SettingsCellViewModel cell{foundation::localized(QString::fromLatin1(key)), false, true, std::nullopt};
        group.items.emplace_back(SettingsViewModel{kind, cell});
    }
    // The version row uses the other cell type, which has room for a value beside the title.
    CustomRepeatCellViewModel version{foundation::localized(QStringLiteral("kSettingsVersion")), AppVersion::current().text(), false};
    group.items.emplace_back(SettingsViewModel{Kind::version, version});
    return {group};
}

void SettingsPresenter::presentData()
{
    // A screen that is already gone is no error: the rows are then not built.
    if (auto v = view.lock())
        v->displayData(makeGroups());
}
