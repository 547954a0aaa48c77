#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/views/Gradient.h"
#include "platform/kit/views/View.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace kit;

namespace {

// A background view that keeps every region Qt asks it to paint.
class RecordingView : public View {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        View::paintEvent(event);
    }
};

// Paints a thin line along its top in its background colour and nothing else.
class LineView : public View {
protected:
    bool paintsBackgroundOverBounds() const override { return false; }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), 1), resolvedColor(*backgroundColor()));
    }
};

struct Cover {
    const char *what;
    std::function<View *()> make;
    bool hidesWhatIsBeneath;
};

class OpaquePainting : public kittest::KitTest {};

// Where a view covers its bounds with opaque paint, the view beneath is not painted first; where
// it lets anything through, the view beneath is painted there and shows through.
TEST_F(OpaquePainting, OnlyAViewThatCoversItsBoundsKeepsWhatIsBeneathItUnpainted)
{
    const QColor beneath(200, 30, 30);
    const QColor cover(30, 30, 200);
    const std::vector<Cover> covers = {
        {"an opaque colour", [&] { auto *v = new View; v->setBackgroundColor(Color(cover)); return v; }, true},
        {"a see-through colour", [&] { auto *v = new View; v->setBackgroundColor(Color(QColor(30, 30, 200, 128))); return v; }, false},
        {"an opaque colour only in the light", [&] { auto *v = new View; v->setBackgroundColor(Color(cover, QColor(0, 0, 0, 0))); return v; }, false},
        {"rounded corners", [&] { auto *v = new View; v->setBackgroundColor(Color(cover)); v->setCornerRadius(8); return v; }, false},
        {"faded", [&] { auto *v = new View; v->setBackgroundColor(Color(cover)); v->setAlpha(0.5); return v; }, false},
        {"a gradient", [&] { auto *v = new View; v->setBackgroundColor(Color(cover)); v->setGradient(Gradient{{Color(cover), Color(QColor(0, 0, 0, 0))}, {}, {0, 0}, {0, 1}}); return v; }, false},
        {"a line in its slot", [&] { auto *v = new LineView; v->setBackgroundColor(Color(cover)); return v; }, false},
        {"opaque again after a fade", [&] { auto *v = new View; v->setBackgroundColor(Color(cover)); v->setAlpha(0.5); v->setAlpha(1); return v; }, true},
    };
    for (const Cover &c : covers) {
        RecordingView window;
        window.setBackgroundColor(Color(beneath));
        window.resize(120, 80);
        View *child = c.make();
        child->setParent(&window);
        child->setGeometry(20, 20, 60, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.what;
        QApplication::processEvents();

        const QRect inner = child->geometry().adjusted(2, 2, -2, -2);
        EXPECT_EQ(window.painted.intersects(inner), !c.hidesWhatIsBeneath) << c.what;
        // What the screen shows in the middle of the child, below the line a line view paints.
        const QImage shown = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        const QColor middle = shown.pixelColor(child->geometry().center());
        if (c.hidesWhatIsBeneath)
            EXPECT_EQ(middle.rgb(), cover.rgb()) << c.what;
        if (std::string(c.what) == "a line in its slot")
            EXPECT_EQ(middle.rgb(), beneath.rgb()) << c.what;
    }
}

}  // namespace
