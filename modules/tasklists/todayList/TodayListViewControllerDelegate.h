#pragma once

// The owner of the Today screen (Home): told when the user closed the screen with its close button.
class TodayListViewControllerDelegate {
public:
    virtual ~TodayListViewControllerDelegate() = default;
    virtual void todayListDidClose() = 0;
};
