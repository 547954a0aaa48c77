#pragma once

#include "platform/kit/text/TextAttributes.h"

#include <optional>

namespace kit {
class SearchBar;
}

// The look of the buttons inside search bars (their cancel button), set once for the
// whole application and taken by each search bar the home header shows.
class SearchBarButtonAppearance {
public:
    static void setTitleTextAttributes(const kit::TextAttributes &attributes);
    static std::optional<kit::TextAttributes> titleTextAttributes();
    // Gives the bar's cancel button the application-wide look, when one was set.
    static void apply(kit::SearchBar &searchBar);
};
