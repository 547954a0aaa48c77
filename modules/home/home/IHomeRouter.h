/*
 * Names the screens that home can open. The controller is passed weakly wherever it is needed, so
 * opening a screen does not by itself keep the home column alive.
 */
#pragma once

#include "shell/core/ModuleInput.h"
#include "store/model/ListSettingsType.h"

#include <QString>
#include <QUuid>

#include <memory>

class HomeViewController;

class IHomeRouter {
public:
    virtual ~IHomeRouter() = default;
    virtual void openSettings(std::weak_ptr<HomeViewController> appearanceDelegate) = 0;
    virtual void openNewList(std::weak_ptr<HomeViewController> delegate) = 0;
    virtual void openCalendar() = 0;
    /* Only a user's list needs an id; Inbox and Today have calls of their own. */
    virtual void openList(const QUuid &listId, ListSettingsType type, std::weak_ptr<HomeViewController> delegate) = 0;
    virtual void openInboxList(ListSettingsType type, std::weak_ptr<HomeViewController> delegate) = 0;
    virtual void openTodayList(ListSettingsType type, std::weak_ptr<HomeViewController> delegate) = 0;
};
