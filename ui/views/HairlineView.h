#pragma once

#include "platform/kit/views/View.h"

// A separator line one device pixel thick along the top of a view one point high: its
// background colour is drawn over that pixel only, at whatever scale it is drawn.
class HairlineView : public kit::View {
    Q_OBJECT
public:
    explicit HairlineView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Below a device pixel's line, what is beneath shows.
    bool paintsBackgroundOverBounds() const override { return false; }
};
