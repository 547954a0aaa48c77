// The focus ring: drawn where the keyboard is once the keyboard moved it there, in the kit's
// colour for light and dark, and gone after a press of the pointer.

#include "tests/platform/kit/presentation/KitNavSupport.h"
#include "tests/platform/kit/lists/ListTestSupport.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/views/FocusMark.h"
#include "platform/kit/views/Image.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

class FocusMarkTest : public kitnav::KitNavTest {
protected:
    void SetUp() override
    {
        KitNavTest::SetUp();
        root = make("root");
        show(root);
        QApplication::setActiveWindow(window.get());
    }
    void tab() { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab); }
    template <typename T>
    T *place(T *view, const QRectF &frame)
    {
        root->view()->addSubview(view);
        view->setFrame(frame);
        return view;
    }

    std::shared_ptr<kittest::RecordingViewController> root;
};

TEST_F(FocusMarkTest, TabRingsEveryKindOfControlAndThePointerTakesTheRingAway)
{
    auto *button = place(new kit::Button, QRectF(20, 20, 120, 40));
    button->setTitle(QStringLiteral("Save"));
    auto *imageButton = place(new kit::Button, QRectF(160, 20, 40, 40));
    imageButton->setImage(kit::Image::named(QStringLiteral("plus")));
    auto *toggle = place(new kit::Switch, QRectF(220, 20, 51, 31));
    auto *field = place(new kit::TextField, QRectF(20, 80, 300, 36));
    auto *text = place(new kit::TextView, QRectF(20, 130, 300, 80));
    auto model = kitlists::makeModel({kitlists::rows(QStringLiteral("row"), 3)});
    auto *table = new kit::TableView(kit::TableView::Style::plain);
    table->registerClass<kitlists::TextCell>(QStringLiteral("TextCell"));
    table->setDataSource(model);
    table->setDelegate(model);
    place(table, QRectF(20, 230, 320, 200));
    table->reloadData();
    root->view()->layoutIfNeeded();
    EXPECT_EQ(kit::FocusMark::markedView(), nullptr);

    for (kit::View *expected : std::initializer_list<kit::View *>{button, imageButton, toggle, field, text, table}) {
        tab();
        SCOPED_TRACE(expected->metaObject()->className());
        if (expected != toggle) {
            EXPECT_EQ(kit::FocusMark::markedView(), expected);
            continue;
        }
        // A switch sized to its track is ringed from the view holding it, round the outside.
        EXPECT_EQ(QApplication::focusWidget(), toggle);
        EXPECT_EQ(kit::FocusMark::markedView(), root->view());
        const QRectF ring = kit::FocusMark::markedRect();
        EXPECT_TRUE(ring.contains(toggle->frame())) << "the ring lies outside the track";
        EXPECT_LE(ring.width(), toggle->frame().width() + 8);
    }
    // In a list the ring goes to the row the arrows reach.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(kit::FocusMark::markedView(), table->cellForRow({0, 1}));

    // A press of the pointer takes it away, and a click into a field gives none.
    QTest::mouseClick(root->view(), Qt::LeftButton, {}, QPoint(600, 600));
    EXPECT_EQ(kit::FocusMark::markedView(), nullptr);
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field->lineEdit());
    EXPECT_EQ(kit::FocusMark::markedView(), nullptr);
    // Typing in it brings no ring either; Tab on from it does.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("ab"));
    EXPECT_EQ(kit::FocusMark::markedView(), nullptr);
    tab();
    EXPECT_EQ(kit::FocusMark::markedView(), text);
}

TEST_F(FocusMarkTest, TheRingIsDrawnInTheFocusColourOfTheWindowsAppearance)
{
    auto *button = place(new kit::Button, QRectF(40, 40, 160, 44));
    button->setTitle(QStringLiteral("Save"));
    tab();
    ASSERT_EQ(kit::FocusMark::markedView(), button);
    const auto ringColor = kit::Color::named(kit::FocusMark::colorName);
    ASSERT_TRUE(ringColor.has_value());
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        SCOPED_TRACE(int(style));
        window->setOverrideUserInterfaceStyle(style);
        const QImage shot = window->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        // The middle of the ring's left side.
        const QColor onRing = shot.pixelColor(QPoint(int(41 * scale), int(62 * scale)));
        const QColor expected = ringColor->resolved(style);
        EXPECT_NEAR(onRing.red(), expected.red(), 24);
        EXPECT_NEAR(onRing.green(), expected.green(), 24);
        EXPECT_NEAR(onRing.blue(), expected.blue(), 24);
    }
    EXPECT_NE(ringColor->resolved(kit::UserInterfaceStyle::light), ringColor->resolved(kit::UserInterfaceStyle::dark));
}

// A date and time field is one stop, as Qt's own is: Tab and Shift+Tab leave it from any of its
// parts, Left and Right go from part to part, and Up and Down change the part they are in.
TEST_F(FocusMarkTest, TabLeavesADateFieldWhoseArrowsMoveAndChangeItsParts)
{
    auto *before = place(new kit::Button, QRectF(20, 20, 120, 40));
    before->setTitle(QStringLiteral("Before"));
    auto *picker = place(new kit::DatePicker, QRectF(20, 80, 300, 40));
    picker->setDatePickerMode(kit::DatePicker::Mode::time);
    auto *after = place(new kit::Button, QRectF(20, 140, 120, 40));
    after->setTitle(QStringLiteral("After"));
    root->view()->layoutIfNeeded();
    QDateTimeEdit *editor = picker->editor();
    editor->setTime(QTime(9, 30));
    const auto inField = [&] { return QApplication::focusWidget() == editor || editor->isAncestorOf(QApplication::focusWidget()); };

    tab();
    ASSERT_EQ(QApplication::focusWidget(), before);
    tab();
    ASSERT_TRUE(inField());
    EXPECT_EQ(editor->currentSection(), QDateTimeEdit::HourSection);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab stayed in the field";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(inField());

    // Right to the minutes, Up changes them; Tab leaves from the minutes too.
    editor->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(editor->currentSection(), QDateTimeEdit::MinuteSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(editor->time(), QTime(9, 31));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(editor->currentSection(), QDateTimeEdit::HourSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(editor->time(), QTime(8, 31));
    editor->setCurrentSection(QDateTimeEdit::MinuteSection);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab stayed in the minutes";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(inField());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab stayed in the field";
}

}  // namespace
