/*
 * Reads a stored frame, checks it, fits it to a screen and writes it back when the window closes.
 * The arithmetic sits in static functions that take plain rectangles, while the other methods
 * gather screens, settings and the live window for them. Fitting happens in two stages:
 * restoreFrame() works without decoration before the window is shown, then the event filter calls
 * fitToScreen() once the real margins can be measured. The window and split view are held weakly,
 * so each method first checks that they still exist.
 */
#include "app/WindowFrameKeeper.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/presentation/Window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace {

// Pixels that must show in both directions: a window with its left edge at 1850 on a screen 1920
// wide shows 70, too few to count as visible there.
constexpr int minimumVisibleEdge = 100;
constexpr double maximumCoordinate = 1 << 20;

}  // namespace

std::optional<QRect> WindowFrameKeeper::rememberedFrame(const std::optional<QVariantMap> &stored)
{
    if (!stored)
        return std::nullopt;
    // Another program or a damaged disk may have left any number: one no screen could show is
    // no frame we saved (and would overflow QRect's edges).
    int v[4] = {};
    const char *const names[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double d = stored->value(QLatin1String(names[i])).toDouble(&ok);
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // rejected too. A missing key fails through ok.
        if (!ok || !(d >= -maximumCoordinate && d <= maximumCoordinate))
            return std::nullopt;
        v[i] = int(d);
    }
    const QRect rect(v[0], v[1], v[2], v[3]);
    // Checked after truncation to int, so a stored width of 0.5 becomes 0 and is refused here.
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

const QString &WindowFrameKeeper::frameKey()
{
    static const QString key = QStringLiteral("mainWindowFrame");
    return key;
}

const QString &WindowFrameKeeper::primaryColumnWidthKey()
{
    static const QString key = QStringLiteral("mainWindowPrimaryColumnWidth");
    return key;
}

WindowFrameKeeper::WindowFrameKeeper(const std::shared_ptr<kit::Window> &window,
                                     const std::shared_ptr<kit::SplitViewController> &split)
    : window_(window), split_(split)
{
    window->installEventFilter(this);
}

QSize WindowFrameKeeper::minimumSizeFor(const QRect &screen, const QMargins &decoration)
{
    const QSize room = screen.size().shrunkBy(decoration);
    // On a screen 500 wide the minimum width drops from 640 to 500. The floor of 1 keeps it
    // positive even if the decoration takes up all the room.
    return QSize(std::max(1, std::min(minimumWidth, room.width())), std::max(1, std::min(minimumHeight, room.height())));
}

QRect WindowFrameKeeper::fitted(const QRect &frame, const QRect &screen, const QMargins &decoration)
{
    const QSize room = screen.size().shrunkBy(decoration);
    // The room is applied last, so the screen's limit beats both the wanted size and the minimum.
    const QSize size = frame.size().expandedTo(minimumSizeFor(screen, decoration)).boundedTo(room);
    // The decorated frame, kept inside the screen; the top edge wins so the title bar stays
    // reachable.
    const QSize outer = size.grownBy(decoration);
    // The clamp works on the outer frame and the return adds the decoration back. Without
    // decoration, an 800x600 frame at (1500, 900) on a 1920x1080 screen at the origin moves to
    // (1120, 480).
    const int left = std::clamp(frame.x() - decoration.left(), screen.left(), screen.left() + screen.width() - outer.width());
    const int top = std::clamp(frame.y() - decoration.top(), screen.top(), screen.top() + screen.height() - outer.height());
    return QRect(QPoint(left + decoration.left(), top + decoration.top()), size);
}

QRect WindowFrameKeeper::frameFor(const std::optional<QRect> &remembered, const QList<QRect> &screens,
                                  const QRect &available, const QMargins &decoration)
{
    // Centres the decorated frame, then steps inward to the content. An undecorated 1100x720
    // window on a 1920x1040 area at the origin lands at (410, 160).
    const auto centred = [&](QSize size) {
        size = size.boundedTo(available.size().shrunkBy(decoration));
        QRect outer(QPoint(), size.grownBy(decoration));
        outer.moveCenter(available.center());
        return fitted(QRect(outer.topLeft() + QPoint(decoration.left(), decoration.top()), size), available, decoration);
    };
    if (!remembered)
        return centred(QSize(defaultWidth, defaultHeight));

    QRect frame = *remembered;
    // Raised to the minimum before the screens are compared, so the overlap is measured for the
    // size the window is meant to have.
    frame.setWidth(std::max(frame.width(), minimumWidth));
    frame.setHeight(std::max(frame.height(), minimumHeight));
    const QRect outer = frame.marginsAdded(decoration);
    const QRect *best = nullptr;
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(outer);
        if (shown.width() < minimumVisibleEdge || shown.height() < minimumVisibleEdge)
            continue;
        const qint64 area = qint64(shown.width()) * shown.height();
        // The strict comparison lets the earlier screen in the list win a tie.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    // With no screen showing enough, only the position is given up: the remembered size is kept,
    // as far as the available area holds it.
    return best ? fitted(frame, *best, decoration) : centred(frame.size());
}

void WindowFrameKeeper::restoreFrame()
{
    const auto window = window_.lock();
    if (!window)
        return;
    QList<QRect> screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect available = primary ? primary->availableGeometry() : QRect(0, 0, defaultWidth, defaultHeight);
    const QRect frame =
        frameFor(rememberedFrame(foundation::UserDefaults::standard().dictionary(frameKey())), screens, available);
    // Null when the centre lies on no screen; the primary screen's area then sets the minimum.
    const QScreen *target = QGuiApplication::screenAt(frame.center());
    // Set before the geometry, since Qt enlarges a geometry that is smaller than the minimum size.
    window->setMinimumSize(minimumSizeFor(target ? target->availableGeometry() : available));
    window->setGeometry(frame);
    // Kept so that the later fits can tell whether the window still has the size given here.
    restored_ = frame;
}

void WindowFrameKeeper::fitToScreen()
{
    const auto window = window_.lock();
    if (!window || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect geometry = window->geometry();
    const QRect outer = window->frameGeometry();
    // The margins are the gaps between content and outer frame: a content top of 30 under an outer
    // top of 0 gives a top margin of 30.
    const QMargins decoration(geometry.left() - outer.left(), geometry.top() - outer.top(),
                              outer.right() - geometry.right(), outer.bottom() - geometry.bottom());
    const QSize minimum = minimumSizeFor(available, decoration);
    if (window->minimumSize() != minimum)
        window->setMinimumSize(minimum);
    const QRect fit = fitted(geometry, available, decoration);
    if (fit != geometry)
        window->setGeometry(fit);
}

void WindowFrameKeeper::restorePrimaryColumnWidth()
{
    const auto split = split_.lock();
    if (!split || split->viewControllers().size() < 2)
        return;
    QSplitter *splitter = split->splitter();
    if (!splitter)
        return;
    // Needs a laid-out splitter, as the limits and the second column's share come from its current
    // width. A stored 300 in a width of 1100 gives 300 and 800.
    const int total = splitter->width();
    const auto primary =
        primaryColumnWidthFor(foundation::UserDefaults::standard().doubleValue(primaryColumnWidthKey()), total);
    if (primary)
        splitter->setSizes({*primary, std::max(0, total - *primary)});
}

// In a splitter 1100 wide the upper limit is 860, so 900 becomes 860 and 150 becomes 200. At 400
// wide both limits are 200, which keeps the clamp's bounds in order. Zero, negative values and NaN
// give nothing.
std::optional<int> WindowFrameKeeper::primaryColumnWidthFor(double stored, int total)
{
    if (!(stored > 0))
        return std::nullopt;
    // Leave the second column room to show something. Clamped as a double: a damaged file may
    // hold a width no int holds.
    return int(std::clamp(stored, 200.0, double(std::max(200, total - 240))));
}

void WindowFrameKeeper::save()
{
    const auto window = window_.lock();
    if (!window)
        return;
    auto &defaults = foundation::UserDefaults::standard();
    const QRect frame = window->geometry();
    defaults.set(frameKey(), QVariantMap{{QStringLiteral("x"), frame.x()},
                                         {QStringLiteral("y"), frame.y()},
                                         {QStringLiteral("width"), frame.width()},
                                         {QStringLiteral("height"), frame.height()}});
    const auto split = split_.lock();
    // A single column or a width of zero leaves the earlier stored width untouched.
    if (split && split->viewControllers().size() >= 2 && split->primaryColumnWidth() > 0)
        defaults.set(primaryColumnWidthKey(), split->primaryColumnWidth());
}

bool WindowFrameKeeper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        save();
        break;
    case QEvent::Show: {
        // The window manager adds its title bar only once the window is mapped: fit again then
        // and once more after it settled.
        // A window sized by someone else since is left alone.
        QPointer<QObject> self(this);
        // Runs later from the queue, so self is tested before any member is touched; the keeper
        // may be gone by then.
        const auto fitOurs = [self, this] {
            if (!self)
                return;
            const auto window = window_.lock();
            // Only the size is compared, so a window that was merely moved is still fitted.
            if (window && window->geometry().size() == restored_.size())
                fitToScreen();
        };
        dispatch::Queue::main().async(fitOurs);
        dispatch::Queue::main().asyncAfter(0.3, fitOurs);
        break;
    }
    case QEvent::ScreenChangeInternal:
        // Another screen (or another scale) may be too small for the window.
        fitToScreen();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
