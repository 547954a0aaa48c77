#pragma once

#include <QScrollBar>

class QAbstractScrollArea;

namespace kit {

// The kit's scroll bar: a thin rounded thumb over the content's edge, without arrow buttons or
// a groove, in the label colour of the window's appearance; a little wider and stronger while
// the pointer is on it.
class ThinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int thickness = 10;

    explicit ThinScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Gives `area` thin bars in both directions.
    static void install(QAbstractScrollArea *area);

    // Where the thumb is drawn, in the bar's coordinates (empty when there is nothing to scroll).
    QRect thumbRect() const;

    // A flash draws the thumb in the highlight colour for a moment, so the eye catches that the
    // content goes on.
    void setFlashing(bool flashing);
    bool isFlashing() const { return flashing_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool hovered_ = false;
    bool flashing_ = false;
};

}  // namespace kit
