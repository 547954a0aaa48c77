/*
 * Runs the kit's views, labels, buttons, images, fonts, stacks and windows as a caller would, and
 * checks sizes, order, events and pixels. Layout is brought about in two ways: layoutIfNeeded for
 * an immediate pass, or the event loop for a pass that a change has posted. Drawing is checked by
 * rendering into a transparent image and reading single pixels, or, for wrapped text, by a paint
 * device that records the strings it is given. Views added to a parent belong to it, so the tests
 * delete by hand only what they have taken out.
 */
#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/application/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/FontMetrics.h"
#include "platform/kit/views/Image.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/LayoutConstraint.h"
#include "platform/kit/views/View.h"
#include "platform/kit/presentation/Window.h"
#include "platform/kit/application/WindowScene.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSvgRenderer>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace kit;

namespace {

class Views : public kittest::KitTest {};

// Each call makes a new image object, so a test can tell by identity which of several images a
// control shows.
ImagePtr solidImage(QSize size, QColor colour)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(colour);
    return Image::fromQImage(img);
}

TEST_F(Views, SubviewsKeepZOrderAndMoveBetweenParents)
{
    View a, b;
    auto *x = new View;
    auto *y = new View;
    a.addSubview(x);
    a.addSubview(y);
    // The list runs from back to front: the view added last is in front.
    EXPECT_EQ(a.subviews(), (QList<QWidget *>{x, y}));
    a.bringSubviewToFront(x);
    EXPECT_EQ(a.subviews(), (QList<QWidget *>{y, x}));
    // Placing a view that is already a child moves it; it does not appear twice.
    a.insertSubviewAbove(y, x);
    EXPECT_EQ(a.subviews(), (QList<QWidget *>{x, y}));
    a.insertSubview(y, 0);
    EXPECT_EQ(a.subviews(), (QList<QWidget *>{y, x}));

    // Adding to a second parent takes the view out of the first one without an explicit removal.
    b.addSubview(x);
    EXPECT_EQ(a.subviews(), QList<QWidget *>{y});
    EXPECT_EQ(x->superview(), &b);
    EXPECT_TRUE(x->isDescendant(&b));
    // Qt hides a widget when its parent changes, so adding has to show it again unless the caller
    // hid it.
    EXPECT_FALSE(x->isHidden());
    y->removeFromSuperview();
    EXPECT_EQ(y->superview(), nullptr);
    // It has no parent any more, so nothing else would delete it; x goes with b.
    delete y;
}

TEST_F(Views, HiddenStaysHiddenAcrossMovesAndCollapsesInStacks)
{
    StackView stack;
    stack.setAxis(StackView::Axis::vertical);
    stack.setSpacing(10);
    auto *one = new View;
    auto *two = new View;
    auto *three = new View;
    for (View *v : {one, two, three}) {
        v->setFixedHeight(20);
        stack.addArrangedSubview(v);
    }
    // The height is exactly what the content needs: 3 × 20 for the views and 2 × 10 for the gaps.
    // The third view then starts after two views and two gaps, at 60.
    stack.setFrame(QRectF(0, 0, 100, 80));
    stack.layoutIfNeeded();
    EXPECT_EQ(three->frame().top(), 60);

    EXPECT_EQ(stack.sizeHint().height(), 80);

    two->setHidden(true);
    // The hidden view and its gap take no room.
    EXPECT_EQ(stack.sizeHint().height(), 50);
    // Without the middle view and its gap, 20 + 10 + 20 = 50 is needed, and the third view starts
    // at 30.
    stack.setFrame(QRectF(0, 0, 100, 50));
    stack.layoutIfNeeded();
    EXPECT_EQ(three->frame().top(), 30);
    // Hiding gives up the room but not the place in the order, so the view can come back where it
    // was.
    EXPECT_EQ(stack.arrangedSubviews().size(), 3);

    View other;
    // Moving to another parent takes the view out of the arranged list, and having been hidden by
    // the caller survives the move.
    other.addSubview(two);
    EXPECT_TRUE(two->isHidden());
    EXPECT_EQ(stack.arrangedSubviews(), (QList<QWidget *>{one, three}));
}

// Counts the moves and resizes a widget is given.
class PlacingCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A move and a resize are separate events in Qt, so one placing that changes both position
        // and size counts twice.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++count;
        // The base answers false, so the event goes on to the watched widget and its behaviour is
        // not changed by the counting.
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(Views, AStackSetUpInSeveralStepsPlacesEachViewOnceWhereTheLastStepSays)
{
    View host;
    host.resize(200, 200);
    auto *one = new View;
    auto *two = new View;
    for (View *v : {one, two})
        v->setFixedHeight(20);
    auto *stack = new StackView({one, two});
    host.addSubview(stack);
    // As tall as the stack set up below asks: a taller one spreads the views apart.
    stack->setFrame(QRectF(0, 0, 100, 4 + 20 + 8 + 20 + 4));
    PlacingCount placed;
    // Installed after the stack has its frame, so only what the set-up steps below cause is
    // counted.
    two->installEventFilter(&placed);

    stack->setAxis(StackView::Axis::vertical);
    stack->setSpacing(8);
    stack->setAlignment(StackView::Alignment::leading);
    stack->setLayoutMargins({4, 4, 4, 4});
    stack->setLayoutMarginsRelativeArrangement(true);
    EXPECT_EQ(placed.count, 0) << "nothing is placed while the stack is being set up";
    // Showing the host and running the event loop brings the one layout pass that uses all the
    // settings together.
    host.show();
    QCoreApplication::processEvents();

    // Top margin, first view and gap: 4 + 20 + 8 = 32. The left edge is the margin of 4, because
    // the alignment is leading.
    EXPECT_EQ(two->frame().top(), 4 + 20 + 8);
    EXPECT_EQ(two->frame().left(), 4);
    EXPECT_LE(placed.count, 2) << "one move and one resize at most";
    EXPECT_EQ(stack->sizeHint().height(), 4 + 20 + 8 + 20 + 4);

    // On screen too, by the next layout pass, as any view's change of size is.
    stack->setLayoutMargins({4, 10, 4, 4});
    // The margins run top, left, bottom, right, so the 10 is the left one. No layout call is made
    // here: the changed margin asks for the pass itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(two->frame().left(), 10);
}

TEST_F(Views, InteractionAlphaAndAccessibilityIdentifier)
{
    View v;
    v.setAccessibilityIdentifier(QStringLiteral("home.searchButton"));
    EXPECT_EQ(v.objectName(), QStringLiteral("home.searchButton"));
    EXPECT_TRUE(v.accessibleName().isEmpty()) << "an identifier is not read out";
    EXPECT_EQ(v.accessibilityIdentifier(), QStringLiteral("home.searchButton"));

    EXPECT_FALSE(v.testAttribute(Qt::WA_TransparentForMouseEvents));
    v.setUserInteractionEnabled(false);
    EXPECT_TRUE(v.testAttribute(Qt::WA_TransparentForMouseEvents));
    // Interaction is switched on again before the alpha checks, so that the attribute seen further
    // down comes from the alpha alone.
    v.setUserInteractionEnabled(true);
    v.setAlpha(0.3);
    EXPECT_DOUBLE_EQ(v.alpha(), 0.3);
    // A partly transparent view is drawn through a graphics effect. It still takes clicks, as only
    // an alpha of 0 turns them off.
    EXPECT_NE(v.graphicsEffect(), nullptr);
    EXPECT_FALSE(v.testAttribute(Qt::WA_TransparentForMouseEvents));
    v.setAlpha(0);
    EXPECT_TRUE(v.testAttribute(Qt::WA_TransparentForMouseEvents));  // invisible views take no clicks
    // Values above 1 are cut to 1, and a fully opaque view drops the effect and with it the cost
    // of drawing through it.
    v.setAlpha(1.5);
    EXPECT_DOUBLE_EQ(v.alpha(), 1.0);
    EXPECT_EQ(v.graphicsEffect(), nullptr);
}

TEST_F(Views, TintIsInheritedUntilAViewSetsItsOwn)
{
    View root;
    auto *mid = new View;
    auto *leaf = new View;
    root.addSubview(mid);
    mid->addSubview(leaf);
    // No view in the chain has a tint yet, so the lookup runs from leaf through mid and root and
    // ends at the default blue.
    EXPECT_EQ(leaf->tintColor(), Color::systemBlue());
    root.setTintColor(Color::systemRed());
    EXPECT_EQ(leaf->tintColor(), Color::systemRed());
    mid->setTintColor(Color::systemGreen());
    EXPECT_EQ(leaf->tintColor(), Color::systemGreen());
    EXPECT_EQ(root.tintColor(), Color::systemRed());
    // No value takes mid's own tint away, and leaf sees root's red through it again. Inherited
    // tints are looked up and not stored in the children.
    mid->setTintColor(std::nullopt);
    EXPECT_EQ(leaf->tintColor(), Color::systemRed());
}

TEST_F(Views, LayoutHookRunsWithTheControllerAround)
{
    struct Counting : View {
        int layouts = 0;
        void layoutSubviews() override
        {
            ++layouts;
            // The base call does the actual layout; an override that leaves it out would stop the
            // subviews from being placed.
            View::layoutSubviews();
        }
    } view;
    view.setFrame(QRectF(0, 0, 10, 10));
    view.layoutIfNeeded();
    EXPECT_EQ(view.layouts, 1);
    // The first pass cleared the request, so a second call finds nothing to do and the hook does
    // not run.
    view.layoutIfNeeded();  // nothing new
    EXPECT_EQ(view.layouts, 1);
    // Only marks the view and posts a pass; the hook runs when the event loop gets to it.
    view.setNeedsLayout();
    QCoreApplication::processEvents();  // the posted layout pass
    EXPECT_EQ(view.layouts, 2);
}

TEST_F(Views, LabelShowsPlainTextLiterally)
{
    Label label;
    label.setText(QStringLiteral("<b>x</b> & <img src=y>"));
    EXPECT_EQ(label.text(), QStringLiteral("<b>x</b> & <img src=y>"));
    // Measured as the literal characters, not as markup.
    const QFontMetricsF fm(label.font().qfont());
    // Qt labels can take such text for markup. Read as markup it would show far fewer characters,
    // so the width would be well below that of the literal string.
    EXPECT_NEAR(label.intrinsicContentSize().width(), fm.horizontalAdvance(label.text()), 1.0);

    AttributedString attributed(QStringLiteral("a<b>"));
    attributed.addAttributes(TextAttributes{std::nullopt, Color::systemRed(), true}, 1, 3);
    label.setAttributedText(attributed);
    EXPECT_EQ(label.text(), QStringLiteral("a<b>"));
    const QString html = attributed.toHtml(UserInterfaceStyle::light);
    // The text is escaped on its way into HTML, so its own angle brackets appear as characters
    // while the styling is added around them.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("line-through")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    // Setting plain text, even an empty one, replaces the attributed text instead of leaving it
    // stored behind.
    label.setText(QString());
    EXPECT_FALSE(label.attributedText().has_value());
}

TEST_F(Views, MultiLineLabelGrowsWithItsText)
{
    Label label;
    // 0 means no limit on the number of lines, so a narrower width has to give a greater height.
    label.setNumberOfLines(0);
    label.setText(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
    EXPECT_TRUE(label.hasHeightForWidth());
    EXPECT_GT(label.heightForWidth(60), label.heightForWidth(600));
    label.setNumberOfLines(2);
    const QFontMetricsF fm(label.font().qfont());
    // At a width of 30 the text would need far more than two lines, so the limit is what holds the
    // height down. The sum is rounded up because the label answers in whole pixels.
    EXPECT_LE(label.heightForWidth(30), std::ceil(2 * fm.lineSpacing()));
}

// Records the runs of text a painter draws, where it draws them.
class DrawnText : public QPaintDevice {
public:
    struct Run {
        QPointF at;
        QString text;
    };
    std::vector<Run> runs() const { return engine_.runs; }
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    // QPainter and the text layout ask the device for its size and resolution. The answers are
    // fixed, so the recorded positions do not depend on a screen, and 2000 is well above the
    // widest label tested.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 2000;
        case PdmWidthMM: case PdmHeightMM: return 500;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt wants this ratio as a whole number multiplied by its own scale factor; for a ratio of
        // 1 that is the factor itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming every feature keeps QPainter from emulating some of them by other means, so
        // text arrives in drawTextItem as text.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        // A painter only becomes active if this answers true; otherwise nothing would be recorded.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        // Pure virtual in QPaintEngine, so it has to be here although pictures are of no interest.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override { runs.push_back({at, item.text()}); }
        Type type() const override { return QPaintEngine::User; }
        std::vector<Run> runs;
    };
    // Mutable because Qt declares paintEngine() const and yet expects an engine it can change.
    mutable Engine engine_;
};

// A label whose drawing a test can catch.
class CaughtLabel : public Label {
public:
    // The lines it draws at its size, top to bottom, as the user reads them.
    QStringList drawnLines()
    {
        DrawnText device;
        {
            // The inner block ends the painter before the runs are read and before the device is
            // destroyed.
            QPainter painter(&device);
            drawContent(painter);
        }
        std::map<int, QString> byLine;
        // A line may come as several runs. Those with the same rounded baseline are joined in the
        // order drawn, and the map's order of keys puts the lines from top to bottom.
        for (const auto &run : device.runs())
            byLine[qRound(run.at.y())] += run.text;
        QStringList lines;
        // U+2060 is an invisible joiner that does not occur in the text the test sets, so it is
        // dropped before the lines are compared with that text.
        for (auto &[y, line] : byLine)
            lines << line.remove(QChar(0x2060));
        return lines;
    }
};

// Lines break between words; a word is broken only when it is wider than the line by itself, and
// nothing of the text is left out at any width.
TEST_F(Views, AWrappedLabelBreaksInsideAWordOnlyWhenTheWordIsWiderThanTheLine)
{
    const QString texts[] = {
        QStringLiteral("The task file has become read-only (disk I/O error), so the last change could not be saved. "
                       "Your tasks saved before are kept."),
        QStringLiteral("The folder for your tasks is a file: /data/someone/a-folder-with-a-rather-long-name/Quillory.sqlite "
                       "Move it away and start again."),
    };
    for (const QString &text : texts) {
        CaughtLabel label;
        label.setNumberOfLines(0);
        label.setText(text);
        const QFontMetricsF fm(label.font().qfont());
        // Widths 40, 43, 46 and so on up to 400, which makes 121 for each text, from narrower than
        // the long path to wider than many words together.
        for (int width = 40; width <= 400; width += 3) {
            SCOPED_TRACE(width);
            // The label gets the height it asks for at this width, so a line missing from the
            // drawing cannot be put down to a lack of room.
            label.resize(width, label.heightForWidth(width));
            const QStringList lines = label.drawnLines();
            const QString shown = lines.join(QStringLiteral(" | "));
            // Position in the source text up to which the lines so far have accounted for it. It
            // moves over each line and then over the spaces at the break.
            qsizetype at = 0;
            for (const QString &drawn : lines) {
                // The space at a break may be drawn at the end of a line or left out; trimming
                // makes both cases alike.
                const QString line = drawn.trimmed();
                ASSERT_EQ(text.mid(at, line.size()), line) << "drawn in order, nothing left out: " << shown.toStdString();
                at += line.size();
                // A break is between words if the text ends here or goes on with a space.
                // Otherwise the line ended inside a word, and that word has to justify it.
                const bool betweenWords = at == text.size() || text[at] == QLatin1Char(' ');
                if (!betweenWords) {
                    // Finds the whole word around the break. With no space before it, lastIndexOf
                    // gives -1 and the start becomes 0; with no space after it, the word runs to
                    // the end of the text.
                    const qsizetype start = text.lastIndexOf(QLatin1Char(' '), at) + 1;
                    qsizetype end = text.indexOf(QLatin1Char(' '), at);
                    const QString word = text.mid(start, (end < 0 ? text.size() : end) - start);
                    // Measured with the label's own font. A word that would fit on a line of its
                    // own should have moved down whole.
                    EXPECT_GT(fm.horizontalAdvance(word), width)
                        << "\"" << word.toStdString() << "\" is broken though it fits: " << shown.toStdString();
                }
                while (at < text.size() && text[at] == QLatin1Char(' '))
                    ++at;
            }
            // The check inside the loop covers only lines that were drawn; this one catches text
            // missing after the last of them.
            EXPECT_EQ(at, text.size()) << "every line is drawn: " << shown.toStdString();
        }
    }
}

TEST_F(Views, ButtonStatesFallBackToNormal)
{
    Button button;
    const ImagePtr normal = solidImage({4, 4}, Qt::black);
    const ImagePtr selected = solidImage({4, 4}, Qt::red);
    button.setImage(normal);
    // The image above was set without a state and so belongs to the normal one; this one applies
    // only while the button is selected.
    button.setImage(selected, ControlStateFlag::selected);
    button.setTitle(QStringLiteral("Today"));
    button.setTag(7);
    EXPECT_EQ(button.currentImage(), normal);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("Today"));
    button.setSelected(true);
    EXPECT_EQ(button.currentImage(), selected);
    // Nothing was set for the two states together, so the image for selected is used and not the
    // normal one.
    button.setHighlighted(true);  // selected + highlighted: the selected image
    EXPECT_EQ(button.currentImage(), selected);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("Today"));
    EXPECT_EQ(button.tag(), 7);
    EXPECT_EQ(button.titleLabel()->text(), QStringLiteral("Today"));
    EXPECT_TRUE(button.subviews().isEmpty());  // its label and image are its own parts
    // Asking for one state gives only what was set for it. The fallback to normal belongs to the
    // current values.
    EXPECT_EQ(button.title(ControlStateFlag::selected), std::nullopt);

    button.setTitleColor(Color::systemGray(), ControlStateFlag::highlighted);
    // The button is still highlighted from above, so dropping the selection leaves exactly the
    // state the grey was set for.
    button.setSelected(false);
    EXPECT_EQ(button.currentTitleColor(), Color::systemGray());
    button.setHighlighted(false);
    // No colour was set for normal, so the tint takes its place.
    EXPECT_EQ(button.currentTitleColor(), button.tintColor());
}

// A button not on screen yet (a banner shown on demand) leaves its title unmeasured: the label
// keeps the size it had until the button lays it out, and then fits the title it has by then.
TEST_F(Views, AButtonOffScreenMeasuresItsTitleOnlyWhenLaidOut)
{
    Window window;
    window.setFrame(QRectF(0, 0, 300, 100));
    auto *button = new Button;
    window.addSubview(button);
    button->setFrame(QRectF(10, 10, 200, 40));
    const QSize untouched = button->titleLabel()->size();
    button->setTitle(QStringLiteral("Undo"));
    // Two titles in a row: neither is measured, which is the work saved while the button is off
    // screen.
    button->setTitle(QStringLiteral("Undo everything"));
    EXPECT_EQ(button->titleLabel()->size(), untouched);
    // Not hidden by its button, though not visible yet, because the window is not shown. The plain
    // isVisible check further down holds only once it is.
    EXPECT_TRUE(button->titleLabel()->isVisibleTo(button));

    window.setVisible(true);
    window.layoutIfNeeded();
    const QRectF title = button->titleLabel()->frame();
    EXPECT_GT(title.height(), 0);
    EXPECT_NEAR(title.width(), button->titleLabel()->intrinsicContentSize().width(), 1.0);
    EXPECT_NEAR(title.center().x(), button->bounds().center().x(), 1.0);
    EXPECT_TRUE(button->titleLabel()->isVisible());
    window.setVisible(false);
}

TEST_F(Views, ButtonClickRunsItsTargetsUnlessDisabled)
{
    Window window;
    window.setFrame(QRectF(0, 0, 200, 100));
    auto *button = new Button;
    window.addSubview(button);
    button->setFrame(QRectF(10, 10, 80, 30));
    window.setVisible(true);
    QStringList events;
    // Without an event given, the target is for a release inside the button, the same event sent
    // by hand below.
    button->addTarget([&] { events << "up"; });
    const int down = button->addTarget([&] { events << "down"; }, ControlEvent::touchDown);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    // The order follows the course of the click and not the order in which the targets were added.
    EXPECT_EQ(events, (QStringList{"down", "up"}));

    // The number from addTarget is the handle for removal. With this target gone, a single "up" is
    // what the send at the end can add.
    button->removeTarget(down);
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events.size(), 2);
    button->setEnabled(true);
    button->setHidden(true);
    button->sendActions(ControlEvent::touchUpInside);  // programmatic sends still run
    EXPECT_EQ(events.size(), 3);
    window.setVisible(false);
}

// A tap whose action closes what holds the button (a sheet's Close with animations off)
// goes no further into the button: by click and by key.
TEST_F(Views, AButtonItsOwnTapDestroysIsLeftAlone)
{
    Window window;
    window.setFrame(QRectF(0, 0, 200, 100));
    window.setVisible(true);
    // The button can take the key only if it has the focus, and for that its window has to be the
    // active one.
    QApplication::setActiveWindow(&window);
    for (const bool byKey : {false, true}) {
        auto *sheet = new View;
        window.addSubview(sheet);
        sheet->setFrame(QRectF(0, 0, 200, 100));
        auto *close = new Button;
        sheet->addSubview(close);
        close->setFrame(QRectF(10, 10, 80, 30));
        int primary = 0;
        // Deleting the sheet deletes the button inside it while the button is still handling the
        // tap. After its targets have run, the button must therefore not touch its own members.
        close->addTarget([sheet] { delete sheet; });
        close->addTarget([&primary] { ++primary; }, ControlEvent::primaryActionTriggered);
        // Turns null when the button is destroyed, so it can be asked afterwards, unlike the plain
        // pointer.
        QPointer<Button> watched(close);
        if (byKey) {
            close->setFocus();
            QTest::keyClick(close, Qt::Key_Space);
        } else {
            QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, 5));
        }
        EXPECT_FALSE(watched) << byKey;
        // The primary action comes after the target that deleted the button, so it must not be
        // sent any more.
        EXPECT_EQ(primary, 0) << byKey;
    }
    // The window is a local object, so it is taken off as the active window before it goes.
    QApplication::setActiveWindow(nullptr);
    window.setVisible(false);
}

TEST_F(Views, TemplateImagesTakeTheTintAndOriginalsDoNot)
{
    QImage shape(8, 8, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        // The painter has to end before the image is used. Only the left half is filled, so the
        // right half shows how transparent pixels are treated.
        QPainter p(&shape);
        p.fillRect(0, 0, 4, 8, Qt::black);
    }
    const ImagePtr original = Image::fromQImage(shape);
    // Gives another image with the mode changed; the original keeps its own, as the next two
    // checks show.
    const ImagePtr templ = original->withRenderingMode(Image::RenderingMode::alwaysTemplate);
    EXPECT_FALSE(original->isTemplate());
    EXPECT_TRUE(templ->isTemplate());
    // A template uses the shape's opacity and replaces its colour: the black half turns red, and
    // the clear half stays clear.
    const QImage tinted = templ->render({8, 8}, QColor(Qt::red));
    EXPECT_EQ(tinted.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(tinted.pixelColor(6, 1).alpha(), 0);
    EXPECT_EQ(original->render({8, 8}, QColor(Qt::red)).pixelColor(1, 1), QColor(Qt::black));

    EXPECT_EQ(Image::named(QStringLiteral("no-such-icon-anywhere")), nullptr);
    EXPECT_EQ(Image::named(QString()), nullptr);

    ImageView view(templ);
    EXPECT_EQ(view.intrinsicContentSize(), QSizeF(8, 8));
    // The scale is the smaller of 40/10 and 40/20, so 2. That gives 20 × 40, centred with (40 -
    // 20) / 2 = 10 on the left.
    EXPECT_EQ(ImageView::placement({10, 20}, QRectF(0, 0, 40, 40), ContentMode::scaleAspectFit), QRectF(10, 0, 20, 40));
    // Centring keeps the size: (40 - 10) / 2 = 15 across and (40 - 20) / 2 = 10 down.
    EXPECT_EQ(ImageView::placement({10, 20}, QRectF(0, 0, 40, 40), ContentMode::center), QRectF(15, 10, 10, 20));
}

TEST_F(Views, FontsGoThroughTheAliasTableAndScale)
{
    const Font medium = Font::named(QStringLiteral("AvenirNext-Medium"), 17);
    const Font demi = Font::named(QStringLiteral("AvenirNext-DemiBold"), 17);
    EXPECT_EQ(medium.pointSize(), 17);
    EXPECT_EQ(medium.qfont().pixelSize(), 17);
    EXPECT_EQ(medium.qfont().weight(), QFont::Medium);
    EXPECT_EQ(demi.qfont().weight(), QFont::DemiBold);
    // Two names of one family come out as the same Qt family with different weights; the weight is
    // not part of the family name.
    EXPECT_EQ(medium.qfont().family(), demi.qfont().family());
    EXPECT_TRUE(medium.smallCaps().qfont().capitalization() == QFont::SmallCaps);
    // withName answers an unknown font with no value, whereas named, at the end of this test,
    // stops the program.
    EXPECT_FALSE(Font::withName(QStringLiteral("Helvetica-Oblique"), 12).has_value());

    EXPECT_EQ(FontMetrics(TextStyle::body).scaledFont(medium).pointSize(), 17);
    // The provider serves the whole program, so it is set back at the end. For footnotes a size of
    // 15 becomes 15 × 1.2 = 18; body text keeps its size.
    FontMetrics::setScaleProvider([](TextStyle s) { return s == TextStyle::footnote ? 1.2 : 1.0; });
    EXPECT_DOUBLE_EQ(FontMetrics(TextStyle::footnote).scaledFont(medium.withSize(15)).pointSize(), 18);
    EXPECT_DOUBLE_EQ(FontMetrics(TextStyle::body).scaledValue(10), 10);
    FontMetrics::setScaleProvider(nullptr);

    EXPECT_DEATH(Font::named(QStringLiteral("Papyrus"), 12), "Font \"Papyrus\" is not available");
}

}  // namespace

namespace {

TEST_F(Views, MaskedCornersRoundOnlyTheChosenCorners)
{
    View v;
    v.setFrame(QRectF(0, 0, 40, 40));
    v.setBackgroundColor(Color(QColor(Qt::black)));
    v.setCornerRadius(16);
    v.setMaskedCorners(Corner::minXMinY | Corner::maxXMaxY);
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Only DrawChildren is passed, without the window background, so pixels the view does not
    // paint stay transparent and can be told from painted ones.
    v.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // With a radius of 16 the arc's centre is at (16, 16). The middle of this pixel is about 20.5
    // away from it and so lies outside the arc. The pixel at (38, 38) mirrors it.
    EXPECT_EQ(img.pixelColor(1, 1).alpha(), 0);      // rounded
    EXPECT_EQ(img.pixelColor(38, 38).alpha(), 0);    // rounded
    EXPECT_EQ(img.pixelColor(38, 1).alpha(), 255);   // square
    EXPECT_EQ(img.pixelColor(1, 38).alpha(), 255);   // square
}

// Clipping to rounded bounds keeps the soft edge the view paints: a round swatch or ring looks
// the same clipped as not, instead of stepped.
TEST_F(Views, ARoundedClipKeepsTheAntialiasedEdge)
{
    const auto shot = [](bool clips) {
        View v;
        v.setFrame(QRectF(0, 0, 41, 41));
        v.setBackgroundColor(Color(QColor(Qt::black)));
        // Half the side of 41, so the view is a full circle and its edge is almost everywhere
        // slanted, where stepping would show.
        v.setCornerRadius(20.5);
        v.setClipsToBounds(clips);
        QImage img(41, 41, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        v.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    };
    const QImage clipped = shot(true);
    // The whole images are compared, so a single edge pixel with another alpha is enough to fail.
    EXPECT_EQ(clipped, shot(false));
    EXPECT_EQ(clipped.pixelColor(0, 0).alpha(), 0) << "the corner is still cut";
}

// A rounded clip sized while hidden (a day's dot, laid out with its cell) shows cut to the size
// it has when it shows, not to one it had on the way.
TEST_F(Views, ARoundedClipSizedWhileHiddenShowsCutToItsSize)
{
    View root;
    root.setFrame(QRectF(0, 0, 60, 60));
    root.setBackgroundColor(Color(QColor(Qt::white)));
    auto *dot = new View;
    root.addSubview(dot);
    dot->setBackgroundColor(Color(QColor(Qt::black)));
    dot->setHidden(true);
    dot->setClipsToBounds(true);
    dot->setFrame(QRectF(0, 0, 20, 20));
    dot->setCornerRadius(10);
    // The second size is the one that counts. A cut left over from the first, 20 × 20 with radius
    // 10, would take away most of the circle.
    dot->setFrame(QRectF(0, 0, 40, 40));
    dot->setCornerRadius(20);
    dot->setHidden(false);
    QImage img(60, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    root.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white)) << "the corner is cut";
    // The circle has its centre at (20, 20) and a radius of 20. This pixel is about 26 away from
    // the centre, so the white root shows through.
    EXPECT_EQ(img.pixelColor(38, 38), QColor(Qt::white)) << "the far corner is cut";
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::black));
    // About 18.5 from the centre and so inside the circle, but far outside the earlier 20 × 20
    // size.
    EXPECT_EQ(img.pixelColor(38, 20), QColor(Qt::black)) << "the edge of the whole size is drawn";
}

}  // namespace

namespace {

// A header's count line appears after the first layout: the stack placed by rules grows to
// hold it instead of squeezing the title above it.
TEST_F(Views, AStackPlacedByRulesGrowsWhenItsContentDoes)
{
    View root;
    root.setFrame(QRectF(0, 0, 300, 120));
    root.show();
    auto *title = new Label;
    title->setText(QStringLiteral("Today"));
    // Has no text at the first layout, so the column is first sized without the count line.
    auto *count = new Label;
    auto *column = new StackView({title, count});
    column->setAxis(StackView::Axis::vertical);
    column->setSpacing(4);
    column->setTranslatesAutoresizingMaskIntoConstraints(false);
    root.addSubview(column);
    // Only the top and leading edges are ruled. With no rule for width or height, the column takes
    // its size from its content and is free to grow.
    LayoutConstraint::activate({column->topAnchor().constraint(root.topAnchor(), 16),
                                column->leadingAnchor().constraint(root.leadingAnchor(), 24)});
    root.layoutIfNeeded();
    const double before = column->frame().height();

    count->setText(QStringLiteral("1 task"));
    // No layout is asked for by hand: the new text has to reach the column, and then the rules
    // placing it, through posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    // A lower bound, because the spacing of 4 may come on top of the new line's height.
    EXPECT_GE(column->frame().height(), before + count->intrinsicContentSize().height());
    EXPECT_GE(title->height(), title->intrinsicContentSize().height() - 0.5) << "the title keeps its height";
}

TEST_F(Views, ConstraintsPlaceSubviewsAgainstSuperviewSiblingsAndSizes)
{
    View root;
    root.setFrame(QRectF(0, 0, 200, 100));
    auto *a = new View;
    auto *b = new View;
    auto *centred = new View;
    auto *label = new Label;
    label->setText(QStringLiteral("Tag"));
    // The cast gives the list a single element type; a Label pointer among View pointers would not
    // be deduced.
    for (View *v : {a, b, centred, static_cast<View *>(label)}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        root.addSubview(v);
    }
    LayoutConstraint::activate({
        a->topAnchor().constraint(root.topAnchor(), 10),
        a->leftAnchor().constraint(root.leftAnchor(), 16),
        a->rightAnchor().constraint(root.rightAnchor(), -16),
        a->heightAnchor().constraintEqualToConstant(20),
        b->topAnchor().constraint(a->bottomAnchor(), 8),  // below a sibling
        b->leftAnchor().constraint(a->leftAnchor()),
        b->widthAnchor().constraint(a->widthAnchor(), 0.5, 0),
        b->heightAnchor().constraintEqualToConstant(10),
        centred->centerXAnchor().constraint(root.centerXAnchor()),
        centred->centerYAnchor().constraint(root.centerYAnchor()),
        centred->widthAnchor().constraintEqualToConstant(40),
        centred->heightAnchor().constraintEqualToConstant(30),
        root.rightAnchor().constraint(label->rightAnchor(), 12),  // written from the superview's side
        label->bottomAnchor().constraint(root.bottomAnchor(), -4),
    });
    root.layoutIfNeeded();
    // Between the sides 200 - 16 - 16 = 168 remains; the right constant is negative because it
    // counts towards the left.
    EXPECT_EQ(a->frame(), QRectF(16, 10, 168, 20));
    // a ends at 10 + 20 = 30, and 8 below that is 38. The width is 168 × 0.5 + 0 = 84, so a has to
    // be solved before b.
    EXPECT_EQ(b->frame(), QRectF(16, 38, 84, 10));
    // (200 - 40) / 2 = 80 across and (100 - 30) / 2 = 35 down.
    EXPECT_EQ(centred->frame(), QRectF(80, 35, 40, 30));
    const QSizeF natural = label->intrinsicContentSize();
    // The rule reads "root's right = label's right + 12", hence 200 - 12 = 188. Written from this
    // side, the constant is positive.
    EXPECT_NEAR(label->frame().right(), 188, 1);
    // No rule gives the label a size, so it keeps the one its text asks for.
    EXPECT_NEAR(label->frame().width(), natural.width(), 1);
    EXPECT_NEAR(label->frame().bottom(), 96, 1);

    // Deactivating frees the view from the rule.
    const auto held = root.constraints();
    LayoutConstraint::deactivate({held[0]});
    EXPECT_EQ(root.constraints().size(), held.size() - 1);
}

}  // namespace

namespace {

TEST_F(Views, SvgArtRendersAtAnySizeAndTints)
{
    // The folder is a string literal defined by the build, joined to the file name when compiled.
    QFile file(QStringLiteral(QUILLORY_TEST_DATA "/kit-square.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ImagePtr icon = Image::fromSvgData(file.readAll(), true, QStringLiteral("square"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSizeF(24, 24));
    EXPECT_TRUE(icon->isTemplate());
    // Twice the art's size of 24, so pixel (10, 24) is point (5, 12) of the art, inside the shape,
    // and (40, 24) is (20, 12), outside it.
    const QImage big = icon->render({48, 48}, QColor(Qt::blue));
    EXPECT_EQ(big.pixelColor(10, 24), QColor(Qt::blue));
    EXPECT_EQ(big.pixelColor(40, 24).alpha(), 0);
    // The art itself is black. As an original it ignores the colour passed in.
    EXPECT_EQ(icon->withRenderingMode(Image::RenderingMode::alwaysOriginal)->render({48, 48}, QColor(Qt::blue)).pixelColor(10, 24),
              QColor(Qt::black));
    // Art that cannot be read gives null and does not stop the program, so callers have to check.
    EXPECT_EQ(Image::fromSvgData("<not svg", true), nullptr);
    EXPECT_EQ(Image::named(QStringLiteral("../strings/Localizable")), nullptr);
}

// A named picture's size is read from its art without drawing it: it is the size the art's
// renderer gives, for every compiled-in icon and picture.
TEST_F(Views, NamedArtHasTheSizeItsRendererGives)
{
    int seen = 0;
    for (const char *folder : {":/icons", ":/images"}) {
        // Looks at the folder itself and not at folders inside it, as the iterator is given no
        // flag to go deeper.
        QDirIterator files(QString::fromLatin1(folder), {QStringLiteral("*.svg")});
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QSvgRenderer renderer(file.readAll());
            // Only the last suffix is cut off, so a file name with further dots keeps them in the
            // picture's name.
            const ImagePtr image = Image::named(QFileInfo(path).completeBaseName());
            ASSERT_NE(image, nullptr) << path.toStdString();
            EXPECT_EQ(image->size(), QSizeF(renderer.defaultSize())) << path.toStdString();
            ++seen;
        }
    }
    // Without this the test would pass with nothing compared if the compiled-in art were missing.
    EXPECT_GT(seen, 10);
}

TEST_F(Views, OpeningUrlsGoesThroughTheOpener)
{
    QStringList opened;
    // Takes the place of the desktop's own opening of links and records what it is given.
    Application::shared().setURLOpener([&](const QUrl &u) {
        opened << u.toString();
        return true;
    });
    bool result = false;
    Application::shared().open(QUrl(QStringLiteral("mailto:help@example.org")), [&](bool ok) { result = ok; });
    // Checked straight after the call, so the completion has to run before open returns.
    EXPECT_TRUE(result);
    Application::shared().open(QUrl(), [&](bool ok) { result = ok; });
    // result was true from the first call, so false shows that the completion ran again. The list
    // still has one entry: an empty URL never gets to the opener.
    EXPECT_FALSE(result);
    EXPECT_EQ(opened, QStringList{QStringLiteral("mailto:help@example.org")});
}

}  // namespace

namespace {

TEST_F(Views, WindowRootFillsItAndTheTitleCanBeHidden)
{
    auto scene = std::make_shared<WindowScene>(SceneSession{});
    // Set on the scene before the window is made; a title given to the window later stays empty
    // all the same.
    scene->titlebar().titleVisibility = Titlebar::TitleVisibility::hidden;
    auto window = std::make_shared<Window>(scene);
    window->setWindowTitle(QStringLiteral("Quillory"));
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->setFrame(QRectF(0, 0, 300, 200));
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // The root's view is never given a frame here; the window's layout stretches it to the full
    // content, and does so again after the resize below.
    EXPECT_EQ(root->view()->frame(), QRectF(0, 0, 300, 200));
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(window->windowScene(), scene);
    ASSERT_EQ(scene->windows().size(), 1u);
    EXPECT_EQ(scene->windows().front(), window);
    EXPECT_TRUE(Window::isOnScreen(root->view()));

    window->setFrame(QRectF(0, 0, 500, 320));
    window->layoutIfNeeded();
    EXPECT_EQ(root->view()->frame(), QRectF(0, 0, 500, 320));
    window->setVisible(false);
    // The view itself was not hidden: being on screen also depends on the window it is in.
    EXPECT_FALSE(Window::isOnScreen(root->view()));
}

}  // namespace
