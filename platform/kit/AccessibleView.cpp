/*
 * Gives the kit's widgets a name, role, value, state and press action for assistive technology
 * through Qt's accessibility framework. Once install() has registered the factory, Qt calls it for
 * an object and gets an AccessibleView wrapped around the widget. The answers are worked out from
 * the live widget at each query, except the role, which is settled at construction. Names come
 * from the widget itself where it has text, and otherwise from labels around or inside it.
 */
#include "platform/kit/AccessibleView.h"

#include "platform/kit/Button.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/PickerView.h"
#include "platform/kit/SegmentedControl.h"
#include "platform/kit/Switch.h"
#include "platform/kit/TableView.h"
#include "platform/kit/TableViewCell.h"
#include "platform/kit/TableViewHeaderFooterView.h"
#include "platform/kit/TextField.h"
#include "platform/kit/TextView.h"

#include <QStringList>

namespace kit {

namespace {

bool isCell(const QWidget *w)
{
    return qobject_cast<const TableViewCell *>(w) || qobject_cast<const CollectionViewCell *>(w);
}

// Looks for an explicit hide on the way up to the root, not at isVisible(), so a row in a window
// that is not on screen yet still yields its texts. The root's own hidden flag is not looked at.
bool shown(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w; p && p != root; p = p->parentWidget())
        if (p->isHidden())
            return false;
    return true;
}

// Line breaks and runs of spaces collapse to single spaces, so a wrapped text reads as one phrase.
QString shownText(const QWidget *w)
{
    if (auto *label = qobject_cast<const Label *>(w))
        return label->text().simplified();
    if (auto *textView = qobject_cast<const TextView *>(w))
        return textView->text().simplified();
    return {};
}

// The texts a row shows, in reading order, for a cell that has no name of its own.
QString joinedTexts(const QWidget *root)
{
    QStringList parts;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (!shown(w, root))
            continue;
        // Whole texts are compared, so a repeat is read once: "Alarm", "7:00", "Alarm" gives
        // "Alarm, 7:00", while "On" stays beside "Only".
        const QString part = shownText(w);
        if (!part.isEmpty() && !parts.contains(part))
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// The first label of the row (or, outside rows, of the parent) that holds the control.
QString labelBeside(const QWidget *control)
{
    const QWidget *row = control->parentWidget();
    // Climbs to the enclosing cell or header/footer, stopping early at a top-level widget or a
    // direct child of a scroll view, so that the search does not spread over a whole page.
    while (row && !isCell(row) && !qobject_cast<const TableViewHeaderFooterView *>(row) && row->parentWidget()
           && !qobject_cast<const ScrollView *>(row->parentWidget()))
        row = row->parentWidget();
    // The climb ended outside a row: only the control's immediate parent is searched, since a
    // label from a wider container could belong to another control.
    if (!row || (!isCell(row) && !qobject_cast<const TableViewHeaderFooterView *>(row)))
        row = control->parentWidget();
    if (!row)
        return {};
    for (const QWidget *w : row->findChildren<const Label *>()) {
        if (!shown(w, row))
            continue;
        if (const QString t = shownText(w); !t.isEmpty())
            return t;
    }
    return {};
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    auto *view = qobject_cast<View *>(object);
    // Qt asks again with each base class name until a factory answers; only the object's own class
    // name is accepted here. A null result lets Qt try other factories.
    if (!view || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new AccessibleView(view);
}

}  // namespace

// The role is computed before the base class exists, which works because role() is static.
AccessibleView::AccessibleView(QWidget *widget) : QAccessibleWidget(widget, role(widget)) {}

// An explicitly set accessible name beats anything derived from content. An empty result means no
// name was found.
QString AccessibleView::name(const QWidget *widget)
{
    if (!widget)
        return {};
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (auto *button = qobject_cast<const Button *>(widget)) {
        if (const auto title = button->currentTitle(); title && !title->trimmed().isEmpty())
            return title->simplified();
        return {};
    }
    if (auto *field = qobject_cast<const TextField *>(widget)) {
        // The placeholder serves as the name, not the typed text, which is reported as the value.
        if (!field->placeholder().isEmpty())
            return field->placeholder();
        return labelBeside(widget);
    }
    if (qobject_cast<const Label *>(widget))
        return shownText(widget);
    if (isCell(widget) || qobject_cast<const TableViewHeaderFooterView *>(widget))
        return joinedTexts(widget);
    // A read-only text view acts like a label and is named by its text; an editable or empty one
    // goes on to the label beside it.
    if (auto *textView = qobject_cast<const TextView *>(widget); textView && !textView->isEditable() && !shownText(textView).isEmpty())
        return shownText(textView);
    if (qobject_cast<const Switch *>(widget) || qobject_cast<const TextView *>(widget) || qobject_cast<const DatePicker *>(widget)
        || qobject_cast<const PickerView *>(widget) || qobject_cast<const SegmentedControl *>(widget))
        return labelBeside(widget);
    return {};
}

// The first match wins, so a class derived from another one tested here must be tested before it.
QAccessible::Role AccessibleView::role(const QWidget *widget)
{
    if (qobject_cast<const Switch *>(widget))
        return QAccessible::CheckBox;
    if (qobject_cast<const Button *>(widget))
        return QAccessible::Button;
    if (qobject_cast<const TextField *>(widget) || qobject_cast<const TextView *>(widget))
        return QAccessible::EditableText;
    if (qobject_cast<const SegmentedControl *>(widget))
        return QAccessible::PageTabList;
    if (qobject_cast<const DatePicker *>(widget) || qobject_cast<const PickerView *>(widget))
        return QAccessible::SpinBox;
    if (isCell(widget))
        return QAccessible::ListItem;
    if (qobject_cast<const TableView *>(widget) || qobject_cast<const CollectionView *>(widget))
        return QAccessible::List;
    if (qobject_cast<const TableViewHeaderFooterView *>(widget))
        return QAccessible::Heading;
    if (qobject_cast<const Label *>(widget))
        return QAccessible::StaticText;
    if (qobject_cast<const ImageView *>(widget))
        return QAccessible::Graphic;
    return QAccessible::Client;
}

QString AccessibleView::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return name(widget());
    // Field and text view contents are passed on unsimplified, unlike names, so line breaks and
    // spacing survive.
    case QAccessible::Value:
        if (auto *field = qobject_cast<const TextField *>(widget()))
            return field->text();
        if (auto *textView = qobject_cast<const TextView *>(widget()))
            return textView->text();
        if (auto *segments = qobject_cast<const SegmentedControl *>(widget()))
            return segments->titleForSegment(segments->selectedSegmentIndex());
        return {};
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleView::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Adds to the flags Qt derived from the widget: disabled and selected are only switched on
    // here, so what the base reported is kept.
    if (auto *control = qobject_cast<const Control *>(widget())) {
        if (!control->isEnabled())
            s.disabled = true;
        if (control->isSelected())
            s.selected = true;
    }
    if (auto *toggle = qobject_cast<const Switch *>(widget())) {
        s.checkable = true;
        s.checked = toggle->isOn();
    }
    return s;
}

QStringList AccessibleView::actionNames() const
{
    if (qobject_cast<const Button *>(widget()) || qobject_cast<const Switch *>(widget()))
        return {pressAction()};
    return QAccessibleWidget::actionNames();
}

void AccessibleView::doAction(const QString &actionName)
{
    auto *control = qobject_cast<Control *>(widget());
    // A press sends the control's touchUpInside event, so it reaches the same handlers as that
    // event does elsewhere. A disabled control gets no event; its press goes to the base class, as
    // do other actions such as setting focus.
    if (control && actionName == pressAction() && control->isEnabled()) {
        control->sendActions(ControlEvent::touchUpInside);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void AccessibleView::install()
{
    // The static's initializer runs on the first call only, so calling install() repeatedly is
    // harmless.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace kit
