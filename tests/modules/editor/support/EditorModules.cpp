/*
 * Fills the fixture's registry with the assemblies of the task editor and its pickers, so that the
 * fixture's handler can present them by module name. The assemblies run over the services of the
 * store fixture, and the trackers that take the two analytics sinks write to one shared journal.
 * The services and the handler come from SetUp, so registration has to follow it.
 */
#include "EditorModules.h"

#include "modules/editor/customRepeat/CustomRepeatAssembly.h"
#include "modules/editor/listPreview/ListPreviewAssembly.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewAssembly.h"
#include "modules/editor/newTask/NewTaskAssembly.h"
#include "modules/editor/notes/NotesAssembly.h"
#include "modules/editor/priorityPreview/PriorityPreviewAssembly.h"
#include "modules/editor/repeatPreview/RepeatPreviewAssembly.h"
#include "shell/core/tracking/ListPreviewTrackingService.h"
#include "shell/core/tracking/LocalNotificationsPreviewTrackingService.h"
#include "shell/core/tracking/NewTaskTrackingService.h"
#include "shell/core/tracking/NotesTrackingService.h"
#include "shell/core/tracking/PriorityPreviewTrackingService.h"
#include "shell/core/tracking/RepeatPreviewTrackingService.h"

namespace editortest {

void EditorScreenTest::registerEditorModules()
{
    // The handler is null until SetUp has built it, so registering earlier would hand a null one
    // to this assembly and to the repeat preview.
    registry->registerAssembly(std::make_shared<NewTaskAssembly>(
        listSettingsService, localNotificationsService, std::make_shared<NewTaskTrackingService>(adjust, amplitude, firebase),
        tasksService, handler, userService));
    registry->registerAssembly(
        std::make_shared<NotesAssembly>(std::make_shared<NotesTrackingService>(amplitude, firebase), userService));
    registry->registerAssembly(std::make_shared<PriorityPreviewAssembly>(
        std::make_shared<PriorityPreviewTrackingService>(amplitude, firebase), userService));
    registry->registerAssembly(std::make_shared<ListPreviewAssembly>(
        listService, listSettingsService, std::make_shared<ListPreviewTrackingService>(amplitude, firebase), userService));
    registry->registerAssembly(std::make_shared<RepeatPreviewAssembly>(
        std::make_shared<RepeatPreviewTrackingService>(amplitude, firebase), handler, userService));
    // The only assembly built without a tracking service; the user service is all it takes.
    registry->registerAssembly(std::make_shared<CustomRepeatAssembly>(userService));
    registry->registerAssembly(std::make_shared<LocalNotificationsPreviewAssembly>(
        listService, std::make_shared<LocalNotificationsPreviewTrackingService>(amplitude, firebase), userService));
}

}  // namespace editortest
