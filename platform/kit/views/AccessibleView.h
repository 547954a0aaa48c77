#pragma once

#include <QAccessibleWidget>

#include <functional>
#include <optional>

namespace kit {

class ScrollView;

// What a screen reader learns of a kit view: a role from its kind and a name in the user's
// words. An accessible name set on the view wins; otherwise a button says its title, a text
// field its placeholder, a label its text, a cell the texts it shows, a wheel what it sets and
// the value it rests on, a sheet the name of the screen it shows (else its heading), and a
// control without text of its own (a switch, a field without placeholder) the label beside it
// in its row.
// The accessibility identifier stays the object name and is never read out.
//
// Rows and items of tables and collections are list items that take the focus as the
// keyboard highlight moves onto them, and carry their selected state; what lies under a
// sheet is not showing while the sheet is up.
//
// A reader keeps what it was told. Once it has read a view's name or state, a change to what
// they are made of (a text, a title, a part shown or hidden, a value, a sheet over it) is
// checked at the end of that turn of the event loop, and what changed is announced once, in
// its final words.
class AccessibleView : public QAccessibleWidget {
public:
    explicit AccessibleView(QWidget *widget);
    ~AccessibleView() override;

    QString text(QAccessible::Text t) const override;
    // In the screen's own pixels: Qt's AT-SPI bridge hands the reader this rectangle as it is.
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QAccessibleInterface *parent() const override;
    // A text inside a row labels the row (it is what the row's name is made of), so a reader
    // does not read it again as a stray text of the sheet the row is in.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // The name a screen reader would read for the view (empty when it has none).
    static QString name(const QWidget *widget);
    // The role the kit gives the view.
    static QAccessible::Role role(const QWidget *widget);
    // Makes the kit's interfaces the ones Qt hands out for kit views, and lets through to the
    // reader only the events of what the user can meet; once per process.
    static void install();
    // The events that pass go to `handler` instead of the reader (a test listens there); null
    // sends them to the reader again.
    static void listenInstead(QAccessible::UpdateHandler handler);

    // A role the view's kind does not tell: a button that ticks (check box; its selected
    // state is the checked one), a banner that is announced (alert), a sheet (dialog).
    static void setRole(QWidget *widget, QAccessible::Role role);
    // Words said after the texts a row shows, for a state they do not show in words ("done").
    static void setStateText(QWidget *widget, const QString &text);
    // A row that is one of several choices, and whether it is the chosen one (nothing: not a
    // choice).
    static void setChecked(QWidget *widget, std::optional<bool> checked);
    // A view that shows nothing to act on (a blank day of a month grid) is left out entirely.
    static void setExposed(QWidget *widget, bool exposed);
    static bool isExposed(const QWidget *widget);

    // The row or item of `list` that has the keyboard highlight; while the list has the
    // focus it is the focused one and the screen reader hears it.
    static void setCurrentItem(QWidget *list, QWidget *item);
    static QWidget *currentItem(const QWidget *list);
    // A list whose highlight is a cursor apart from its selection (a month grid): the highlighted
    // item is the focused one but says it is selected only when it is.
    static void setHighlightApartFromSelection(QWidget *list);
    static bool isHighlightApartFromSelection(const QWidget *list);
    // A row or item became selected or not.
    static void selectionChanged(QWidget *item, bool selected);
    // A control's checked state changed (a check box button).
    static void checkedChanged(QWidget *control);
    // Something the name or state of `widget`, of what holds it or of the controls its row
    // names, may be made of changed: its text, its title, its value, its being shown.
    static void contentChanged(QWidget *widget);
    // Names the view in words of its own; nothing happens when it already has that name.
    static void setName(QWidget *widget, const QString &name);
    // A view that says more than it shows (a task row: its note, its priority) makes its name
    // from its parts each time it is read; say contentChanged when a part changed that the
    // view's texts do not show. An empty maker takes it back.
    static void setNameMaker(QWidget *widget, std::function<QString()> maker);
    // The views under `overlay` (a sheet over its window) stop showing while it is up, and
    // show again once it has gone.
    static void coversWhatIsUnder(QWidget *overlay);
    // Keeps the inner editing widget of a field named as the field is.
    static void nameInnerPart(const QWidget *owner, QWidget *inner);
    // Tells the screen reader that the view (or the alert inside it) has just appeared.
    static void announce(QWidget *widget);
    // Makes the scroll area inside a table or collection (the widget with the keyboard) speak
    // as the list; called once by each list as it is made.
    static void speakForList(ScrollView *list);

private:
    // Announces, for every view the reader has met, what no longer holds of what it was told.
    static void tellPendingChanges();
    void tellChanges();
    QAccessible::State currentState() const;

    const QWidget *key_;
    mutable std::optional<QString> toldName_;
    mutable std::optional<QAccessible::State> toldState_;
    mutable bool toldCovered_ = false;  // not showing though shown: under a sheet, or kept out
};

}  // namespace kit

namespace kit {

// Says `text` to a screen reader as a passing notice (an undo done, a count of results, the
// place the focus landed on), the way a reader speaks a desktop notification: a notification
// in `anchor`'s window shows with it as its name. Nothing happens without a reader.
void announceNotice(QWidget *anchor, const QString &text);

}  // namespace kit
