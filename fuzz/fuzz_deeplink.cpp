// A quillory:// URL from outside (the desktop, another launch): routed by the deeplink resolver
// over the program's module table, and read by the navigation handler of each screen that takes
// a URL.
#include "FuzzSupport.h"

#include "modules/tasklists/inboxList/InboxListNavigationHandler.h"
#include "modules/tasklists/list/ListNavigationHandler.h"
#include "modules/tasklists/todayList/TodayListNavigationHandler.h"
#include "shell/core/DeeplinkResolver.h"
#include "shell/core/ErrorBuilder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::home();
    static const std::vector<Module> modules = [] {
        std::vector<Module> m;
        for (const char *name : {"acknowledgments", "appearance", "calendar", "calendarPreview", "colors", "customRepeat",
                                 "home", "homeViewSelection", "icons", "inboxList", "list", "listPreview", "listSettings",
                                 "localNotifications", "newList", "newTask", "notes", "priorityPreview", "repeatPreview",
                                 "search", "settings", "sort", "todayList"})
            m.push_back(Module::registered(QString::fromLatin1(name)));
        return m;
    }();
    const QString url = fuzz::text(data, size);
    DeeplinkResolver::printableUrl(url);
    try {
        DeeplinkResolver::resolveModule(url, modules);
    } catch (const ErrorBuilder &) {
        // Refused, as outside input may be.
    }
    const Deeplink deeplink{url, {}};
    ListNavigationHandler().transitions(deeplink);
    TodayListNavigationHandler().transitions(deeplink);
    InboxListNavigationHandler().transitions(deeplink);
    return 0;
}
