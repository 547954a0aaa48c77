/*
 * Takes the priority screen's requests: load the rows, choose one by index, track.
 */
#pragma once

#include <QString>

class IPriorityPreviewInteractor {
public:
    virtual ~IPriorityPreviewInteractor() = default;
    virtual void loadData() = 0;
    virtual void selectPriority(int row) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
