#pragma once

#include "shell/core/KitHandles.h"
#include "shell/core/Module.h"
#include "shell/core/ModuleInput.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <variant>

// Interfaces only the tab-selection steps use; nothing in the program adopts them.
class TabSelectable {
public:
    // An index that names no tab, like an absent one.
    static constexpr long notFound = std::numeric_limits<long>::max();

    virtual ~TabSelectable() = default;
    virtual std::optional<long> tabIndex() const = 0;
};
class ModuleUpdateInput {
public:
    virtual ~ModuleUpdateInput() = default;
};

// One navigation step a router or a deeplink asks for.
namespace TransitionType {
struct Push {
    Module module;
    std::shared_ptr<ModuleInput> input;
    bool animated = true;
};
struct Present {
    Module module;
    std::shared_ptr<ModuleInput> input;
    bool animated = true;
};
struct Select {
    std::shared_ptr<TabSelectable> module;
    std::shared_ptr<ModuleUpdateInput> updateInput;   // may be absent
};
struct SelectNested {
    std::shared_ptr<TabSelectable> module;
};
struct Show {
    Module module;
    std::shared_ptr<ModuleInput> input;
};
struct PopToRoot {
    bool animated = true;
};
struct Pop {
    bool animated = true;
};
struct PopTo {
    std::shared_ptr<kit::ViewController> viewController;
    bool animated = true;
};
struct Dismiss {
    bool animated = true;
    std::function<void()> completion;   // may be empty
};
struct DismissAll {
    bool animated = true;
    std::function<void(std::shared_ptr<kit::ViewController>)> completion;   // may be empty; receives the root, or nothing
};
using Value = std::variant<Push, Present, Select, SelectNested, Show, PopToRoot, Pop, PopTo, Dismiss, DismissAll>;
}  // namespace TransitionType

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual const TransitionType::Value &transitionType() const = 0;
};

struct Transition final : ITransition {
    explicit Transition(TransitionType::Value type) : type(std::move(type)) {}
    const TransitionType::Value &transitionType() const override { return type; }

    TransitionType::Value type;
};
