/*
 * Drives the kit's controls as a user and as a program would, and checks what they hold and what
 * they report. Keys and clicks go through QTest to the controls or the Qt widgets inside them,
 * while setters stand for changes made from code. Delegates that keep a log, and counters hooked
 * up with addTarget, record the calls so that their order and arguments can be compared. The
 * thread running through the tests is that a user's change is reported and a change from code is
 * not. Tests that depend on the keyboard focus show their widgets first.
 */
#include "platform/dispatch/VirtualClock.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/views/AccessibleView.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/controls/DatePickerCalendar.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/LinkDetector.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/kit/controls/SearchBar.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <utility>

using namespace kit;

namespace {

// ---------------------------------------------------------------- text field

class FieldDelegate : public TextFieldDelegate {
public:
    // Calls are logged in the order they arrive. An edit reads as location+length and the new
    // text, so "change 4+1 ''" is the removal of one unit at position 4.
    QStringList log;
    // The answer to each proposed edit; a test flips it between keystrokes to have the next one
    // refused.
    bool allow = true;
    bool allowReturn = true;
    void textFieldDidBeginEditing(TextField &) override { log << QStringLiteral("begin"); }
    void textFieldDidEndEditing(TextField &) override { log << QStringLiteral("end"); }
    bool textFieldShouldReturn(TextField &) override
    {
        log << QStringLiteral("return");
        return allowReturn;
    }
    bool shouldChangeCharactersIn(TextField &, TextRange range, const QString &replacement) override
    {
        // Logged before the answer is given, so a refused edit shows up in the log too.
        log << QStringLiteral("change %1+%2 '%3'").arg(range.location).arg(range.length).arg(replacement);
        return allow;
    }
};

// Each edit is put to the delegate before it is made. A refusal has to leave both the text and the
// editingChanged count as they were, yet the question itself is still logged.
TEST(TextFieldControl, TheDelegateSeesEachUserEditAndCanRefuseIt)
{
    TextField field;
    auto d = std::make_shared<FieldDelegate>();
    field.setDelegate(d);
    int changed = 0;
    field.addTarget([&] { ++changed; }, ControlEvent::editingChanged);

    field.setText(QStringLiteral("milk"));  // from code: no delegate, no event
    EXPECT_TRUE(d->log.isEmpty());
    EXPECT_EQ(changed, 0);

    // Puts the cursor behind the four letters, so the typed letter is asked about as 4+0.
    field.setCursorPosition(4);
    QTest::keyClicks(field.lineEdit(), QStringLiteral("s"));
    EXPECT_EQ(field.text(), QStringLiteral("milks"));
    EXPECT_EQ(changed, 1);
    d->allow = false;
    QTest::keyClicks(field.lineEdit(), QStringLiteral("x"));
    // With the cursor at 5, Backspace would take the unit at 4, so the delegate is asked about the
    // range 4+1 with an empty replacement.
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("milks"));
    EXPECT_EQ(changed, 1);
    d->allow = true;
    field.setCursorPosition(0);
    EXPECT_TRUE(field.typeText(QStringLiteral("\U0001F95B ")));  // a glass of milk: two UTF-16 units
    EXPECT_EQ(d->log, (QStringList{QStringLiteral("change 4+0 's'"), QStringLiteral("change 5+0 'x'"), QStringLiteral("change 4+1 ''"),
                                   QStringLiteral("change 0+0 '\U0001F95B '")}));
    EXPECT_EQ(field.text(), QStringLiteral("\U0001F95B milks"));
    d->log.clear();
    // The selection is 8 units long: two for the emoji, one for the space and five for "milks".
    // Typing over it is therefore asked about as 0+8.
    field.selectAll();
    d->allow = false;
    // The return value tells the caller whether the edit was let through.
    EXPECT_FALSE(field.typeText(QStringLiteral("z")));
    EXPECT_EQ(d->log, QStringList{QStringLiteral("change 0+8 'z'")});
}

TEST(TextFieldControl, EditingBeginsEndsAndReturns)
{
    TextField field;
    auto d = std::make_shared<FieldDelegate>();
    field.setDelegate(d);
    QStringList events;
    field.addTarget([&] { events << QStringLiteral("didBegin"); }, ControlEvent::editingDidBegin);
    field.addTarget([&] { events << QStringLiteral("didEnd"); }, ControlEvent::editingDidEnd);
    // Comes from Return, and just when the delegate allows it: the log below has two returns, the
    // events one exit.
    field.addTarget([&] { events << QStringLiteral("exit"); }, ControlEvent::editingDidEndOnExit);
    field.show();  // the keyboard focus needs a shown field
    EXPECT_TRUE(field.becomeFirstResponder());
    EXPECT_TRUE(field.isFirstResponder());
    field.typeReturn();
    // The second Return is still asked about, but must not raise the exit event. Neither Return
    // ends the editing; that comes with resignFirstResponder().
    d->allowReturn = false;
    field.typeReturn();
    EXPECT_TRUE(field.resignFirstResponder());
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_EQ(d->log, (QStringList{QStringLiteral("begin"), QStringLiteral("return"), QStringLiteral("return"), QStringLiteral("end")}));
    EXPECT_EQ(events, (QStringList{QStringLiteral("didBegin"), QStringLiteral("exit"), QStringLiteral("didEnd")}));
    field.setEnabled(false);
    EXPECT_FALSE(field.becomeFirstResponder());
}

// ---------------------------------------------------------------- text view and links

struct LinkCase {
    // Read as UTF-8 by the test.
    const char *text;
    const char *url;  // nullptr: no link
};

class LinkDetection : public ::testing::TestWithParam<LinkCase> {};

// A row with a url expects exactly one link, compared as QUrl writes it; a row without one expects
// an empty result.
TEST_P(LinkDetection, OnlyWebAndMailLinks)
{
    const auto links = LinkDetector::detect(QString::fromUtf8(GetParam().text));
    if (!GetParam().url) {
        EXPECT_TRUE(links.empty()) << GetParam().text;
        return;
    }
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(links.size(), 1u) << GetParam().text;
    EXPECT_EQ(links[0].url.toString(), QString::fromUtf8(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(Table, LinkDetection,
                         ::testing::Values(LinkCase{"read https://example.com/a?b=1.", "https://example.com/a?b=1"},
                                           LinkCase{"(http://example.org)", "http://example.org"},
                                           LinkCase{"www.example.com/path", "https://www.example.com/path"},
                                           LinkCase{"write to me@example.com!", "mailto:me@example.com"},
                                           LinkCase{"mailto:team@example.com", "mailto:team@example.com"},
                                           LinkCase{"javascript:alert(1)", nullptr}, LinkCase{"file:///etc/passwd", nullptr},
                                           LinkCase{"ftp://example.com/file", nullptr}, LinkCase{"tel:+123456", nullptr},
                                           LinkCase{"smb://server/share", nullptr}, LinkCase{"https://", nullptr},
                                           LinkCase{"no links here", nullptr},
                                           // Upper case, as the pattern ignores case.
                                           LinkCase{"WWW.EXAMPLE.COM", "https://www.example.com"},
                                           LinkCase{"HTTPS://EXAMPLE.COM", "https://example.com"},
                                           LinkCase{"MAILTO:TEAM@EXAMPLE.COM", "mailto:TEAM@EXAMPLE.COM"}));

class ViewDelegate : public TextViewDelegate {
public:
    // Holds the question before an edit and the text after it, so an edit let through leaves two
    // entries and a refused one a single entry.
    QStringList log;
    bool shouldChangeTextIn(TextView &, TextRange range, const QString &replacement) override
    {
        log << QStringLiteral("change %1+%2 '%3'").arg(range.location).arg(range.length).arg(replacement);
        // Refuses a replacement that is exactly one newline, which is what the Return key
        // proposes.
        return replacement != QStringLiteral("\n");
    }
    void textViewDidChange(TextView &tv) override { log << QStringLiteral("did '%1'").arg(tv.text()); }
};

TEST(TextViewControl, PlainTextIsNeverMarkupAndLinksOpenOnlyOnAClick)
{
    QList<QUrl> opened;
    // The opener belongs to the shared Application. This one records the address instead of
    // opening it, and returns true to say it was handled.
    Application::shared().setURLOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TextView view;
    view.setEditable(false);
    view.setDetectsLinks(true);
    const QString text = QStringLiteral("<img src=x onerror=alert(1)> see https://example.com and file:///etc/passwd <b>bold</b>");
    view.setText(text);
    // Equal to the input with its tags, which shows they were kept as characters and not read as
    // HTML.
    EXPECT_EQ(view.textEdit()->toPlainText(), text);
    // The web address counts; the file address in the same text must not.
    ASSERT_EQ(view.links().size(), 1u);
    EXPECT_TRUE(opened.isEmpty());  // detection opens nothing

    // Offsets in the string serve as positions in the view, because the view holds the same plain
    // text.
    const int onLink = int(text.indexOf(QLatin1String("example.com")));
    const int onFile = int(text.indexOf(QLatin1String("passwd")));
    EXPECT_FALSE(view.clickCharacter(onFile));
    EXPECT_TRUE(view.clickCharacter(onLink));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com"))});

    // Editable text has no links.
    view.setEditable(true);
    EXPECT_TRUE(view.links().empty());
    EXPECT_FALSE(view.clickCharacter(onLink));
    EXPECT_EQ(opened.size(), 1);
    // The opener writes to a list local to this test, so it has to be removed before the list is
    // gone; otherwise a later test's click would write to a destroyed object.
    Application::shared().setURLOpener(nullptr);
}

// A height once measured is answered again without laying out, but only while the text, the
// font and the width are the ones it was measured for; typed text counts as a change too.
TEST(TextViewControl, MeasuredHeightFollowsTextFontWidthAndTyping)
{
    TextView view;
    view.setFont(Font::systemFont(17));
    view.setText(QStringLiteral("one line"));
    const int oneLine = view.heightForWidth(300);
    EXPECT_GT(oneLine, 0);
    // The same question with nothing changed, which must give the same height.
    EXPECT_EQ(view.heightForWidth(300), oneLine);

    const QString longText = QStringLiteral("a much longer note that has to wrap over several lines at this width");
    view.setText(longText);
    const int wrapped = view.heightForWidth(300);
    EXPECT_GT(wrapped, oneLine);
    EXPECT_GT(view.heightForWidth(80), wrapped);   // narrower: more lines
    // Going back to the earlier width must not return the height measured for 80.
    EXPECT_EQ(view.heightForWidth(300), wrapped);  // and back

    // Text and width stay the same here, so a height remembered without regard to the font would
    // be wrong.
    view.setFont(Font::systemFont(34));
    EXPECT_GT(view.heightForWidth(300), wrapped);

    view.setFont(Font::systemFont(17));
    view.setText(QStringLiteral("one line"));
    // All three are back at their first values, so the height must be too, whatever was measured
    // in between.
    EXPECT_EQ(view.heightForWidth(300), oneLine);
    // An empty range behind the eight characters of "one line", so the typing goes on at the end.
    view.setSelectedRange({8, 0});
    // This view has no delegate to refuse the newline, so Return adds one. The text now changes
    // through the inner editor and not through setText(), and the remembered height has to be
    // dropped all the same.
    QTest::keyClick(view.textEdit(), Qt::Key_Return);
    QTest::keyClicks(view.textEdit(), QStringLiteral("two"));
    ASSERT_EQ(view.text(), QStringLiteral("one line\ntwo"));
    EXPECT_GT(view.heightForWidth(300), oneLine);
}

TEST(TextViewControl, EditsAskTheDelegateAndReturnIsANewLine)
{
    TextView view;
    auto d = std::make_shared<ViewDelegate>();
    view.setDelegate(d);
    view.setText(QStringLiteral("note"));
    EXPECT_TRUE(d->log.isEmpty());
    // Position 4 is the end of "note", so the typed letter makes "notes".
    view.setSelectedRange({4, 0});
    QTest::keyClicks(view.textEdit(), QStringLiteral("s"));
    // ViewDelegate refuses this newline: the log gets the question at 5+0 but no "did" entry, and
    // the text stays "notes".
    QTest::keyClick(view.textEdit(), Qt::Key_Return);
    EXPECT_EQ(view.text(), QStringLiteral("notes"));
    // Covers "note" and leaves the "s", so replacing it with "N" gives "Ns".
    view.setSelectedRange({0, 4});
    EXPECT_TRUE(view.typeText(QStringLiteral("N")));
    EXPECT_EQ(view.text(), QStringLiteral("Ns"));
    EXPECT_EQ(d->log, (QStringList{QStringLiteral("change 4+0 's'"), QStringLiteral("did 'notes'"), QStringLiteral("change 5+0 '\n'"),
                                   QStringLiteral("change 0+4 'N'"), QStringLiteral("did 'Ns'")}));
}

// ---------------------------------------------------------------- search bar

class BarDelegate : public SearchBarDelegate {
public:
    // One list for focus, text and button calls, so their order against each other can be checked.
    QStringList log;
    void searchBarTextDidBeginEditing(SearchBar &) override { log << QStringLiteral("begin"); }
    void searchBarTextDidEndEditing(SearchBar &) override { log << QStringLiteral("end"); }
    void textDidChange(SearchBar &, const QString &text) override { log << QStringLiteral("text '%1'").arg(text); }
    void searchBarSearchButtonClicked(SearchBar &) override { log << QStringLiteral("search"); }
    void searchBarCancelButtonClicked(SearchBar &) override { log << QStringLiteral("cancel"); }
};

// A button's title and image show once it has them, whichever came first, the image before
// the title; a title taken away leaves the image alone, and the button says its title.
TEST(ButtonControl, TitleAndImageShowOnceGivenInEitherOrder)
{
    QImage square(16, 16, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    // Each order gets a button of its own, and both have to end in the same layout.
    for (const bool imageFirst : {true, false}) {
        SCOPED_TRACE(imageFirst);
        Button button;
        button.resize(200, 40);
        button.show();
        // The width with neither title nor image; the checks below measure what each of them adds.
        const int empty = button.sizeHint().width();
        if (imageFirst)
            button.setImage(Image::fromQImage(square));
        else
            button.setTitle(QStringLiteral("Share"));
        if (imageFirst)
            button.setTitle(QStringLiteral("Share"));
        else
            button.setImage(Image::fromQImage(square));
        // Lets posted events run before the layout is brought up to date, since visibility and
        // positions are read next.
        QCoreApplication::processEvents();
        button.layoutIfNeeded();
        ASSERT_TRUE(button.titleLabel()->isVisible());
        ASSERT_TRUE(button.imageView()->isVisible());
        EXPECT_EQ(button.titleLabel()->text(), QStringLiteral("Share"));
        // QRect::right() is the last column inside the image, so the title may start there at the
        // earliest.
        EXPECT_GE(button.titleLabel()->x(), button.imageView()->geometry().right());
        // The image accounts for 16 of the added width; being wider than that shows that the title
        // has room as well.
        EXPECT_GT(button.sizeHint().width(), empty + 16);
        EXPECT_EQ(AccessibleView::name(&button), QStringLiteral("Share"));

        button.setTitle(std::nullopt);
        QCoreApplication::processEvents();
        button.layoutIfNeeded();
        EXPECT_FALSE(button.titleLabel()->isVisible());
        EXPECT_TRUE(button.imageView()->isVisible());
        // Exactly the image's 16 remain, so neither the title's width nor a gap beside it may be
        // left over.
        EXPECT_EQ(button.sizeHint().width(), empty + 16);
    }
}

TEST(SearchBarControl, ReportsBeginChangeSearchAndCancel)
{
    SearchBar bar;
    bar.resize(320, 56);
    bar.show();
    auto d = std::make_shared<BarDelegate>();
    bar.setDelegate(d);
    // isHidden() asks about the button's own state and does not depend on whether the windows
    // around it are on screen.
    EXPECT_TRUE(bar.cancelButton()->isHidden());
    bar.setShowsCancelButton(true);
    EXPECT_FALSE(bar.cancelButton()->isHidden());

    bar.becomeFirstResponder();
    // Each key is reported by itself with the whole text so far: first "m", then "mi".
    QTest::keyClicks(bar.searchTextField()->lineEdit(), QStringLiteral("mi"));
    QTest::keyClick(bar.searchTextField()->lineEdit(), Qt::Key_Return);
    bar.setText(QString());  // from code: not reported
    // The log below wants "cancel" before "end", so pressing the button must not end the editing
    // first.
    QTest::mouseClick(bar.cancelButton(), Qt::LeftButton);
    bar.resignFirstResponder();
    EXPECT_EQ(d->log, (QStringList{QStringLiteral("begin"), QStringLiteral("text 'm'"), QStringLiteral("text 'mi'"), QStringLiteral("search"),
                                   QStringLiteral("cancel"), QStringLiteral("end")}));
    // Whatever the second argument asks for, the button has to count as hidden as soon as the call
    // returns.
    bar.setShowsCancelButton(false, true);
    EXPECT_TRUE(bar.cancelButton()->isHidden());
}

// Escape in the field is Cancel while the cancel button shows; the keyboard then goes to the
// nearest control around the bar instead of to nothing. Without the button Escape passes on.
// A shown bar with a delegate, inside a holder that can take the keyboard itself.
struct HeldBar {
    // Declared first, since the bar is created as its child and is deleted by it; nobody else may
    // delete the bar. The tests unpack these members by position, so their order must stay as it
    // is.
    QWidget holder;
    SearchBar *bar = new SearchBar(&holder);
    std::shared_ptr<BarDelegate> d = std::make_shared<BarDelegate>();
    HeldBar()
    {
        // Without a focus policy that accepts the keyboard there would be nothing around the bar
        // for Cancel to hand it to.
        holder.setFocusPolicy(Qt::StrongFocus);
        bar->resize(320, 56);
        holder.show();
        // Qt gives a widget the keyboard focus while its window is the active one, so this comes
        // before a test asks for it.
        QApplication::setActiveWindow(&holder);
        bar->setDelegate(d);
    }
};

TEST(SearchBarControl, EscapeIsCancelWhileTheCancelButtonShows)
{
    HeldBar held;
    auto &[holder, bar, d] = held;
    bar->becomeFirstResponder();
    // The cancel button is still hidden here, so this Escape must not be reported as Cancel.
    QTest::keyClick(bar->searchTextField()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(d->log.contains(QStringLiteral("cancel")));
    bar->setShowsCancelButton(true);
    QTest::keyClick(bar->searchTextField()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(d->log.count(QStringLiteral("cancel")), 1);
    // The holder names itself as the focused widget, so the keyboard went to it and was not simply
    // dropped.
    EXPECT_EQ(holder.focusWidget(), &holder);
}

// The keyboard handed back to an empty field (a sheet closed over it, the window activated)
// begins no search; the user's click, Tab or first key does, as code asking does.
TEST(SearchBarControl, TheKeyboardHandedBackToAnEmptyFieldBeginsNothingUntilTheUserActs)
{
    HeldBar held;
    auto &[holder, bar, d] = held;
    QLineEdit *field = bar->searchTextField()->lineEdit();
    // Returns the log and empties it, so each check sees what came since the one before. It goes
    // through held because C++17 does not let a lambda capture the unpacked names.
    const auto takeLog = [&held] { return std::exchange(held.d->log, {}); };

    // Three reasons Qt gives when focus comes back without the user choosing this field.
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        SCOPED_TRACE(int(reason));
        field->setFocus(reason);
        ASSERT_TRUE(field->hasFocus());
        // Leaving must log nothing as well: editing never began, so there is nothing to end.
        holder.setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(takeLog(), QStringList{}) << "neither a beginning nor an end";
    }
    // Handed back, then typed into: the beginning comes before the text.
    field->setFocus(Qt::OtherFocusReason);
    // The first key has to start the editing before its letter is reported, or a delegate would
    // get text for a search that has not begun.
    QTest::keyClicks(field, QStringLiteral("a"));
    EXPECT_EQ(takeLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("text 'a'")}));
    // With text in it (what was found still shows) the field begins at once.
    holder.setFocus(Qt::OtherFocusReason);
    // The field still holds "a". The "end" comes from the move to the holder one line earlier, the
    // "begin" from this return.
    field->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(takeLog(), (QStringList{QStringLiteral("end"), QStringLiteral("begin")}));
    // Empties the field again, because the cases below are about an empty one; the entries this
    // leaves are thrown away by takeLog().
    bar->setText(QString());
    bar->resignFirstResponder();
    takeLog();

    // Handed back, then clicked; a Tab and a request from code begin at once.
    field->setFocus(Qt::OtherFocusReason);
    // The field has the focus already, so the click brings no focus change and has to start the
    // editing by itself.
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(takeLog(), QStringList{QStringLiteral("begin")});
    bar->resignFirstResponder();
    field->setFocus(Qt::TabFocusReason);
    holder.setFocus(Qt::OtherFocusReason);
    bar->becomeFirstResponder();
    // The first "end" belongs to the resignFirstResponder() after the click. Then follow the Tab's
    // "begin", the "end" from moving to the holder, and the "begin" that code asked for.
    EXPECT_EQ(takeLog(), (QStringList{QStringLiteral("end"), QStringLiteral("begin"), QStringLiteral("end"), QStringLiteral("begin")}));
}

// ---------------------------------------------------------------- switch, segments, dates, wheels

TEST(ChoiceControls, SwitchAndSegmentsReportOnlyTheUsersChanges)
{
    Switch toggle;
    toggle.resize(51, 31);
    int toggles = 0;
    toggle.addTarget([&] { ++toggles; }, ControlEvent::valueChanged);
    // The switch is now on without a report, so the click that follows turns it off and is the
    // first one counted.
    toggle.setOn(true);
    EXPECT_EQ(toggles, 0);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(toggles, 1);
    toggle.setEnabled(false);
    // A disabled switch ignores the click, and the count stays at 1.
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(toggles, 1);

    SegmentedControl segments({QStringLiteral("Rows"), QStringLiteral("Grid")});
    segments.resize(200, 32);
    int changes = 0;
    segments.addTarget([&] { ++changes; }, ControlEvent::valueChanged);
    segments.setSelectedSegmentIndex(0);
    // The click is aimed through the control's own geometry, so the test does not depend on how
    // the 200 pixels are divided.
    QTest::mouseClick(&segments, Qt::LeftButton, {}, segments.rectForSegment(1).center().toPoint());
    EXPECT_EQ(segments.selectedSegmentIndex(), 1);
    // A click on the segment already selected changes nothing and so reports nothing.
    QTest::mouseClick(&segments, Qt::LeftButton, {}, segments.rectForSegment(1).center().toPoint());
    EXPECT_EQ(changes, 1);
    // There are two segments, so 7 is out of range; it clears the selection and is not clamped to
    // the last one.
    segments.setSelectedSegmentIndex(7);
    EXPECT_EQ(segments.selectedSegmentIndex(), SegmentedControl::noSegment);
}

TEST(ChoiceControls, DatePickerClampsAndReportsUserChanges)
{
    DatePicker picker;
    int changes = 0;
    picker.addTarget([&] { ++changes; }, ControlEvent::valueChanged);
    // 1781524800 seconds are 20619.5 days of 86400, which makes this noon in UTC.
    const foundation::Date noon = foundation::Date::fromSecondsSince1970(1'781'524'800.0);
    picker.setDate(noon);
    EXPECT_EQ(picker.date(), noon);
    EXPECT_EQ(changes, 0);
    picker.setMinimumDate(noon);
    // One hour before the minimum, so the picker stays at noon.
    picker.setDate(foundation::Date::fromSecondsSince1970(1'781'524'800.0 - 3600));
    EXPECT_EQ(picker.date(), noon);

    // The user moves the editor on by an hour.
    picker.editor()->setDateTime(picker.editor()->dateTime().addSecs(3600));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker.date(), foundation::Date::fromSecondsSince1970(1'781'524'800.0 + 3600));
    // Far before the minimum, so it is clamped to noon. The picker stood at one hour past noon,
    // which makes this a change, and it is reported as the user's.
    picker.setDateAsUser(foundation::Date::fromSecondsSince1970(0));
    EXPECT_EQ(picker.date(), noon);
    EXPECT_EQ(changes, 2);
    picker.setDatePickerMode(DatePicker::Mode::time);
    EXPECT_EQ(picker.editor()->displayFormat(), QStringLiteral("HH:mm"));
}

// Digits typed over a part of the field are taken as they come, also when the value on the way
// lies before the minimum (the "1" of "17", the "1" of "19"); a whole value before the minimum
// is refused once the typing ends, and the field goes back to the minimum, as for a paste.
TEST(ChoiceControls, DatePickerTakesDigitsAsTypedAndChecksTheWholeValue)
{
    // Year and month are fixed, so a row differs from the start just in the part that is typed.
    const auto at = [](int day, int hour, int minute) {
        return foundation::Date::fromQDateTime(QDateTime(QDate(2026, 12, day), QTime(hour, minute)));
    };
    struct Case {
        const char *name;
        QDateTimeEdit::Section section;
        const char *typed;
        foundation::Date whileTyping;  // what the picker holds after the digits
        foundation::Date afterReturn;
        // Reports counted over the digits and the Return together, so a good value must not be
        // reported a second time when the typing ends.
        int reports;
    };
    // Every row starts at 16 December 17:30, which is also the minimum. Typing "17" over the day
    // passes through day 1, which is too early, and must still end at day 17 with one report.
    // Typing "09" over the hour gives 09:30 on the 16th, also too early: the picker keeps 17:30
    // throughout and reports nothing.
    const Case cases[] = {
        {"day 16 to 17", QDateTimeEdit::DaySection, "17", at(17, 17, 30), at(17, 17, 30), 1},
        {"hour 17 to 19", QDateTimeEdit::HourSection, "19", at(16, 19, 30), at(16, 19, 30), 1},
        {"day 16 to 31", QDateTimeEdit::DaySection, "31", at(31, 17, 30), at(31, 17, 30), 1},
        {"hour 17 to 09, in the past", QDateTimeEdit::HourSection, "09", at(16, 17, 30), at(16, 17, 30), 0},
        {"day 16 to 12, in the past", QDateTimeEdit::DaySection, "12", at(16, 17, 30), at(16, 17, 30), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DatePicker picker;
        picker.resize(300, 44);
        // The minimum equals the starting value, so any step back is out of range.
        picker.setMinimumDate(at(16, 17, 30));
        picker.setDate(at(16, 17, 30));
        int reports = 0;
        picker.addTarget([&] { ++reports; }, ControlEvent::valueChanged);
        QDateTimeEdit *field = picker.editor();
        // Selects the whole section, so the digits replace it and are not added to it.
        field->setSelectedSection(c.section);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker.date(), c.whileTyping);
        // In the refused rows field and picker differ at this point; Return brings them together
        // again.
        EXPECT_EQ(field->sectionText(c.section), QString::fromLatin1(c.typed)) << "the digits stay as typed";
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(picker.date(), c.afterReturn);
        EXPECT_EQ(foundation::Date::fromQDateTime(field->dateTime()), c.afterReturn) << "the field shows what the picker holds";
        EXPECT_EQ(reports, c.reports);
    }
}

// The date field is drawn like the kit's other fields: the kit's face, the label colour of the
// appearance it is shown in (also when it joins a dark window after it was made), no white box.
TEST(ChoiceControls, TheDateFieldFollowsTheAppearance)
{
    for (const UserInterfaceStyle style : {UserInterfaceStyle::light, UserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UserInterfaceStyle::dark ? "dark" : "light");
        View window;
        // Set on the window and not on the picker, which has to pick it up when it is added.
        window.setOverrideUserInterfaceStyle(style);
        window.resize(300, 80);
        auto *picker = new DatePicker;
        window.addSubview(picker);
        picker->setFrame(QRectF(10, 10, 260, 44));
        window.show();
        // Rendering the window makes Qt carry out pending layout and painting before the palette
        // is read.
        window.grab();
        const QPalette palette = picker->editor()->palette();
        // The Active group is named outright, so the answer does not depend on whether the test
        // window is the active one.
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), Color::label().resolved(style));
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base).alpha(), 0) << "the field's own fill shows through";
        EXPECT_EQ(picker->editor()->font().family(), Font::systemFont(17).qfont().family());
        // ASSERT, because the pointer is followed in the next check.
        ASSERT_TRUE(picker->editor()->calendarWidget());
        EXPECT_EQ(picker->editor()->calendarWidget()->palette().color(QPalette::Active, QPalette::Base),
                  Color::secondarySystemBackground().resolved(style));
    }
}

// The month that drops down from a date field looks like the program's own calendar: weeks from
// the first weekday it is given, no week numbers, weekends quieter instead of red, and a header
// in the appearance's colours instead of the stock blue; a disabled field keeps a dark button.
TEST(ChoiceControls, TheDateFieldsMonthLooksLikeTheProgramsCalendar)
{
    for (const UserInterfaceStyle style : {UserInterfaceStyle::light, UserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UserInterfaceStyle::dark ? "dark" : "light");
        View window;
        window.setOverrideUserInterfaceStyle(style);
        window.resize(300, 80);
        auto *picker = new DatePicker;
        window.addSubview(picker);
        picker->setFrame(QRectF(10, 10, 260, 44));
        window.show();
        window.grab();
        // The cast gives null if the drop-down is some other calendar, and the ASSERT then ends
        // the test before the pointer is used.
        auto *month = qobject_cast<DatePickerCalendar *>(picker->editor()->calendarWidget());
        ASSERT_TRUE(month);
        EXPECT_EQ(month->firstDayOfWeek(), Qt::Sunday);
        // The picker counts weekdays from 1 for Sunday, Qt from 1 for Monday. So 2 has to arrive
        // as Monday and 7 as Saturday; passed on unchanged, 7 would be Qt's Sunday.
        picker->setFirstWeekday(2);
        EXPECT_EQ(month->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(picker->firstWeekday(), 2);
        picker->setFirstWeekday(7);
        EXPECT_EQ(month->firstDayOfWeek(), Qt::Saturday);
        EXPECT_EQ(month->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        for (const Qt::DayOfWeek weekend : {Qt::Saturday, Qt::Sunday})
            EXPECT_EQ(month->weekdayTextFormat(weekend).foreground().color(), Color::secondaryLabel().resolved(style));

        // What is drawn: the header bar in the month's own background, a weekday in the label colour.
        const QColor background = Color::secondarySystemBackground().resolved(style);
        EXPECT_EQ(month->backgroundColor(), background);
        // Found by the name that QCalendarWidget gives its header internally; there is no public
        // way to reach it.
        auto *bar = month->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
        ASSERT_TRUE(bar);
        // The month has not been dropped down yet, so it needs a size before it can be rendered.
        month->resize(month->sizeHint());
        const QImage shot = month->grab().toImage();
        // One pixel in from the left and half way down the header, translated into the month's
        // coordinates because the picture is of the whole month.
        EXPECT_EQ(shot.pixelColor(bar->mapTo(month, QPoint(1, bar->height() / 2))), background);
        // The page has to be set first, since which days count as another month's depends on it.
        // In June 2026 the 17th is a Wednesday and the 20th a Saturday; 1 July is a weekday too,
        // so its paler colour comes from the month alone.
        month->setCurrentPage(2026, 6);
        EXPECT_EQ(month->dayColor(QDate(2026, 6, 17)), Color::label().resolved(style));
        EXPECT_EQ(month->dayColor(QDate(2026, 6, 20)), Color::secondaryLabel().resolved(style)) << "a Saturday";
        EXPECT_EQ(month->dayColor(QDate(2026, 7, 1)), Color::tertiaryLabel().resolved(style)) << "the next month";

        // Qt takes a disabled widget's colours from a separate palette group, so that group is
        // checked on its own.
        picker->setEnabled(false);
        window.grab();
        const QPalette palette = picker->editor()->palette();
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Button), background);
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Window), background);
    }
}

// Feeds one picker as both its data source and its delegate: ten rows, with the selections logged
// as row/component.
class Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    QStringList log;
    int numberOfRowsInComponent(PickerView &, int) override { return 10; }
    // Rows count from 0 and titles from 1, so row 4 reads "5".
    std::optional<QString> titleForRow(PickerView &, int row, int) override { return QString::number(row + 1); }
    std::optional<AttributedString> attributedTitleForRow(PickerView &, int row, int) override
    {
        // Row 0 alone has an attributed title, which has to win over its plain "1". For the other
        // rows nullopt sends the picker to the plain title.
        if (row == 0)
            return AttributedString(QStringLiteral("every"));
        return std::nullopt;
    }
    void didSelectRow(PickerView &, int row, int component) override { log << QStringLiteral("%1/%2").arg(row).arg(component); }
};

TEST(ChoiceControls, PickerWheelReportsTheRowItRestsOn)
{
    // Time moves when the test advances it, so the settling needs no real waiting. Declared before
    // the picker, so it is still there while the picker is destroyed.
    dispatch::ScopedVirtualClock clock;
    PickerView picker;
    picker.resize(320, 216);
    auto wheels = std::make_shared<Wheels>();
    picker.setDataSource(wheels);
    picker.setDelegate(wheels);
    picker.reloadAllComponents();
    // Wheels gives no number of components, and the picker then has one.
    EXPECT_EQ(picker.numberOfComponents(), 1);
    EXPECT_EQ(picker.numberOfRowsInComponent(0), 10);
    EXPECT_EQ(picker.titleForRow(0, 0), QStringLiteral("every"));
    EXPECT_EQ(picker.titleForRow(4, 0), QStringLiteral("5"));
    EXPECT_EQ(picker.selectedRow(0), 0);

    picker.selectRow(3, 0, false);
    // The row was chosen from code, so nothing may be reported even after time has passed.
    clock->advance(1);
    EXPECT_TRUE(wheels->log.isEmpty());
    // From row 3 two steps lead to 5 and one more to 6. The second turn comes before the first has
    // settled, so there is a single report, for row 6.
    picker.turnWheelByUser(0, 2);
    picker.turnWheelByUser(0, 1);
    clock->advance(PickerView::settleDelay);
    EXPECT_EQ(wheels->log, QStringList{QStringLiteral("6/0")});
    // A selection in code stops a turn from reporting.
    picker.turnWheelByUser(0, 20);
    picker.selectRow(1, 0, false);
    clock->advance(1);
    EXPECT_EQ(wheels->log.size(), 1);
    // From row 1 the key leads to row 0, and it is reported after the same delay as a turn of the
    // wheel.
    QTest::keyClick(&picker, Qt::Key_Up);
    clock->advance(PickerView::settleDelay);
    EXPECT_EQ(wheels->log.last(), QStringLiteral("0/0"));
}

}  // namespace
