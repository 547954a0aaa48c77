#pragma once

#include "platform/kit/views/View.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace kit {

// Rows and items that a batch update brings in fade in, in steps on the main queue (so
// a virtual clock drives them). Places are never animated: a view is always where its
// row is.
class RowFade {
public:
    static constexpr double duration = 0.25;
    // `generation` belongs to `owner`; once it changes (a newer batch or a reload) the
    // earlier fade jumps to its end.
    static void fadeIn(const std::vector<View *> &views, QObject *owner, const unsigned *generation);
};

}  // namespace kit
