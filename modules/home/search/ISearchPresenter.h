#pragma once

class ISearchPresenter {
public:
    virtual ~ISearchPresenter() = default;
};
