#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <optional>

class QWidget;

namespace kit {

class View;

// The ring around what has the keyboard focus. It shows when the focus came from the keyboard
// (Tab, an arrow that moved a highlight, a key that opened or closed a sheet) and goes as soon
// as the pointer is pressed, so a click never leaves a ring behind. One ring exists at a time,
// drawn over its host in the colour asset "focusRingColor" (light and dark).
class FocusMark : public QObject {
    Q_OBJECT
public:
    // Where the ring goes: a rectangle of `host`, rounded by `radius`.
    struct Place {
        QPointer<View> host;
        QRectF rect;
        double radius = 6;
    };
    using Placer = std::function<std::optional<Place>()>;

    // `target` is the widget that takes the focus; `placer` says where its ring goes (it may
    // move, as a table's highlighted row does). Without a placer the ring goes round `host`.
    static void attach(QWidget *target, Placer placer);
    static void attach(QWidget *target, View *host);
    static void detach(QWidget *target);
    // The place of `target`'s ring may have changed (a scroll, a new highlighted row).
    static void placeChanged(QWidget *target);

    // The view the ring is drawn over now, if any; what it looks like (tests, screenshots).
    static View *markedView();
    static QRectF markedRect();

    // The ring's colour asset.
    static inline const QString colorName = QStringLiteral("focusRingColor");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusMark();
    static FocusMark &shared();
    void scheduleRefresh();
    void refresh();

    QHash<const QObject *, Placer> placers_;
    QPointer<View> ring_;
    // The last input was a key. A window that opens takes the keyboard to be the user's until
    // the pointer is pressed, so the control that has the focus at start shows its ring.
    bool keyboard_ = true;
    bool shown_ = false;     // the focus reached its widget by the keyboard
    bool refreshPosted_ = false;
};

}  // namespace kit
