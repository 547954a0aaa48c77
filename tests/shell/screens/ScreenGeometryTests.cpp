// What a user sees of the parts that looked unfinished, measured in a shown window of a fixed
// size: one-line fields one line high, swatches inside their frame, switches whole, the focus
// ring round the word it marks.
#include "ScreenTour.h"

#include "app/ReminderBanner.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "modules/settings/listSettings/ListSettingsViewController.h"
#include "modules/settings/newList/NewListViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/views/FocusMark.h"
#include "ui/cells/listsettings/TitleSubtitleCell.h"
#include "ui/cells/picker/CircleCell.h"
#include "ui/cells/picker/IconCell.h"

#include <QApplication>
#include <QFrame>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTest>
#include <QTextEdit>

#include <cmath>

namespace screentour {
namespace {

// Layout tests run at both sizes, so a measure that wrongly follows the window shows up in at
// least one of them. The reminder test uses only the first.
const QSize sizes[] = {QSize(900, 700), QSize(1400, 900)};

// Adds to the tour what measuring needs: a screen opened by module name in a window of known size,
// rectangles in a common coordinate system, and the visible widgets of one type.
class ScreenGeometry : public ScreenTour {
public:
    // The screen of `module` in a window of `size`.
    std::shared_ptr<kit::ViewController> openAt(const char *module, QSize size)
    {
        // Takes the first pad stop with this module name. An unknown name records a failure
        // without ending the test and gives null, which is why callers assert on the result before
        // using it.
        for (const Stop &stop : stops())
            if (stop.module == QLatin1String(module) && stop.idiom == kit::UserInterfaceIdiom::pad) {
                auto screen = open(stop);
                window()->resize(size);
                // Settling and laying out come after the resize and before anything is measured;
                // otherwise widgets could still have the rectangles of the former window size.
                settleAll();
                window()->layoutIfNeeded();
                return screen;
            }
        ADD_FAILURE() << "no stop " << module;
        return nullptr;
    }

    // `w`'s rectangle in `in`'s coordinates.
    static QRect rectIn(const QWidget *w, const QWidget *in) { return QRect(w->mapTo(in, QPoint(0, 0)), w->size()); }

    // Searches the whole window, not just the opened screen's view. Visible is meant in Qt's
    // sense: a widget that is merely covered or scrolled out of sight still counts.
    template <typename T>
    std::vector<T *> shown() const
    {
        std::vector<T *> out;
        for (T *w : window()->findChildren<T *>())
            if (w->isVisible())
                out.push_back(w);
        return out;
    }
};

TEST_F(ScreenGeometry, OneLineFieldsAreOneLineHighWithTheKitsInsets)
{
    struct Field {
        const char *module;
        std::function<kit::TextView *(kit::ViewController &)> field;
        double margin;  // the new list's name has no text inset: it starts at the field's edge
    };
    // The casts are to references, so a stop that opens another controller type throws instead of
    // yielding a null field.
    const Field fields[] = {
        {"newTask", [](kit::ViewController &c) { return dynamic_cast<NewTaskViewController &>(c).textView.data(); }, 4},
        {"newList", [](kit::ViewController &c) { return dynamic_cast<NewListViewController &>(c).textView.data(); }, 0},
    };
    for (const QSize size : sizes) {
        for (const Field &f : fields) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(QLatin1String(f.module)).arg(size.width()).arg(size.height()).toStdString());
            const auto screen = openAt(f.module, size);
            ASSERT_TRUE(screen);
            kit::TextView *field = f.field(*screen);
            ASSERT_TRUE(field && field->isVisible());
            QTextEdit *edit = field->textEdit();
            const double margin = edit->document()->documentMargin();
            const double line = QFontMetricsF(edit->font()).lineSpacing();
            EXPECT_EQ(margin, f.margin) << "the text's distance from the field's frame";
            // With a line spacing of 20 and a margin of 4, the field should be 28 high, and 26 to
            // 30 passes; with no margin, 18 to 22 passes.
            EXPECT_NEAR(field->height(), line + 2 * margin, 2.0) << "one line, not the sheet's height";
            EXPECT_GT(field->width(), 8 * field->height());
            // What is typed starts inside the insets, and the editor fills the field.
            const QRect caret = edit->cursorRect();
            // One pixel is left for rounding. In a field 28 high with a margin of 4, the caret may
            // start at 3 and end at 25.
            EXPECT_GE(caret.top(), int(margin) - 1);
            EXPECT_LE(caret.bottom(), field->height() - int(margin) + 1);
            EXPECT_EQ(rectIn(edit, field), field->rect());
        }
    }
}

TEST_F(ScreenGeometry, SwatchesAndIconsLieInsideTheirFrameInLineWithTheirCaption)
{
    for (const QSize size : sizes) {
        for (const char *module : {"listSettings", "colors", "icons"}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(QLatin1String(module)).arg(size.width()).arg(size.height()).toStdString());
            const auto screen = openAt(module, size);
            ASSERT_TRUE(screen);
            std::vector<kit::CollectionViewCell *> items;
            for (auto *cell : shown<CircleCell>())
                items.push_back(cell);
            for (auto *cell : shown<IconCell>())
                items.push_back(cell);
            // Guards the loop below, which would pass without checking anything if the picker
            // showed no items.
            ASSERT_GE(items.size(), 5u);
            int firstLeft = INT_MAX;
            for (kit::CollectionViewCell *item : items) {
                QWidget *collection = item->parentWidget();
                // An item is not assumed to be a direct child of its collection, so the parents
                // are climbed until one is a collection view or none is left. That also justifies
                // the static_cast further down.
                while (collection && !qobject_cast<kit::CollectionView *>(collection))
                    collection = collection->parentWidget();
                ASSERT_TRUE(collection);
                const QRect frame = rectIn(static_cast<kit::CollectionView *>(collection)->contentContainer(), screen->view());
                const QRect swatch = rectIn(item, screen->view());
                // Seen whole or not at all vertically (scrolled); never cut at the sides.
                EXPECT_GE(swatch.left(), frame.left() + 3);
                EXPECT_LE(swatch.right(), frame.right() - 3);
                EXPECT_GE(swatch.left(), 24) << "off the sheet's edge";
                // The smallest left edge over all items is that of the first column, whatever
                // order the cells were found in.
                firstLeft = std::min(firstLeft, swatch.left());
            }
            // The first column starts where the captions' text starts.
            bool captionSeen = false;
            // Every visible caption must match exactly, without tolerance. The flag makes the test
            // fail when there is no caption to compare.
            for (auto *caption : shown<TitleSubtitleCell>()) {
                EXPECT_EQ(rectIn(caption->titleLabel, screen->view()).left(), firstLeft);
                captionSeen = true;
            }
            EXPECT_TRUE(captionSeen);
        }
    }
}

TEST_F(ScreenGeometry, SwitchesAreDrawnWholeInsideTheirRows)
{
    for (const QSize size : sizes) {
        for (const char *module : {"listSettings", "appearance"}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(QLatin1String(module)).arg(size.width()).arg(size.height()).toStdString());
            const auto screen = openAt(module, size);
            ASSERT_TRUE(screen);
            const auto switches = shown<kit::Switch>();
            ASSERT_FALSE(switches.empty());
            for (kit::Switch *toggle : switches) {
                // The whole track fits the control, and the control its row.
                EXPECT_GE(toggle->height(), toggle->sizeHint().height());
                EXPECT_GE(toggle->width(), toggle->sizeHint().width());
                // The row may be a cell of either list type, so the climb stops at whichever comes
                // first.
                QWidget *row = toggle->parentWidget();
                while (row && !qobject_cast<kit::CollectionViewCell *>(row) && !qobject_cast<kit::TableViewCell *>(row))
                    row = row->parentWidget();
                ASSERT_TRUE(row);
                EXPECT_TRUE(row->rect().contains(rectIn(toggle, row)));
                // Drawn in light, the track's bottom edge shows below the white knob.
                const QImage drawn = toggle->grab().toImage();
                const qreal scale = drawn.devicePixelRatio();
                // The grab is in device pixels while the widget's size is logical, hence the
                // scale. For a 50x30 switch at scale 2 the sample lies at (50, 58), 14 logical
                // pixels below the centre. White has lightness 255, so a limit of 240 rejects a
                // spot where only white is drawn.
                const QColor below = drawn.pixelColor(int(toggle->width() / 2 * scale), int((toggle->height() / 2 + 14) * scale));
                EXPECT_LT(below.lightness(), 240) << "the track's bottom edge is drawn";
            }
        }
    }
}

TEST_F(ScreenGeometry, TheFocusRingOfMoreFitsTheWord)
{
    for (const QSize size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const auto screen = openAt("listSettings", size);
        ASSERT_TRUE(screen);
        window()->activateWindow();
        QApplication::setActiveWindow(window());
        const auto captions = shown<TitleSubtitleCell>();
        ASSERT_FALSE(captions.empty());
        for (auto *caption : captions) {
            kit::Button *more = caption->button;
            ASSERT_TRUE(more && more->isVisible());
            ASSERT_TRUE(more->currentTitle());
            // Real Tab presses are used, at most 40 per caption, so an unreachable button fails
            // instead of looping forever. The walk goes on from where the previous caption left
            // the focus.
            for (int i = 0; i < 40 && QApplication::focusWidget() != more; ++i) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(), Qt::Key_Tab);
                settleAll();
            }
            ASSERT_EQ(kit::FocusMark::markedView(), more) << "Tab reaches More and rings it";
            const QRectF ring = kit::FocusMark::markedRect();
            const QFontMetricsF metrics(more->titleLabel()->font().qfont());
            const double word = metrics.horizontalAdvance(*more->currentTitle());
            // A word 40 wide allows a ring from 40 to 64. The ring is compared with the button's
            // own rect below, so it is taken in the button's coordinates.
            EXPECT_GE(ring.width(), word) << "round the whole word";
            EXPECT_LE(ring.width(), word + 24) << "no wider than the word and its room";
            EXPECT_GE(ring.height(), metrics.height()) << "a ring, not a bar";
            EXPECT_TRUE(QRectF(more->rect()).contains(ring));
            EXPECT_TRUE(caption->rect().contains(rectIn(more, caption)));
        }
    }
}

// The in-window reminder is drawn in the window's light or dark, and follows a change of it.
TEST_F(ScreenGeometry, TheInWindowReminderTakesTheWindowsLightOrDark)
{
    ASSERT_TRUE(openAt("home", sizes[0]));
    ReminderBanner banner(QStringLiteral(QUILLORY_TEST_OUTPUT "/geometry-unanswered.json"));
    usernotifications::NotificationRequest reminder;
    reminder.identifier = QStringLiteral("geometry");
    reminder.content.title = QStringLiteral("Call the dentist");
    banner.present(reminder, {usernotifications::NotificationAction{QStringLiteral("kRemindIn1h"), QStringLiteral("In an hour"), {}}},
                   [](const QString &) {});
    settleAll();
    ASSERT_EQ(banner.showing().size(), 1u);
    // The same frame is kept through both style changes, so the test shows that a reminder already
    // on screen is redrawn, not just that a new one starts out right.
    QFrame *frame = banner.showing().front();
    // Events are handled before each grab so that a style change has taken effect. The sample is
    // at mid-width, 4 logical pixels below the top edge; the image's width is already in device
    // pixels, so only the 4 is scaled, giving row 8 at scale 2.
    const auto lightness = [&] {
        QCoreApplication::processEvents();
        settleAll();
        const QImage drawn = frame->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, int(4 * drawn.devicePixelRatio())).lightness();
    };
    EXPECT_GT(lightness(), 200) << "light in a light window";
    window()->setOverrideUserInterfaceStyle(kit::UserInterfaceStyle::dark);
    // The limits of 80 for dark and 200 for light lie far apart, so a half-changed or mid-grey
    // frame passes neither.
    EXPECT_LT(lightness(), 80) << "dark once the window is dark";
    window()->setOverrideUserInterfaceStyle(kit::UserInterfaceStyle::light);
    EXPECT_GT(lightness(), 200) << "light again";
    QFile::remove(QStringLiteral(QUILLORY_TEST_OUTPUT "/geometry-unanswered.json"));
}

}  // namespace
}  // namespace screentour
