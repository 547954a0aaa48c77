#pragma once

// Registers the storyboard "TodayList", whose initial view controller is the Today screen
// (idempotent). Its view tree is built by TodayListViewController::loadView, defined with it.
void registerTodayListStoryboard();
