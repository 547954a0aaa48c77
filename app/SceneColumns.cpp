/*
 * Binds the scene's four column functions to the home and Today modules' own types: two make the
 * inputs for the registry, two check by dynamic cast what it built.
 */
#include "app/SceneColumns.h"

#include "modules/home/home/HomeModuleInput.h"
#include "modules/home/home/HomeViewController.h"
#include "modules/tasklists/todayList/TodayListModuleInput.h"
#include "modules/tasklists/todayList/TodayListViewController.h"
#include "platform/kit/presentation/ViewController.h"
#include "app/HomeDelegateBridge.h"

SceneColumns SceneColumns::standard()
{
    SceneColumns columns;
    columns.homeInput = [](const std::optional<UserStateSettings> &restored) {
        return std::make_shared<HomeModuleInput>(restored);
    };
    // A null controller fails the cast too and counts as not home.
    columns.isHome = [](const Controller &c) { return std::dynamic_pointer_cast<HomeViewController>(c) != nullptr; };
    columns.todayListInput = [](const Controller &home) {
        // The cast gives null for any other screen, so check home with isHome first.
        return std::make_shared<TodayListModuleInput>(
            ListSettingsType::today, HomeDelegateBridge::of(std::dynamic_pointer_cast<HomeViewController>(home)));
    };
    columns.isTodayList = [](const Controller &c) {
        return std::dynamic_pointer_cast<TodayListViewController>(c) != nullptr;
    };
    return columns;
}
