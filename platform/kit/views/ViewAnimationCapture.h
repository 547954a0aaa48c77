#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <map>
#include <vector>

namespace kit {

class View;

// Finds what an animation block changes on views: the animatable values of every view
// before and after the block (kit-internal).
class ViewAnimationCapture {
public:
    struct Values {
        QRectF frame;
        double alpha = 1;
        QPointF translation;
    };
    struct Change {
        QPointer<View> view;
        Values from, to;
    };
    struct Entry {
        QPointer<View> view;
        Values values;
    };
    using Snapshot = std::map<View *, Entry>;

    // Runs the block and answers the changed views with their values before and after.
    static std::vector<Change> run(const std::function<void()> &block);
    // Inside run(): the block's changes are not animated.
    static void withoutAnimation(const std::function<void()> &block);
    static void set(View *view, const Values &values);

private:
    static Snapshot snapshot();
    static thread_local Snapshot *current_;
};

}  // namespace kit
