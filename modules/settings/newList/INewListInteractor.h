/*
 * What the new-list screen asks for: creating a list and tracking its appearance.
 */
#pragma once

#include <QString>

class INewListInteractor {
public:
    virtual ~INewListInteractor() = default;
    virtual void createList(const QString &name) = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
};
