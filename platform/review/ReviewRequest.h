#pragma once

#include "platform/foundation/Date.h"

#include <memory>

namespace kit {
class WindowScene;
}

namespace review {

// One request for the store-review prompt, as it was asked for.
struct ReviewRequest {
    foundation::Date date;                   // on the dispatch clock
    std::weak_ptr<kit::WindowScene> scene;   // the scene it was asked in; may be gone or absent
};

}  // namespace review
