#include "modules/tasklists/todayList/TodayListPresenter.h"

#include "platform/foundation/Strings.h"

#include <optional>

using foundation::localized;

void TodayListPresenter::presentIllustration(int overdueCount, bool showAllTasksDidPress, bool hasTodayTasks,
                                             bool noOpenTodayTasks, bool animated)
{
    const auto screen = view.lock();
    if (!screen)
        return;

    std::optional<IllustrationViewModel> model;
    bool show = false;
    if (hasTodayTasks && !noOpenTodayTasks) {
        // Open tasks due today: the list itself is the content.
    } else if (overdueCount != 0) {
        // Overdue tasks are listed.
    } else if (!hasTodayTasks) {
        model = IllustrationViewModel{QStringLiteral("illustrationNoTasks"), localized(QStringLiteral("kEmptyListTitle")),
                                      localized(QStringLiteral("kEmptyListSubtitle")), std::nullopt};
        show = true;
    } else {
        // The day is done: offered until the user asks to see the finished tasks.
        model = IllustrationViewModel{QStringLiteral("illustrationCompletedTasks"),
                                      localized(QStringLiteral("kTodayCompletedTasksTitle")),
                                      localized(QStringLiteral("kTodayCompletedTasksSubtitle")),
                                      localized(QStringLiteral("kTodayShowAllTasks"))};
        show = !showAllTasksDidPress;
    }
    if (model)
        screen->configureIllustration(*model);
    screen->showIllustration(show, animated);
}
