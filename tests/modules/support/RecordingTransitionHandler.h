/*
 * Turns navigation calls into data a test can inspect. Push, present and show build a step value
 * from their arguments, perform copies the value the transition carries, and both kinds land in
 * one vector in call order, while deep links only raise a counter. onlyPresented reads that
 * vector, so a test that checks a second step has to clear it first.
 */
#pragma once

#include "shell/core/ITransitionHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

namespace moduletest {

// Remembers every navigation step instead of carrying it out.
class RecordingTransitionHandler final : public ITransitionHandler {
public:
    void perform(const ITransition &transition) override { transitions.push_back(transition.transitionType()); }
    void openDeeplink(const Deeplink &) override { ++deeplinks; }
    void push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override
    {
        transitions.push_back(TransitionType::Push{module, input, animated});
    }
    void present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) override
    {
        transitions.push_back(TransitionType::Present{module, input, animated});
    }
    void show(const Module &module, const std::shared_ptr<ModuleInput> &input) override
    {
        transitions.push_back(TransitionType::Show{module, input});
    }

    // The module input of the only step, which must be an animated present of `name`.
    template <class Input>
    std::shared_ptr<Input> onlyPresented(const QString &name) const
    {
        // EXPECT only reports, so the plain check below it is what keeps front() off an empty
        // vector. Callers get null and must test for it.
        EXPECT_EQ(transitions.size(), 1u);
        if (transitions.size() != 1)
            return nullptr;
        const auto *present = std::get_if<TransitionType::Present>(&transitions.front());
        EXPECT_TRUE(present) << "not a present step";
        if (!present)
            return nullptr;
        EXPECT_EQ(present->module.name, name);
        EXPECT_FALSE(present->module.deeplinks.has_value());
        EXPECT_TRUE(present->animated);
        // A wrong name or flag fails the test but still returns the input.
        auto input = std::dynamic_pointer_cast<Input>(present->input);
        EXPECT_TRUE(input) << "wrong input type";
        return input;
    }

    std::vector<TransitionType::Value> transitions;
    int deeplinks = 0;
};

}  // namespace moduletest
