#include "modules/settings/listSettings/ListSettingsPresenter.h"

#include "platform/foundation/Strings.h"

using Section = IListSettingsViewController::ListSettingsSection::Section;
using Kind = ListSettingsViewModel::Kind;

namespace {
QString t(const char *key)
{
    return foundation::localized(QString::fromLatin1(key));
}

IListSettingsViewController::ListSettingsGroup single(Section section, Kind kind, decltype(ListSettingsViewModel::cell) cell)
{
    IListSettingsViewController::ListSettingsGroup group{section, {}};
    group.items.emplace_back(ListSettingsViewModel{kind, std::move(cell)});
    return group;
}
}  // namespace

std::vector<IListSettingsViewController::ListSettingsGroup> ListSettingsPresenter::makeGroups(const ListSettingsDTO::LoadData::Response &r)
{
    std::vector<IListSettingsViewController::ListSettingsGroup> groups;
    if (r.name)
        groups.push_back(single(Section::textEdit, Kind::textEdit, ChangeTitleCellViewModel{t("kListSettingsListName"), *r.name, std::nullopt}));
    groups.push_back(single(Section::title, Kind::iconTitle,
                            TitleSubtitleCellViewModel{t("kListSettingsIcons"), t("kListSettingsSelectIcon"), t("kListSettingsMore")}));
    IListSettingsViewController::ListSettingsGroup icons{Section::icons, {}};
    for (const QString &icon : r.icons)
        icons.items.emplace_back(ListSettingsViewModel{Kind::icon, IconCellViewModel{icon, icon == r.icon, r.color}});
    groups.push_back(std::move(icons));
    groups.push_back(single(Section::title, Kind::colorTitle,
                            TitleSubtitleCellViewModel{t("kListSettingsColors"), t("kListSettingsSelectColor"), t("kListSettingsMore")}));
    IListSettingsViewController::ListSettingsGroup colors{Section::colors, {}};
    for (const QString &color : r.colors)
        colors.items.emplace_back(ListSettingsViewModel{Kind::color, CircleCellViewModel{color, color == r.color}});
    groups.push_back(std::move(colors));
    groups.push_back(single(Section::sort, Kind::sort, OptionsCellViewModel{t("kListSettingsSort"), title(r.sort)}));
    if (r.listSettingsType != ListSettingsType::today) {
        groups.push_back(single(Section::switcher, Kind::switchCompletedTasks,
                                SwitchCellViewModel{t("kListSettingsHideCompletedTasks"), r.isHideCompletedTasks, r.color}));
        groups.push_back(single(Section::switcher, Kind::switchOverdueTasks,
                                SwitchCellViewModel{t("kListSettingsShowOverdue"), r.showOverdueTasks, r.color}));
    }
    return groups;
}

void ListSettingsPresenter::presentData(const ListSettingsDTO::LoadData::Response &response)
{
    if (auto v = view.lock())
        v->displayData(makeGroups(response));
}

void ListSettingsPresenter::presentPrepareOpenMore(const ListSettingsDTO::PrepareOpenMore::Response &response)
{
    if (auto v = view.lock())
        v->displayPrepareOpenMore(response);
}

void ListSettingsPresenter::presentRemoveList()
{
    if (auto v = view.lock())
        v->displayRemoveList();
}
