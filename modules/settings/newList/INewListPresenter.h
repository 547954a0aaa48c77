#pragma once

class INewListPresenter {
public:
    virtual ~INewListPresenter() = default;
    virtual void presentListCreated() = 0;
    virtual void presentCreateFailed() = 0;
};
