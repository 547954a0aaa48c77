#pragma once

#include "platform/kit/controls/GestureRecognizer.h"

#include <deque>
#include <utility>

namespace kit {

// A drag: begins once the pointer has moved a few points with the button down, then
// reports the translation since it began and the velocity (points per second, from the
// moves of the last tenth of a second on the dispatch clock).
class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;

    // In the coordinates of `view` (the recognizer's view when null); only the offset matters.
    QPointF translation(const QWidget *inView = nullptr) const;
    void setTranslation(const QPointF &translation, const QWidget *inView = nullptr);
    QPointF velocity(const QWidget *inView = nullptr) const;

    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;
    void reset() override;

    // How far the pointer moves before the drag begins.
    static constexpr double hysteresis = 10.0;

private:
    void sample(const QPointF &point);

    bool down_ = false;
    QPointF start_;
    QPointF origin_;  // the point translation is measured from
    std::deque<std::pair<double, QPointF>> samples_;
};

}  // namespace kit
