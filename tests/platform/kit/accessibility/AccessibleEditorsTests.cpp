#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"
#include "platform/kit/views/AccessibleView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTextEdit>

#include <functional>

using namespace kit;

namespace {

// A field or a text view on a window, with the editor inside it that has the keyboard.
struct Edited {
    const char *kind;
    std::function<QWidget *(View &window)> make;  // the editor
    std::function<QString()> ownerText;
    std::function<void(bool)> setEditable;
};

// The editor inside a text field or a text view is what a reader follows while the user types:
// it says its name, its text, the caret and the selection, lies where it is shown, finds a
// character where it is drawn, and takes edits from an assistive tool into the field's text;
// a text view that cannot be edited refuses them.
TEST(AccessibleEditors, TheEditorInAFieldOrATextViewTellsItsTextCaretSelectionAndPlace)
{
    TextField *field = nullptr;
    TextView *page = nullptr;
    const auto placed = [](View &window, auto *view, const QRectF &frame) {
        window.addSubview(view);
        view->setFrame(frame);
        view->setText(QStringLiteral("Groceries"));
        return view;
    };
    const Edited cases[] = {
        {"text field",
         [&](View &window) -> QWidget * {
             field = placed(window, new TextField, QRectF(20, 30, 300, 40));
             field->setPlaceholder(QStringLiteral("List name"));
             return field->findChild<QLineEdit *>();
         },
         [&] { return field->text(); }, nullptr},
        {"text view",
         [&](View &window) -> QWidget * {
             page = placed(window, new TextView, QRectF(20, 30, 300, 120));
             page->setAccessibleName(QStringLiteral("List name"));
             return page->findChild<QTextEdit *>();
         },
         [&] { return page->text(); }, [&](bool editable) { page->setEditable(editable); }},
    };
    for (const Edited &c : cases) {
        SCOPED_TRACE(c.kind);
        View window;
        window.resize(400, 200);
        QWidget *editor = c.make(window);
        ASSERT_TRUE(editor);
        window.show();
        QApplication::processEvents();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("List name"));
        EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Groceries"));
        EXPECT_TRUE(iface->state().editable);
        EXPECT_EQ(iface->rect(), QRect(editor->mapToGlobal(QPoint()), editor->size()));

        QAccessibleTextInterface *text = iface->textInterface();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->characterCount(), 9);
        EXPECT_EQ(text->text(0, 4), QStringLiteral("Groc"));
        text->setCursorPosition(4);
        EXPECT_EQ(text->cursorPosition(), 4);
        text->setSelection(0, 1, 5);
        ASSERT_EQ(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(1, 5));
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0);
        // Each character is drawn inside the editor, after the one before it, and is found
        // again where it is drawn.
        int left = -1;
        for (int i : {0, 3, 8}) {
            const QRect r = text->characterRect(i);
            EXPECT_TRUE(iface->rect().contains(r.center())) << i;
            EXPECT_GT(r.x(), left) << i;
            left = r.x();
            EXPECT_EQ(text->offsetAtPoint(QPoint(r.x() + r.width() / 4, r.center().y())), i) << i;
        }

        QAccessibleEditableTextInterface *edits = iface->editableTextInterface();
        ASSERT_TRUE(edits);
        edits->insertText(0, QStringLiteral("My "));
        EXPECT_EQ(c.ownerText(), QStringLiteral("My Groceries"));
        edits->replaceText(0, 2, QStringLiteral("Our"));
        EXPECT_EQ(c.ownerText(), QStringLiteral("Our Groceries"));
        edits->deleteText(0, 4);
        EXPECT_EQ(c.ownerText(), QStringLiteral("Groceries"));
        edits->deleteText(5, 99);
        EXPECT_EQ(c.ownerText(), QStringLiteral("Groce")) << "an end past the text ends at the text's end";

        if (c.setEditable) {
            c.setEditable(false);
            EXPECT_TRUE(iface->state().readOnly);
            edits->insertText(0, QStringLiteral("x"));
            EXPECT_EQ(c.ownerText(), QStringLiteral("Groce"));
        }
    }
}

// The editor inside a date picker has the keyboard as the user sets a reminder: a spin button
// named as its picker, whose value is the date it shows, where it is shown, with its characters
// where they are drawn; an assistive tool's edit sets the picker's date as typing would, and
// a picker turned off refuses it.
TEST(AccessibleEditors, TheDateEditorInAPickerTellsItsDateAndPlaceAndTakesEdits)
{
    View window;
    window.resize(400, 200);
    auto *picker = new DatePicker;
    window.addSubview(picker);
    picker->setFrame(QRectF(20, 30, 300, 44));
    picker->setAccessibleName(QStringLiteral("Reminder"));
    picker->setDatePickerMode(DatePicker::Mode::date);
    picker->setDate(foundation::Date::fromQDateTime(QDateTime(QDate(2026, 12, 5), QTime(9, 30))));
    int changes = 0;
    picker->addTarget([&] { ++changes; }, ControlEvent::valueChanged);
    window.show();
    QApplication::processEvents();
    QDateTimeEdit *editor = picker->editor();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Reminder"));
    const QString shown = editor->text();
    ASSERT_TRUE(shown.contains(QStringLiteral("2026")));
    EXPECT_EQ(iface->text(QAccessible::Value), shown);
    EXPECT_TRUE(iface->state().editable);
    EXPECT_EQ(iface->rect(), QRect(editor->mapToGlobal(QPoint()), editor->size()));

    QAccessibleTextInterface *text = iface->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->characterCount(), shown.size());
    const int year = int(shown.indexOf(QStringLiteral("2026")));
    EXPECT_EQ(text->text(year, year + 4), QStringLiteral("2026"));
    for (int i : {0, year}) {
        const QRect r = text->characterRect(i);
        EXPECT_TRUE(iface->rect().contains(r.center())) << i;
        // Anywhere on the character, not the gap nearest the point.
        for (int x : {r.x() + r.width() / 4, r.x() + r.width() * 3 / 4})
            EXPECT_EQ(text->offsetAtPoint(QPoint(x, r.center().y())), i) << i;
    }

    QAccessibleEditableTextInterface *edits = iface->editableTextInterface();
    ASSERT_TRUE(edits);
    edits->replaceText(year, year + 4, QStringLiteral("2027"));
    EXPECT_EQ(picker->date().toQDateTime().toLocalTime().date(), QDate(2027, 12, 5));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(iface->text(QAccessible::Value), editor->text());

    picker->setEnabled(false);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
    edits->replaceText(year, year + 4, QStringLiteral("2028"));
    EXPECT_EQ(picker->date().toQDateTime().toLocalTime().date(), QDate(2027, 12, 5));
    EXPECT_EQ(changes, 1);
}

}  // namespace
