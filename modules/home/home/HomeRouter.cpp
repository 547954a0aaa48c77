/*
 * Opens the modules reached from home. Each open method takes its module's maker from `links`,
 * lets make() build the input and passes the result to presentModule() or showModule(), which
 * perform a transition only when there is an input. Settings, the new list and the calendar are
 * presented; the list screens are shown.
 */
#include "modules/home/home/HomeRouter.h"

#include "platform/foundation/Console.h"

namespace {

// The input the maker gives, or nothing (printed) when the composition left it out.
template <typename Maker, typename... Args>
std::shared_ptr<ModuleInput> make(const Maker &maker, const QString &moduleName, Args &&...args)
{
    // Calling an empty std::function throws std::bad_function_call, so a maker left out is caught
    // here and becomes a null input, which opens nothing.
    if (!maker) {
        foundation::print(QStringLiteral("Home: no input for module ") + moduleName);
        return nullptr;
    }
    return maker(std::forward<Args>(args)...);
}

}  // namespace

void HomeRouter::presentModule(const QString &moduleName, const std::shared_ptr<ModuleInput> &input)
{
    if (input)
        transitionHandler->perform(Transition(TransitionType::Present{Module(moduleName), input, true}));
}

void HomeRouter::showModule(const QString &moduleName, const std::shared_ptr<ModuleInput> &input)
{
    // A maker may also return null itself; that too ends here without a transition, but with
    // nothing printed.
    if (input)
        transitionHandler->perform(Transition(TransitionType::Show{Module(moduleName), input}));
}

void HomeRouter::openSettings(std::weak_ptr<HomeViewController> appearanceDelegate)
{
    const QString name = QStringLiteral("settings");
    presentModule(name, make(links.settingsInput, name, appearanceDelegate));
}

void HomeRouter::openNewList(std::weak_ptr<HomeViewController> delegate)
{
    const QString name = QStringLiteral("newList");
    presentModule(name, make(links.newListInput, name, delegate));
}

void HomeRouter::openCalendar()
{
    const QString name = QStringLiteral("calendar");
    presentModule(name, make(links.calendarInput, name));
}

void HomeRouter::openList(const QUuid &listId, ListSettingsType type, std::weak_ptr<HomeViewController> delegate)
{
    const QString name = QStringLiteral("list");
    showModule(name, make(links.listInput, name, listId, type, delegate));
}

void HomeRouter::openInboxList(ListSettingsType type, std::weak_ptr<HomeViewController> delegate)
{
    const QString name = QStringLiteral("inboxList");
    showModule(name, make(links.inboxListInput, name, type, delegate));
}

void HomeRouter::openTodayList(ListSettingsType type, std::weak_ptr<HomeViewController> delegate)
{
    const QString name = QStringLiteral("todayList");
    showModule(name, make(links.todayListInput, name, type, delegate));
}
