/*
 * Reports the notes screen's appearance under the name from screenName().
 */
#include "shell/core/tracking/NotesTrackingService.h"

void NotesTrackingService::trackScreenShown(const QString &screenClass) const
{
    sinks().trackScreenShown(screenName(), screenClass);
}
