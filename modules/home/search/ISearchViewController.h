#pragma once

// The search screen as its presenter sees it.
class ISearchViewController {
public:
    virtual ~ISearchViewController() = default;
};
