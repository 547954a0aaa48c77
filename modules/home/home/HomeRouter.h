/*
 * Declares home's navigation over two collaborators given at construction: the links that build
 * module inputs and the handler that performs the transitions. The home screen comes as a weak
 * pointer with the calls that need it and is not stored here.
 */
#pragma once

#include "modules/home/home/HomeModuleLinks.h"
#include "modules/home/home/IHomeRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

class HomeRouter : public IHomeRouter {
public:
    HomeRouter(std::shared_ptr<ITransitionHandler> transitionHandler, HomeModuleLinks links)
        : transitionHandler(std::move(transitionHandler)), links(std::move(links))
    {
    }

    void openSettings(std::weak_ptr<HomeViewController> appearanceDelegate) override;
    void openNewList(std::weak_ptr<HomeViewController> delegate) override;
    void openCalendar() override;
    void openList(const QUuid &listId, ListSettingsType type, std::weak_ptr<HomeViewController> delegate) override;
    void openInboxList(ListSettingsType type, std::weak_ptr<HomeViewController> delegate) override;
    void openTodayList(ListSettingsType type, std::weak_ptr<HomeViewController> delegate) override;

    void presentModule(const QString &moduleName, const std::shared_ptr<ModuleInput> &input);
    void showModule(const QString &moduleName, const std::shared_ptr<ModuleInput> &input);

    /* Used without a null check as soon as an input exists, so it has to be set before a module is
       opened. */
    std::shared_ptr<ITransitionHandler> transitionHandler;
    HomeModuleLinks links;
};
