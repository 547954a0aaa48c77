// become/resign/isFirstResponder act on Qt's keyboard focus: a sheet's field made first
// responder before the sheet is placed has the keyboard once it shows, the overlay leaves it
// there, a press on a button keeps it, and closing a sheet gives it back.

#include "tests/platform/kit/presentation/KitNavSupport.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using kit::ModalPresentationStyle;

namespace {

// Passed to FieldSheet's constructor and read in viewWillAppear. With nothing, the sheet appears
// without asking for the keyboard, so a test can ask for it later on its own terms.
enum class Takes { field, textView, nothing };

// A sheet with a field, a text view and a button; viewWillAppear makes one first responder,
// as the editor and its pickers do.
class FieldSheet : public kit::ViewController {
public:
    explicit FieldSheet(Takes takes) : takes_(takes) { setModalPresentationStyle(ModalPresentationStyle::formSheet); }

    // These pointers stay null until viewDidLoad has run, so a test may use them only once the
    // sheet has been presented.
    kit::TextField *field = nullptr;
    kit::TextView *text = nullptr;
    kit::Button *button = nullptr;
    // Counts the button's action, so a test can tell that a press which left the focus alone still
    // fired.
    int presses = 0;

protected:
    void viewDidLoad() override
    {
        field = new kit::TextField;
        text = new kit::TextView;
        button = new kit::Button;
        button->setTitle(QStringLiteral("Save"));
        button->addTarget([this] { ++presses; });
        view()->addSubview(field);
        view()->addSubview(text);
        view()->addSubview(button);
        field->setFrame(QRectF(20, 20, 300, 36));
        text->setFrame(QRectF(20, 70, 300, 80));
        button->setFrame(QRectF(20, 170, 120, 40));
    }
    void viewWillAppear(bool animated) override
    {
        kit::ViewController::viewWillAppear(animated);
        // The request is made here, before the sheet shows, because this is the early moment the
        // tests are about. viewDidLoad must have run first, as the pointers are null until then.
        if (takes_ == Takes::field)
            field->becomeFirstResponder();
        else if (takes_ == Takes::textView)
            text->becomeFirstResponder();
    }

private:
    Takes takes_;
};

class FirstResponder : public kitnav::KitNavTest {
protected:
    void SetUp() override
    {
        KitNavTest::SetUp();
        root = make("root");
        show(root);
        // Qt gives the keyboard to a widget of the active window, and focusWidget() is null when
        // no widget has it. Activation is asserted here so that a failure shows up as a window
        // problem and not as a puzzling focus mismatch in a test.
        QApplication::setActiveWindow(window.get());
        ASSERT_EQ(QApplication::activeWindow(), window.get());
    }
    // Presents a new sheet over the given controller, or over root when none is passed. The clock
    // then moves on one second, so an animated presentation has had its time before the caller
    // looks at the focus.
    std::shared_ptr<FieldSheet> present(Takes takes, bool animated, const kit::ViewControllerPtr &over = nullptr)
    {
        auto sheet = std::make_shared<FieldSheet>(takes);
        (over ? over : root)->present(sheet, animated);
        clock->advance(1);
        return sheet;
    }

    std::shared_ptr<kittest::RecordingViewController> root;
};

TEST_F(FirstResponder, WhatASheetFocusesBeforeItShowsHasTheKeyboardOnceItDoes)
{
    struct Case {
        Takes takes;
        bool animated;
    };
    for (const Case c : {Case{Takes::field, true}, Case{Takes::field, false}, Case{Takes::textView, true},
                         Case{Takes::textView, false}}) {
        SCOPED_TRACE(testing::Message() << "text view " << (c.takes == Takes::textView) << " animated " << c.animated);
        auto sheet = present(c.takes, c.animated);
        // Qt's focus sits on the inner QLineEdit or QTextEdit and not on the kit view around it,
        // so that is the widget to compare with. The casts give both branches one pointer type,
        // which the conditional needs.
        QWidget *expected = c.takes == Takes::field ? static_cast<QWidget *>(sheet->field->lineEdit())
                                                    : static_cast<QWidget *>(sheet->text->textEdit());
        // This has to be an ASSERT, since the typing below goes to whatever focusWidget() returns,
        // which could be null.
        ASSERT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(c.takes == Takes::field ? sheet->field->isFirstResponder() : sheet->text->isFirstResponder(), true);

        // Typed at once, without a click.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Milk"));
        EXPECT_EQ(c.takes == Takes::field ? sheet->field->text() : sheet->text->text(), QStringLiteral("Milk"));
        // Root must be free again before the next round presents another sheet on it.
        root->dismiss(false);
    }
}

TEST_F(FirstResponder, IsFirstResponderIsTheRealFocusNotARequest)
{
    auto *field = new kit::TextField;
    auto *other = new kit::TextField;
    // Outside a window the request is accepted and editing counts as begun, yet isFirstResponder
    // stays false because Qt has given the focus to nobody.
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(field->isFirstResponder()) << "not in a window yet";
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_TRUE(other->resignFirstResponder());  // the request goes with the resignation

    // The withdrawn request is put to the proof here: other goes into the window too, but field,
    // whose request still stands, is the one that ends up with the keyboard.
    root->view()->addSubview(other);
    root->view()->addSubview(field);
    field->setFrame(QRectF(10, 10, 200, 30));
    EXPECT_EQ(QApplication::focusWidget(), field->lineEdit());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_FALSE(other->isFirstResponder());

    // The focus moves elsewhere: the field no longer says it has it, and its edit has ended.
    other->lineEdit()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_TRUE(other->resignFirstResponder());
    // Resigning leaves the window with no focus widget at all; the keyboard does not fall back to
    // field, which had it earlier.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(FirstResponder, APressOnAButtonInASheetLeavesTheKeyboardInTheField)
{
    auto sheet = present(Takes::field, true);
    QWidget *edit = sheet->field->lineEdit();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // Press and release are sent apart so that the focus can be checked while the button is still
    // held down. The point is in the button's own coordinates.
    QTest::mousePress(sheet->button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(sheet->field->isEditing());
    QTest::mouseRelease(sheet->button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(sheet->presses, 1);
    // Nor does a click on the sheet's empty part.
    QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(350, 250));
    // The point (350, 250) lies clear of the three subviews: field and text view end at x = 320,
    // and the button ends at y = 210.
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(FirstResponder, ClosingASheetThatTookTheKeyboardGivesItBackToWhereItWas)
{
    // The second round covers a picker that asks for nothing. Presenting it still takes the
    // keyboard from the editor's field, so there is something to give back in both rounds.
    for (const Takes picker : {Takes::textView, Takes::nothing}) {
        SCOPED_TRACE(picker == Takes::nothing ? "picker takes nothing" : "picker focuses its text");
        auto editor = present(Takes::field, true);
        ASSERT_EQ(QApplication::focusWidget(), editor->field->lineEdit());
        // The picker goes over the editor, not over root, so two sheets are stacked and closing
        // the upper one must return the keyboard to the lower.
        auto sheet = present(picker, true, editor);
        ASSERT_NE(QApplication::focusWidget(), editor->field->lineEdit());
        EXPECT_FALSE(editor->field->isFirstResponder());

        // Escape is sent to the widget with the focus, as a real key press would be, and it closes
        // the picker while the editor stays up.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        clock->advance(1);
        ASSERT_EQ(editor->presentedViewController(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), editor->field->lineEdit());
        EXPECT_TRUE(editor->field->isFirstResponder());
        EXPECT_TRUE(editor->field->isEditing());
        // Takes down the editor as well, so the next round starts from a bare root.
        root->dismiss(false);
    }
}

TEST_F(FirstResponder, AnotherWindowTakingTheKeyboardDoesNotEndTheEdit)
{
    // Counts begin and end calls, so an edit that was ended and begun again on the way back would
    // show as two begins.
    struct Edits : kit::TextViewDelegate {
        void textViewDidBeginEditing(kit::TextView &) override { ++begun; }
        void textViewDidEndEditing(kit::TextView &) override { ++ended; }
        int begun = 0;
        int ended = 0;
    };
    auto edits = std::make_shared<Edits>();
    // The sheet is presented without a focus request so that the delegate is in place before
    // editing starts; otherwise the first begin would go uncounted.
    auto sheet = present(Takes::nothing, true);
    sheet->text->setDelegate(edits);
    sheet->text->becomeFirstResponder();
    ASSERT_EQ(QApplication::focusWidget(), sheet->text->textEdit());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_NE(QApplication::focusWidget(), sheet->text->textEdit());
    // The answer follows the focus within the field's own window, so it stays true while another
    // window is active. Moving the focus to another widget of the same window, by contrast, does
    // end the edit.
    EXPECT_TRUE(sheet->text->isFirstResponder()) << "still its window's focus";
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(QApplication::focusWidget(), sheet->text->textEdit());
    EXPECT_EQ(edits->begun, 1);
    EXPECT_EQ(edits->ended, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("on"));
    EXPECT_EQ(sheet->text->text(), QStringLiteral("on"));
}

}  // namespace
