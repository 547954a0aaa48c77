#include "shell/app/SceneColumns.h"

#include "platform/kit/ViewController.h"

// When the home and Today modules land, their input records and controller types go here:
//   homeInput = [](const auto &restored) { return std::make_shared<HomeModuleInput>(restored); };
//   isHome = [](const Controller &c) { return std::dynamic_pointer_cast<HomeViewController>(c) != nullptr; };
// and likewise TodayListModuleInput{today, delegate = home} and TodayListViewController.
SceneColumns SceneColumns::standard()
{
    SceneColumns columns;
    columns.homeInput = [](const std::optional<UserStateSettings> &) { return std::shared_ptr<ModuleInput>(); };
    columns.isHome = [](const Controller &controller) { return controller != nullptr; };
    columns.todayListInput = [](const Controller &) { return std::shared_ptr<ModuleInput>(); };
    columns.isTodayList = [](const Controller &controller) { return controller != nullptr; };
    return columns;
}
