// The notes screen: reading and editing, one report per change, links only on a click.

#include "../support/EditorModules.h"

#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/editor/notes/NotesViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/application/Application.h"
#include "platform/kit/application/NotificationNames.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace editortest;

#include <QApplication>
#include <QTextEdit>

namespace {

// Keeps the calls unmerged and in the order they came, so a test can check how many reports a
// change makes as well as what they say.
class RecordingNotesDelegate final : public NotesViewControllerDelegate {
public:
    void notesDidChangeText(const QUuid &taskId, const std::optional<QString> &text) override
    {
        reports.push_back({taskId, text});
    }
    // The text stays optional here, so a note that was emptied (an empty string) can be told from
    // no note at all (nullopt).
    std::vector<std::pair<QUuid, std::optional<QString>>> reports;
};

class NotesTest : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        registerEditorModules();
    }
    // The screen is presented by its module name and then picked up from the top of the
    // presentation. The result is null when something else is on top, so tests assert it before
    // use.
    std::shared_ptr<NotesViewController> open(const std::optional<QString> &text)
    {
        present(QStringLiteral("notes"), std::make_shared<NotesModuleInput>(taskId, text, delegate));
        return std::dynamic_pointer_cast<NotesViewController>(top());
    }
    QUuid taskId = QUuid::createUuid();
    // The fixture holds its own reference, so the reports can still be read after the screen has
    // closed.
    std::shared_ptr<RecordingNotesDelegate> delegate = std::make_shared<RecordingNotesDelegate>();
};

TEST_F(NotesTest, AnEmptyOrMissingNoteOpensForEditing)
{
    // Nullopt and a present but empty string take the same path: both must open ready for typing,
    // with the button offering Done instead of Edit.
    for (const std::optional<QString> &text : {std::optional<QString>(), std::optional<QString>(QString())}) {
        auto notes = open(text);
        ASSERT_TRUE(notes);
        EXPECT_TRUE(notes->textView->isEditable());
        EXPECT_TRUE(notes->textView->isFirstResponder());
        // Two notions of focus have to agree: the kit view's first responder and Qt's focus
        // widget, which is the QTextEdit inside that view. Keystrokes go to the second one.
        EXPECT_EQ(QApplication::focusWidget(), notes->textView->textEdit());
        EXPECT_EQ(notes->navigationBarView->leftTitleButton->title(), QStringLiteral("Done"));
        // The screen has to be gone before the next pass, since open() takes whatever is on top.
        notes->close();
        settle();
    }
}

TEST_F(NotesTest, ANoteOpensReadOnlyAndEditToggles)
{
    // Any text at all reverses the starting mode of the previous test: read-only, with Edit on the
    // button. The address in it also gives the link check below something to find.
    auto notes = open(QStringLiteral("See https://example.org"));
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->textView->isEditable());
    EXPECT_EQ(notes->navigationBarView->leftTitleButton->title(), QStringLiteral("Edit"));
    ASSERT_EQ(notes->textView->links().size(), 1u);
    snapshot(QStringLiteral("notes"), kit::UserInterfaceStyle::light);
    snapshot(QStringLiteral("notes"), kit::UserInterfaceStyle::dark);
    // One button serves both directions. Its title names the action on offer, so it reads Done
    // while the text is editable.
    tap(QStringLiteral("EditingNavigationBarView.leftTitleButton"));
    EXPECT_TRUE(notes->textView->isEditable());
    EXPECT_EQ(notes->navigationBarView->leftTitleButton->title(), QStringLiteral("Done"));
    tap(QStringLiteral("EditingNavigationBarView.leftTitleButton"));
    EXPECT_FALSE(notes->textView->isEditable());
    // Switching modes is not a change of text, so going into editing and back must leave the
    // delegate uncalled.
    EXPECT_TRUE(delegate->reports.empty());
}

TEST_F(NotesTest, AWebAddressIsDrawnInSystemBlueWithoutUnderlineAndTheRestIsPlain)
{
    // The tags are part of the note on purpose: if the text were set as HTML, they would vanish
    // from the plain text compared at the end of the pass.
    const QString text = QStringLiteral("Plan at https://example.org/agenda <b>today</b>");
    for (const auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        SCOPED_TRACE(int(style));
        auto notes = open(text);
        ASSERT_TRUE(notes);
        // The style changes after the screen is open, so the link colour has to follow a trait
        // update on a live view and not just be right at creation.
        window->setOverrideUserInterfaceStyle(style);
        window->updateTraitsInSubtree();
        settle();
        // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes
        // one past the wanted one. For "Plan" at index 0 it stands at 1 and reads the "P".
        const auto formatAt = [&](int position) {
            QTextCursor c(notes->textView->textEdit()->document());
            c.setPosition(position + 1);
            return c.charFormat();
        };
        // "example" starts at index 16, inside the address that begins at 8, so this reads the
        // middle of the link and not its edge.
        const QTextCharFormat link = formatAt(int(text.indexOf(QLatin1String("example"))));
        EXPECT_TRUE(link.isAnchor());
        EXPECT_FALSE(link.fontUnderline());
        // System blue is resolved for the style of this pass, because the document holds a
        // concrete colour while the kit colour depends on light or dark.
        EXPECT_EQ(link.foreground().color(), kit::Color::systemBlue().resolved(style));
        const QTextCharFormat plain = formatAt(int(text.indexOf(QLatin1String("Plan"))));
        EXPECT_FALSE(plain.isAnchor());
        EXPECT_FALSE(plain.fontUnderline());
        EXPECT_EQ(notes->textView->textEdit()->toPlainText(), text);  // never read as markup
        notes->close();
        settle();
    }
}

TEST_F(NotesTest, EveryChangeIsReportedWithTheWholeTextAndTheTaskId)
{
    auto notes = open(std::nullopt);
    ASSERT_TRUE(notes);
    // Three separate insertions must give three reports, each with the text so far ("a", "ab",
    // "abc") and not just the added letter.
    for (const QString ch : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        ASSERT_TRUE(notes->textView->typeText(ch));
    // Typing an empty string over a selection deletes it. With all three letters selected the note
    // becomes empty, which is the fourth report.
    notes->textView->setSelectedRange({0, 3});
    ASSERT_TRUE(notes->textView->typeText(QString()));
    ASSERT_EQ(delegate->reports.size(), 4u);
    EXPECT_EQ(delegate->reports[0].second, QStringLiteral("a"));
    EXPECT_EQ(delegate->reports[1].second, QStringLiteral("ab"));
    EXPECT_EQ(delegate->reports[2].second, QStringLiteral("abc"));
    EXPECT_EQ(delegate->reports[3].second, QString());   // an empty note, not none
    for (const auto &r : delegate->reports)
        EXPECT_EQ(r.first, taskId);
    // Closing must not send the final text once more: the count stays at four.
    notes->close();
    settle();
    EXPECT_EQ(delegate->reports.size(), 4u);
}

TEST_F(NotesTest, OnlyWebAndMailLinksMayOpen)
{
    // The note's own text plays no part here. The check is called directly with each address, so
    // nothing is opened and the answer depends on the address alone.
    auto notes = open(QStringLiteral("x"));
    ASSERT_TRUE(notes);
    for (const auto &[url, allowed] : std::vector<std::pair<const char *, bool>>{{"https://example.org", true},
                                                                               {"http://example.org", true},
                                                                               {"mailto:a@example.org", true},
                                                                               {"file:///etc/passwd", false},
                                                                               {"quillory://todayList/newTask", false},
                                                                               {"javascript:alert(1)", false}})
        EXPECT_EQ(notes->shouldInteractWith(*notes->textView, QUrl(QString::fromLatin1(url))), allowed) << url;
}

}  // namespace

namespace {

// The text starts at the view's edge, and a keyboard over the bottom keeps its height clear at
// the bottom of the text; one without its frame changes nothing; its hiding clears both insets.
TEST_F(NotesTest, TheTextHasNoInsetOfItsOwnAndKeepsClearOfAKeyboard)
{
    auto notes = open(QStringLiteral("A note"));
    ASSERT_TRUE(notes);
    kit::TextView &text = *notes->textView;
    // Two separate margins could push the text inwards: the kit view's container inset and the
    // margin of the QTextDocument, which Qt does not set to zero by default. Both have to be zero.
    EXPECT_EQ(text.textContainerInset(), std::optional<kit::EdgeInsets>(kit::EdgeInsets{}));
    EXPECT_EQ(text.textEdit()->document()->documentMargin(), 0);

    auto &center = foundation::NotificationCenter::defaultCenter();
    // Stands in for the system's keyboard: the notification goes out without a sender, and
    // settling lets the view react before the next check.
    const auto post = [&](const QString &name, const QVariantMap &info) {
        center.post(name, nullptr, info);
        settle();
    };
    // The sides get different values, so a handler that wrote to the wrong side or reset the
    // others would show up below.
    text.setContentInset({5, 6, 0, 7});
    text.setScrollIndicatorInsets({1, 0, 2, 0});
    // The keyboard frame is 300 high, so the bottom content inset goes from 0 to 300 while 5, 6
    // and 7 stay.
    post(kit::NotificationNames::keyboardWillShow, {{kit::NotificationNames::keyboardFrameEndUserInfoKey, QRectF(0, 400, 800, 300)}});
    EXPECT_EQ(text.contentInset(), (kit::EdgeInsets{5, 6, 300, 7})) << "only the bottom changes";
    // Showing the keyboard leaves the indicator insets alone, even their bottom value of 2.
    EXPECT_EQ(text.scrollIndicatorInsets(), (kit::EdgeInsets{1, 0, 2, 0}));
    post(kit::NotificationNames::keyboardWillShow, {{kit::NotificationNames::keyboardAnimationDurationUserInfoKey, 0.25}});
    EXPECT_EQ(text.contentInset(), (kit::EdgeInsets{5, 6, 300, 7})) << "no frame: nothing";
    // Hiding does not bring back the insets from before the keyboard. It sets both to zero,
    // including the 5, 6 and 7 set by hand above.
    post(kit::NotificationNames::keyboardWillHide, {});
    EXPECT_EQ(text.contentInset(), kit::EdgeInsets{});
    EXPECT_EQ(text.scrollIndicatorInsets(), kit::EdgeInsets{});
}

}  // namespace
