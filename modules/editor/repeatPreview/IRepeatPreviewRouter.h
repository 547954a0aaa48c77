/*
 * Opens the custom repeat screen with the input it is given.
 */
#pragma once

#include <memory>

/* Declaring the name is enough here, as only a shared_ptr to it is passed. */
struct CustomRepeatModuleInput;

class IRepeatPreviewRouter {
public:
    virtual ~IRepeatPreviewRouter() = default;
    virtual void openCustomRepeat(const std::shared_ptr<CustomRepeatModuleInput> &input) = 0;
};
