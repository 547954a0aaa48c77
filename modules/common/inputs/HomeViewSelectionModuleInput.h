/*
 * Carries the delegate and the transition object for opening the home layout choice; both can be
 * left out.
 */
#pragma once

#include "modules/common/inputs/HomeViewSelectionViewControllerDelegate.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"

#include <memory>

// Opens "homeViewSelection". The opener owns both; the input only refers to them.
struct HomeViewSelectionModuleInput final : ModuleInput {
    // With both defaults this is also the default constructor, giving an empty delegate and a null
    // transition object.
    HomeViewSelectionModuleInput(std::weak_ptr<HomeViewSelectionViewControllerDelegate> delegate = {},
                                 std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : delegate(std::move(delegate)), transitioningDelegate(std::move(transitioningDelegate)) {}

    // Has to be locked before use; the result is null when none was given or the delegate has been
    // destroyed.
    std::weak_ptr<HomeViewSelectionViewControllerDelegate> delegate;
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;
};
