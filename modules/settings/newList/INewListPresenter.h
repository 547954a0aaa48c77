#pragma once

#include <QString>

class INewListPresenter {
public:
    virtual ~INewListPresenter() = default;
    virtual void presentListCreated() = 0;
    // `failure`: why, in the store's words.
    virtual void presentCreateFailed(const QString &failure) = 0;
};
