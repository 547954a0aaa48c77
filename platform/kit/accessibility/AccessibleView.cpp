#include "platform/kit/views/AccessibleView.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Control.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/text/Label.h"
#include "platform/kit/controls/PickerView.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/lists/TableViewHeaderFooterView.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

namespace {

bool isCell(const QWidget *w)
{
    return qobject_cast<const TableViewCell *>(w) || qobject_cast<const CollectionViewCell *>(w);
}

bool shown(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w; p && p != root; p = p->parentWidget())
        if (p->isHidden())
            return false;
    return true;
}

// A row that holds something to press, tick, turn or type into, shown. Any other row is one leaf
// to a reader: its name says all it shows, and a reader that searches a sheet's rows for their
// labels (as Orca does when a dialog opens) asks the program nothing about each inner part. The
// parts of a hidden control (a row's picker put away) count as hidden with it.
bool holdsControl(const QWidget *cell)
{
    for (const QWidget *w : cell->findChildren<const QWidget *>())
        if (shown(w, cell) && AccessibleView::isExposed(w) &&
            (w->focusPolicy() != Qt::NoFocus || qobject_cast<const Control *>(w)))
            return true;
    return false;
}

bool framesAnEditor(const QWidget *w)
{
    const QWidget *editor = nullptr;
    if (qobject_cast<const TextField *>(w))
        editor = w->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    else if (qobject_cast<const TextView *>(w))
        editor = w->findChild<QTextEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return editor && !editor->isHidden();
}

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
        const QString part = shownText(w);
        if (!part.isEmpty() && !parts.contains(part))
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// A button's title label names the button, never a field beside it.
bool insideControl(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const Control *>(p))
            return true;
    return false;
}

// The first label of the row (or, outside rows, of the parent) that holds the control.
QString labelBeside(const QWidget *control)
{
    const QWidget *row = control->parentWidget();
    while (row && !isCell(row) && !qobject_cast<const TableViewHeaderFooterView *>(row) && row->parentWidget()
           && !qobject_cast<const ScrollView *>(row->parentWidget()))
        row = row->parentWidget();
    if (!row || (!isCell(row) && !qobject_cast<const TableViewHeaderFooterView *>(row)))
        row = control->parentWidget();
    if (!row)
        return {};
    for (const QWidget *w : row->findChildren<const Label *>()) {
        if (!shown(w, row) || insideControl(w, row))
            continue;
        if (const QString t = shownText(w); !t.isEmpty())
            return t;
    }
    return {};
}

// A sheet without a name of its own is named by its top-most text outside rows and controls
// (its heading).
QString headingOf(const QWidget *sheet)
{
    QString best;
    QPoint bestAt;
    for (const Label *label : sheet->findChildren<const Label *>()) {
        if (!shown(label, sheet) || insideControl(label, sheet))
            continue;
        bool inRow = false;
        for (const QWidget *p = label->parentWidget(); p && p != sheet && !inRow; p = p->parentWidget())
            inRow = isCell(p);
        const QString t = shownText(label);
        const QPoint at = label->mapTo(sheet, QPoint());
        if (inRow || t.isEmpty())
            continue;
        if (best.isEmpty() || at.y() < bestAt.y() || (at.y() == bestAt.y() && at.x() < bestAt.x())) {
            best = t;
            bestAt = at;
        }
    }
    return best;
}

const char *const roleProperty = "kitAccessibleRole";
const char *const stateTextProperty = "kitAccessibleStateText";
const char *const hiddenProperty = "kitAccessibleHidden";
const char *const checkedProperty = "kitAccessibleChecked";
const char *const highlightApartProperty = "kitHighlightApartFromSelection";

QHash<const QWidget *, QPointer<QWidget>> &currentItems()
{
    static QHash<const QWidget *, QPointer<QWidget>> items;
    return items;
}

bool isList(const QWidget *w) { return qobject_cast<const TableView *>(w) || qobject_cast<const CollectionView *>(w); }

// The table or collection a row or item is shown in.
const ScrollView *listOf(const QWidget *item)
{
    const QWidget *container = item->parentWidget();
    if (!container || !container->parentWidget())
        return nullptr;
    auto *list = qobject_cast<const ScrollView *>(container->parentWidget()->parentWidget());
    return list && list->contentContainer() == container && isList(list) ? list : nullptr;
}

// The list has the keyboard: its scroll area (or the list itself) is the focus widget.
bool listHasFocus(const QWidget *list)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == list || focus->parentWidget() == list);
}

// A sheet's overlay is up over the child of the window that holds `w`: a later sibling that
// keeps the focus inside itself (marked so by Window::markAsFocusScope).
bool underSheet(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget *window = p->parentWidget();
        if (!window || !window->isWindow())
            continue;
        const QObjectList kids = window->children();
        for (auto it = kids.indexOf(const_cast<QWidget *>(p)) + 1; it > 0 && it < kids.size(); ++it)
            if (auto *later = qobject_cast<QWidget *>(kids.at(it)); later && later->isVisible() && later->property("kitFocusScope").toBool())
                return true;
        return false;
    }
    return false;
}

bool sendsEvents() { return QAccessible::isActive(); }

// How many of the screen's own pixels one device-independent pixel of the view is. Qt's
// AT-SPI bridge passes an interface's rectangle on unchanged, and the reader counts the X
// screen's pixels: with Qt's own scaling (QT_SCALE_FACTOR) a device-independent place is that
// many of them from the screen's corner.
qreal screenScale(const QWidget *w)
{
    const QScreen *screen = w->screen();
    return screen && QGuiApplication::platformName() == QLatin1String("xcb") ? screen->devicePixelRatio() : 1.0;
}

QPoint screenCorner(const QWidget *w)
{
    return w->screen() ? w->screen()->geometry().topLeft() : QPoint();
}

// Where a rectangle of the view is in the screen's own pixels.
QRect onScreen(const QWidget *w, const QRect &local)
{
    const QRect place(w->mapToGlobal(local.topLeft()), local.size());
    const qreal factor = screenScale(w);
    if (qFuzzyCompare(factor, 1.0))
        return place;
    const QPoint origin = screenCorner(w);
    const auto px = [factor](int at, int from) { return from + qRound((at - from) * factor); };
    const int left = px(place.x(), origin.x());
    const int top = px(place.y(), origin.y());
    return QRect(left, top, px(place.x() + place.width(), origin.x()) - left, px(place.y() + place.height(), origin.y()) - top);
}

QRect onScreen(const QWidget *w)
{
    return w && w->isVisible() ? onScreen(w, w->rect()) : QRect();
}

// A point a reader gives in the screen's pixels, in the view's own coordinates.
QPoint fromScreen(const QWidget *w, const QPoint &at)
{
    const qreal factor = screenScale(w);
    const QPoint origin = screenCorner(w);
    return w->mapFromGlobal(origin + QPoint(qRound((at.x() - origin.x()) / factor), qRound((at.y() - origin.y()) / factor)));
}

// The kit's interfaces alive now, by view: the ones a reader may have been told something.
QHash<const QWidget *, AccessibleView *> &liveViews()
{
    static QHash<const QWidget *, AccessibleView *> views;
    return views;
}

QHash<const QWidget *, std::function<QString()>> &nameMakers()
{
    static QHash<const QWidget *, std::function<QString()>> makers;
    return makers;
}

// Views whose content changed in this turn of the event loop.
struct PendingChanges {
    QList<QPointer<QWidget>> widgets;
    bool posted = false;
};

PendingChanges &pending()
{
    static PendingChanges changes;
    return changes;
}

// The row (or header) a view lies in, whose controls it may name; outside rows, its parent.
const QWidget *rowOf(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (isCell(p) || qobject_cast<const TableViewHeaderFooterView *>(p))
            return p;
    return w->isWindow() ? w : w->parentWidget();
}

bool isSpinButton(const QWidget *w) { return AccessibleView::role(w) == QAccessible::SpinBox; }

// What a wheel shows now, as a reader says it: the selected row of each of its components.
QString wheelValue(const PickerView *wheel)
{
    QStringList parts;
    for (int c = 0; c < wheel->numberOfComponents(); ++c)
        if (const QString t = wheel->accessibilityTitleForRow(wheel->selectedRow(c), c).simplified(); !t.isEmpty())
            parts << t;
    return parts.join(QLatin1Char(' '));
}

// The value of a wheel's row: the number it shows when every row of the wheel shows one (an
// interval), otherwise its place (a choice of words), counted below zero. A reader (Orca) says
// a new value only when it differs from the last value it said, whichever control said it: a
// wheel of words shows no number, and its places lie where no wheel of numbers has one, so
// "Weekly" then "2 weeks" is never taken for the same value twice.
std::optional<double> numberShown(const PickerView *wheel, int row)
{
    bool ok = false;
    const double n = wheel->titleForRow(row, 0).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

bool showsNumbers(const PickerView *wheel)
{
    const int rows = wheel->numberOfComponents() > 0 ? wheel->numberOfRowsInComponent(0) : 0;
    for (int r = 0; r < rows; ++r)
        if (!numberShown(wheel, r))
            return false;
    return rows > 0;
}

std::optional<double> wheelValueAt(const PickerView *wheel, int row)
{
    if (wheel->numberOfComponents() == 0 || row < 0 || row >= wheel->numberOfRowsInComponent(0))
        return std::nullopt;
    return showsNumbers(wheel) ? numberShown(wheel, row) : std::optional<double>(row - wheel->numberOfRowsInComponent(0));
}

std::optional<double> wheelValueNow(const QWidget *w)
{
    auto *wheel = qobject_cast<const PickerView *>(w);
    return wheel && wheel->numberOfComponents() > 0 ? wheelValueAt(wheel, wheel->selectedRow(0)) : std::nullopt;
}

// The lowest and the highest value a wheel's rows hold.
std::optional<std::pair<double, double>> wheelRange(const QWidget *w)
{
    auto *wheel = qobject_cast<const PickerView *>(w);
    const int rows = wheel && wheel->numberOfComponents() > 0 ? wheel->numberOfRowsInComponent(0) : 0;
    if (rows == 0)
        return std::nullopt;
    const double first = *wheelValueAt(wheel, 0);
    const double last = *wheelValueAt(wheel, rows - 1);
    return std::pair{std::min(first, last), std::max(first, last)};
}

// A sheet is named by the screen it shows: the name its root view carries.
QString screenNameIn(const QWidget *sheet)
{
    for (const View *v : sheet->findChildren<const View *>())
        if (v->owningViewController() && shown(v, sheet) && !v->accessibleName().isEmpty())
            return v->accessibleName();
    return {};
}

// Sees a sheet go, and has what it covered checked again.
class CoverWatcher : public QObject {
public:
    explicit CoverWatcher(QWidget *overlay) : QObject(overlay) { overlay->installEventFilter(this); }
    ~CoverWatcher() override
    {
        if (window_)
            AccessibleView::contentChanged(window_);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
            if (QWidget *window = static_cast<QWidget *>(watched)->parentWidget(); window && window->isWindow())
                window_ = window;
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// Qt's AT-SPI bridge passes on a selected state only with a selection event (a state-change
// event that names only "selected" is dropped), and reads the state from the item as it sends.
void sendSelectedState(QWidget *item, bool selected)
{
    QAccessibleEvent event(item, selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
    // Reading the state keeps it as what the reader was told.
    if (AccessibleView *view = liveViews().value(item))
        (void)view->state();
}

// The scroll area inside a table or collection is the widget that has the keyboard; for a
// screen reader it is the list, and the rows are its items.
class ListAreaAccessible : public QAccessibleWidget {
public:
    ListAreaAccessible(QAbstractScrollArea *area, ScrollView *list) : QAccessibleWidget(area, QAccessible::List), list_(list) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return AccessibleView::name(list());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
    QRect rect() const override { return onScreen(widget()); }
    int childCount() const override { return int(items().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const auto list = items();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() ? int(items().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    // In the order the eye reads them: rows are reused, so the order they were made in is not
    // where they stand (a month's days came out last day first).
    QList<QWidget *> items() const
    {
        QList<QWidget *> out;
        const ScrollView *scroll = list();
        if (!scroll)
            return out;
        for (QObject *o : scroll->contentContainer()->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden() && AccessibleView::isExposed(w))
                out << w;
        const bool rightToLeft = scroll->isRightToLeft();
        std::stable_sort(out.begin(), out.end(), [rightToLeft](const QWidget *a, const QWidget *b) {
            if (a->y() != b->y())
                return a->y() < b->y();
            return rightToLeft ? a->x() > b->x() : a->x() < b->x();
        });
        return out;
    }
    // None once the list is being destroyed (it is no longer a ScrollView then).
    ScrollView *list() const { return qobject_cast<ScrollView *>(list_.data()); }
    QPointer<QWidget> list_;
};

// The viewport of a scroll area (the page of a text editor, the content of a scroller) hands
// the focus to its area, so Qt would call it focused and focusable: an unnamed second focus
// under the real one. It is only the area's surface.
class ViewportAccessible : public QAccessibleWidget {
public:
    explicit ViewportAccessible(QWidget *viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        s.focusable = false;
        return s;
    }
    QRect rect() const override { return onScreen(widget()); }
};

// A plain Qt widget the kit puts among its views (the splitter between a split view's columns,
// its handle): what Qt's own interface says, at its place in the screen's pixels.
class PlainPartAccessible : public QAccessibleWidget {
public:
    PlainPartAccessible(QWidget *part, QAccessible::Role role) : QAccessibleWidget(part, role) {}

    QRect rect() const override { return onScreen(widget()); }
};

bool inKitView(const QObject *object)
{
    return qobject_cast<const View *>(object->parent()) || (object->parent() && qobject_cast<const View *>(object->parent()->parent()));
}

bool isViewport(const QObject *object)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(object->parent());
    return area && area->viewport() == object;
}

// A wheel is a spin button: its name says what it sets, its text the row it rests on as a
// reader says it ("Weekly", "2 weeks"), its value the number it shows or the place of its row
// (see wheelValueAt), which a reader can set. A turn tells the new value, with which a reader
// speaks the text; the name stays (Qt's bridge sends a new name in a form Orca cannot speak).
// Every wheel has both interfaces: a reader keeps those it first met, and a row may bind its
// wheel to words, then to numbers.
class WheelAccessible : public AccessibleView, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    explicit WheelAccessible(PickerView *wheel) : AccessibleView(wheel), known_(wheelValueNow(wheel)) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return AccessibleView::interface_cast(type);
    }

    // Both texts: the name and the rest from the view, the interface's from the wheel's row.
    using AccessibleView::text;
    // The text: what the wheel rests on, as a reader says it. Read only, no caret.
    QString text(int start, int end) const override { return spoken().mid(start, std::max(0, end - start)); }
    int characterCount() const override { return int(spoken().size()); }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QVariant currentValue() const override
    {
        const auto now = wheelValueNow(widget());
        return now ? QVariant(*now) : QVariant();
    }
    void setCurrentValue(const QVariant &value) override
    {
        auto *wheel = qobject_cast<PickerView *>(widget());
        if (!wheel || wheel->numberOfComponents() == 0 || !value.canConvert<double>())
            return;
        // The row whose value is nearest, reached as the user turns the wheel there.
        const double wanted = value.toDouble();
        int best = -1;
        for (int r = 0, rows = wheel->numberOfRowsInComponent(0); r < rows; ++r)
            if (best < 0 || std::abs(*wheelValueAt(wheel, r) - wanted) < std::abs(*wheelValueAt(wheel, best) - wanted))
                best = r;
        if (best >= 0 && best != wheel->selectedRow(0))
            wheel->turnWheelByUser(0, best - wheel->selectedRow(0));
    }
    QVariant maximumValue() const override
    {
        const auto range = wheelRange(widget());
        return range ? QVariant(range->second) : QVariant();
    }
    QVariant minimumValue() const override
    {
        const auto range = wheelRange(widget());
        return range ? QVariant(range->first) : QVariant();
    }
    QVariant minimumStepSize() const override { return 1.0; }

    // A value other than the last one told, told where the wheel can be read: a wheel that
    // turned as its row was being laid out again says so once the row shows. The first value
    // a wheel is filled with is nothing new.
    void tellValue()
    {
        QWidget *w = widget();
        auto *wheel = qobject_cast<const PickerView *>(w);
        const std::optional<double> now = wheel ? wheelValueNow(w) : std::nullopt;
        if (!w || !now || now == known_)
            return;
        if (!known_) {
            known_ = now;
            return;
        }
        if (!w->isVisible() || underSheet(w) || !isExposed(w))
            return;
        known_ = now;
        QAccessibleValueChangeEvent event(w, *now);
        QAccessible::updateAccessibility(&event);
    }

private:
    QString spoken() const
    {
        auto *wheel = qobject_cast<const PickerView *>(widget());
        return wheel ? wheelValue(wheel) : QString();
    }

    std::optional<double> known_;
};

// The plain editor inside a text field or a text view has the keyboard, so it is what a
// reader follows as the user types. Qt's own interfaces for those editors give places in
// device-independent pixels; these give them in the screen's, and otherwise tell what Qt's
// do: the text, the caret, the selection, and edits made by an assistive tool.
class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(QWidget *editor, QAccessible::Role role = QAccessible::EditableText) : QAccessibleWidget(editor, role) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QRect rect() const override { return onScreen(widget()); }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Value ? shown() : QAccessibleWidget::text(t); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !readOnly())
            replace(0, characterCount(), text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = readOnly();
        s.editable = !readOnly();
        s.selectableText = true;
        return s;
    }

    QString text(int startOffset, int endOffset) const override { return shown().mid(startOffset, endOffset - startOffset); }
    int characterCount() const override { return int(shown().size()); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    void scrollToSubstring(int, int endIndex) override { setCursorPosition(endIndex); }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void deleteText(int startOffset, int endOffset) override { edit(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { edit(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override { edit(startOffset, endOffset, text); }

protected:
    virtual QString shown() const = 0;
    virtual bool readOnly() const = 0;
    // Puts `text` in place of the characters from `from` to `to`, as typing it would.
    virtual void replace(int from, int to, const QString &text) = 0;

private:
    void edit(int from, int to, const QString &text)
    {
        const int n = characterCount();
        from = std::clamp(from, 0, n);
        to = std::clamp(to, from, n);
        if (!readOnly())
            replace(from, to, text);
    }
};

// A text field's one line, or the line a date editor's text is typed in.
class LineEditorAccessible : public EditorAccessible {
public:
    explicit LineEditorAccessible(QLineEdit *editor) : EditorAccessible(editor) {}

    using EditorAccessible::text;
    QString text(QAccessible::Text t) const override
    {
        const QString said = EditorAccessible::text(t);
        return said.isEmpty() && t == QAccessible::Description ? line()->placeholderText() : said;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = EditorAccessible::state();
        s.passwordEdit = line()->echoMode() != QLineEdit::Normal;
        return s;
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && line()->hasSelectedText()) {
            *startOffset = line()->selectionStart();
            *endOffset = *startOffset + line()->selectionLength();
        }
    }
    int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            line()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            line()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return line()->cursorPosition(); }
    void setCursorPosition(int position) override { line()->setCursorPosition(position); }
    QRect characterRect(int offset) const override
    {
        const QString t = shown();
        const int at = std::clamp(offset, 0, int(t.size()));
        const QRect caret = line()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int width = at < t.size() ? QFontMetrics(line()->font()).horizontalAdvance(t.at(at)) : 1;
        return onScreen(line(), QRect(edgeBefore(t, at), caret.y(), width, caret.height()));
    }
    // The character drawn at the point, found where characterRect puts it (the line's own
    // lookup gives the nearest gap between characters, a few pixels off inside a date editor).
    int offsetAtPoint(const QPoint &point) const override
    {
        const QString t = shown();
        const int x = fromScreen(line(), point).x();
        int low = 0, high = int(t.size());
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (edgeBefore(t, mid) <= x)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }

protected:
    QString shown() const override { return line()->echoMode() == QLineEdit::Normal ? line()->text() : line()->displayText(); }
    bool readOnly() const override { return line()->isReadOnly(); }
    void replace(int from, int to, const QString &text) override
    {
        QString now = line()->text();
        line()->setText(now.replace(from, to - from, text));
    }

    LineEditorAccessible(QWidget *editor, QAccessible::Role role) : EditorAccessible(editor, role) {}

    // Where the character at `at` of the text `t` begins, in the line's coordinates: the caret's
    // place is the line's own, and a character elsewhere is as far from it as the text between
    // them is wide.
    int edgeBefore(const QString &t, int at) const
    {
        const int caret = line()->cursorPosition();
        const int x = line()->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        const QFontMetrics metrics(line()->font());
        return at >= caret ? x + metrics.horizontalAdvance(t.mid(caret, at - caret)) : x - metrics.horizontalAdvance(t.mid(at, caret - at));
    }

    // The line that holds the text: the editor itself, or the one inside it.
    QLineEdit *line() const
    {
        if (auto *own = qobject_cast<QLineEdit *>(widget()))
            return own;
        return widget()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// The date and time editor inside a date picker: a spin button whose text is its value,
// named as its picker. Its value is the moment it shows, in seconds: a reader speaks the text
// of a spin button whose value changed, as the user steps a part up or down.
class DateEditorAccessible : public LineEditorAccessible, public QAccessibleValueInterface {
public:
    explicit DateEditorAccessible(QDateTimeEdit *editor) : LineEditorAccessible(editor, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return LineEditorAccessible::interface_cast(type);
    }
    QVariant currentValue() const override { return double(dates()->dateTime().toSecsSinceEpoch()); }
    void setCurrentValue(const QVariant &value) override
    {
        if (!readOnly() && value.canConvert<double>())
            dates()->setDateTime(QDateTime::fromSecsSinceEpoch(qint64(value.toDouble())));
    }
    QVariant maximumValue() const override { return double(dates()->maximumDateTime().toSecsSinceEpoch()); }
    QVariant minimumValue() const override { return double(dates()->minimumDateTime().toSecsSinceEpoch()); }
    QVariant minimumStepSize() const override { return 60.0; }

    using LineEditorAccessible::text;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return AccessibleView::name(widget()->parentWidget());
        return LineEditorAccessible::text(t);
    }

protected:
    // A picker turned off keeps its date whoever asks.
    bool readOnly() const override { return dates()->isReadOnly() || !widget()->isEnabled(); }

private:
    QDateTimeEdit *dates() const { return static_cast<QDateTimeEdit *>(widget()); }
};

// A text view's page of text.
class PageEditorAccessible : public EditorAccessible {
public:
    explicit PageEditorAccessible(QTextEdit *editor) : EditorAccessible(editor) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = EditorAccessible::state();
        s.multiLine = true;
        return s;
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = page()->textCursor();
        if (selectionIndex == 0 && c.hasSelection()) {
            *startOffset = c.selectionStart();
            *endOffset = c.selectionEnd();
        }
    }
    int selectionCount() const override { return page()->textCursor().hasSelection() ? 1 : 0; }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = page()->textCursor();
        c.clearSelection();
        page()->setTextCursor(c);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = cursorAt(startOffset);
        c.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        page()->setTextCursor(c);
    }
    int cursorPosition() const override { return page()->textCursor().position(); }
    void setCursorPosition(int position) override { page()->setTextCursor(cursorAt(position)); }
    QRect characterRect(int offset) const override
    {
        const int at = clamped(offset);
        const QRect caret = page()->cursorRect(cursorAt(at));
        const QString t = shown();
        const int width = at < t.size() ? QFontMetrics(page()->font()).horizontalAdvance(t.at(at)) : 1;
        return onScreen(page()->viewport(), QRect(caret.x(), caret.y(), width, caret.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return page()->cursorForPosition(fromScreen(page()->viewport(), point)).position();
    }

protected:
    QString shown() const override { return page()->toPlainText(); }
    bool readOnly() const override { return page()->isReadOnly(); }
    void replace(int from, int to, const QString &text) override
    {
        QTextCursor c = cursorAt(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.insertText(text);
    }

private:
    QTextEdit *page() const { return static_cast<QTextEdit *>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int offset) const
    {
        QTextCursor c(page()->document());
        c.setPosition(clamped(offset));
        return c;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && isViewport(object))
        return new ViewportAccessible(static_cast<QWidget *>(object));
    if (auto *line = qobject_cast<QLineEdit *>(object); line && qobject_cast<const TextField *>(object->parent()))
        return new LineEditorAccessible(line);
    if (auto *page = qobject_cast<QTextEdit *>(object); page && qobject_cast<const TextView *>(object->parent()))
        return new PageEditorAccessible(page);
    if (auto *dates = qobject_cast<QDateTimeEdit *>(object); dates && qobject_cast<const DatePicker *>(object->parent()))
        return new DateEditorAccessible(dates);
    if (className == QLatin1String("QSplitter") && inKitView(object))
        return new PlainPartAccessible(static_cast<QWidget *>(object), QAccessible::Splitter);
    if (className == QLatin1String("QSplitterHandle") && inKitView(object))
        return new PlainPartAccessible(static_cast<QWidget *>(object), QAccessible::Grip);
    auto *view = qobject_cast<View *>(object);
    if (!view || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto *wheel = qobject_cast<PickerView *>(view))
        return new WheelAccessible(wheel);
    return new AccessibleView(view);
}

// What reaches a screen reader. Qt sends an event for every widget that is shown, hidden,
// renamed or focused, seen or not: a sheet that prepares its calendar would send a thousand.
// A reader that gets a flood drops most of it and speaks seconds late, so only what the user
// can meet goes on: the views that show, the widget that has the keyboard, and of what was
// shown or hidden together only the outermost part.
QAccessible::UpdateHandler &listener()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

void deliver(QAccessibleEvent *event)
{
    if (QAccessible::UpdateHandler handler = listener()) {
        handler(event);
        return;
    }
    // Without a handler of its own Qt hands an event to its bridge to the reader.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handler);
}

// The view is where the user can meet it: shown in a shown window, not under a sheet, not
// left out of the tree.
bool showsToUser(const QWidget *w)
{
    if (!w || !w->isVisible() || !w->window()->isVisible() || underSheet(w))
        return false;
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (!AccessibleView::isExposed(p))
            return false;
    return true;
}

// A view laid out beyond the edges of what holds it (a month a calendar keeps ready beside the
// one it shows, a row out of a list's view) is not seen either; a sheet or a banner that slides
// in is told as it starts.
bool seen(const QWidget *w)
{
    if (!showsToUser(w))
        return false;
    const QAccessible::Role role = AccessibleView::role(w);
    if (w->isWindow() || role == QAccessible::Dialog || role == QAccessible::AlertMessage || role == QAccessible::Notification
        || w == QApplication::focusWidget())
        return true;
    return !w->visibleRegion().isEmpty();
}

// The focus goes to the widget that has Qt's focus, or to the row its list highlights.
bool holdsTheFocus(const QWidget *w)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !showsToUser(w))
        return false;
    if (w == focus)
        return true;
    if (isCell(w))
        if (const ScrollView *list = listOf(w))
            return AccessibleView::currentItem(list) == w && listHasFocus(list);
    return false;
}

// Where the focus went in this turn, told once the turn is over: a list that reloads under the
// focused control takes the focus and hands it back within the turn, and a reader told of both
// moves speaks the list and then the control again (or, in a flood, the wrong one).
struct PendingFocus {
    QPointer<QWidget> widget;
    int child = -1;
    bool posted = false;
    QPointer<QWidget> told;  // the last one the reader was told of
    int toldChild = -1;
};

PendingFocus &pendingFocus()
{
    static PendingFocus focus;
    return focus;
}

// The row a list highlights, when the focus is on the list itself: a reader told of the list
// and then of its row asks the whole list twice over before it speaks.
QWidget *highlightedRow(QWidget *keyboard)
{
    auto *list = qobject_cast<ScrollView *>(keyboard->parentWidget());
    if (!list || !isList(list) || list->contentContainer()->parentWidget() != keyboard)
        return nullptr;
    QWidget *row = AccessibleView::currentItem(list);
    return row && holdsTheFocus(row) ? row : nullptr;
}

// The rows whose selected state moved in this turn, told once it is over, and only where it
// ends other than it began: a list that reloads deselects and selects its rows again (home
// after a list went: a dozen events for Orca to take one by one before it speaks).
struct PendingSelection {
    QPointer<QWidget> widget;
    bool before = false;  // the state before the turn's first change
};

struct PendingSelections {
    QList<PendingSelection> rows;
    bool posted = false;
};

PendingSelections &pendingSelections()
{
    static PendingSelections selections;
    return selections;
}

bool selectedNow(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface && iface->state().selected;
}

void tellSelections()
{
    PendingSelections &selections = pendingSelections();
    selections.posted = false;
    const QList<PendingSelection> changed = std::exchange(selections.rows, {});
    for (const PendingSelection &row : changed) {
        QWidget *w = row.widget;
        if (!w || !(seen(w) || holdsTheFocus(w)))
            continue;
        const bool selected = selectedNow(w);
        if (selected == row.before)
            continue;
        QAccessibleEvent event(w, selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        deliver(&event);
    }
}

void tellFocus()
{
    // A row's state is read as the focus reaches it: what changed is told first.
    tellSelections();
    PendingFocus &focus = pendingFocus();
    focus.posted = false;
    QWidget *w = focus.widget;
    focus.widget = nullptr;
    if (!w || !holdsTheFocus(w))
        return;
    if (QWidget *row = highlightedRow(w)) {
        // With the keyboard the highlighted row is the selected one, said before its focus.
        if (!AccessibleView::isHighlightApartFromSelection(w->parentWidget())) {
            // Told even where it stayed: away from the keyboard the row was not selected.
            tellSelections();
            QAccessibleEvent event(row, QAccessible::SelectionAdd);
            deliver(&event);
        }
        w = row;
        focus.child = -1;
    }
    // Back where the reader was told it is: nothing moved for the user. A row of a list is told
    // again, though: the list may show another row in it.
    if (w == focus.told && focus.child == focus.toldChild && w == QApplication::focusWidget())
        return;
    focus.told = w;
    focus.toldChild = focus.child;
    QAccessibleEvent event(w, QAccessible::Focus);
    if (focus.child >= 0)
        event.setChild(focus.child);
    deliver(&event);
}

struct PendingShows {
    QList<QPointer<QWidget>> widgets;
    bool posted = false;
};

PendingShows &pendingShows()
{
    static PendingShows shows;
    return shows;
}

// A notification is told once per showing: what was under a sheet shows again as the sheet
// goes, and a notice told before it would be read again each time.
const char *const toldAsProperty = "_kitNotificationToldAs";
bool firstTold(QWidget *w)
{
    const QString now = w->accessibleName().isEmpty() ? AccessibleView::name(w) : w->accessibleName();
    if (w->property(toldAsProperty).toString() == now && !now.isEmpty())
        return false;
    w->setProperty(toldAsProperty, now);
    return true;
}

// What a turn showed, told once it is over: only the outermost of what showed together (the
// sheet, not each of its cells), and only what still shows.
void tellShown()
{
    // The focus first: a reader works through what it is sent in order, a few hundredths of a
    // second each, and speaks when it meets the focus (in a sheet that has just shown).
    if (pendingFocus().posted)
        tellFocus();
    PendingShows &shows = pendingShows();
    shows.posted = false;
    const QList<QPointer<QWidget>> widgets = std::exchange(shows.widgets, {});
    QSet<const QWidget *> all;
    for (const QPointer<QWidget> &w : widgets)
        if (w)
            all.insert(w);
    QSet<const QWidget *> told;
    for (const QPointer<QWidget> &w : widgets) {
        if (!w || told.contains(w) || !seen(w))
            continue;
        // A banner or a sheet is told itself, whatever showed with it: a reader speaks those.
        // A row that comes into a list, and what comes into a row, are not: the list says its
        // rows and the row its texts when read (a month of days would be forty-two events).
        const QAccessible::Role role = AccessibleView::role(w);
        const bool spoken = role == QAccessible::AlertMessage || role == QAccessible::Notification || role == QAccessible::Dialog;
        bool inner = false;
        for (const QWidget *p = w; p && !inner; p = p->parentWidget())
            inner = (p != w && all.contains(p)) || isCell(p);
        if (inner && !spoken)
            continue;
        if (role == QAccessible::Notification && !firstTold(w))
            continue;
        told.insert(w);
        QAccessibleEvent shown(w, QAccessible::ObjectShow);
        deliver(&shown);
    }
}

// Rows ticked or unticked while their list had put them away (a reload binds every row afresh,
// each in its own cell again), with the state they had before: told once the turn is over, if
// they show then and still differ. The keyboard stays on such a row, so no focus news would
// carry the change, and a row bound to the state it had says nothing.
struct PendingChecks {
    QList<QPair<QPointer<QWidget>, QVariant>> rows;
    bool posted = false;
};

PendingChecks &pendingChecks()
{
    static PendingChecks checks;
    return checks;
}

void tellChecks()
{
    PendingChecks &checks = pendingChecks();
    checks.posted = false;
    const QList<QPair<QPointer<QWidget>, QVariant>> rows = std::exchange(checks.rows, {});
    for (const auto &[row, was] : rows) {
        if (!row || row->property(checkedProperty) == was || !(seen(row) || holdsTheFocus(row)))
            continue;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(row, changed);
        deliver(&event);
        if (AccessibleView *view = liveViews().value(row))
            (void)view->state();
    }
}

bool checkPending(const QWidget *row)
{
    for (const auto &[w, before] : std::as_const(pendingChecks().rows))
        if (w == row)
            return true;
    return false;
}

void tellCheckLater(QWidget *row, const QVariant &was)
{
    PendingChecks &checks = pendingChecks();
    if (checkPending(row))
        return;  // the first state of the turn is the one the reader knew
    checks.rows.append({QPointer<QWidget>(row), was});
    if (!checks.posted) {
        checks.posted = true;
        QMetaObject::invokeMethod(
            qApp, [] { tellChecks(); }, Qt::QueuedConnection);
    }
}

void gate(QAccessibleEvent *event)
{
    QObject *object = event->object();
    if (!object || !object->isWidgetType()) {
        deliver(event);
        return;
    }
    auto *w = static_cast<QWidget *>(object);
    switch (event->type()) {
    case QAccessible::ObjectShow: {
        if (w->isWindow()) {
            deliver(event);
            return;
        }
        PendingShows &shows = pendingShows();
        shows.widgets << w;
        if (!shows.posted) {
            shows.posted = true;
            QMetaObject::invokeMethod(qApp, [] { tellShown(); }, Qt::QueuedConnection);
        }
        return;
    }
    case QAccessible::ObjectHide:
        if (!w->isVisible())
            w->setProperty(toldAsProperty, QVariant());  // shown again, it is news again
        // The part that went, not each of its insides (they hide after it), nor a row put
        // away by its list.
        if (w->isWindow() || (showsToUser(w->parentWidget()) && !isCell(rowOf(w))))
            deliver(event);
        return;
    case QAccessible::ObjectDestroyed:
        // A widget going away is not asked anything more: the reader forgets it.
        deliver(event);
        return;
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
        if (w->isWindow() || showsToUser(w->parentWidget()))
            deliver(event);
        return;
    case QAccessible::Focus: {
        if (!holdsTheFocus(w))
            return;
        PendingFocus &focus = pendingFocus();
        focus.widget = w;
        focus.child = event->child();
        if (!focus.posted) {
            focus.posted = true;
            QMetaObject::invokeMethod(qApp, [] { tellFocus(); }, Qt::QueuedConnection);
        }
        return;
    }
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove: {
        // Sent as the state has just changed: before it, the row was the other way.
        PendingSelections &selections = pendingSelections();
        if (std::none_of(selections.rows.cbegin(), selections.rows.cend(),
                         [w](const PendingSelection &p) { return p.widget == w; }))
            selections.rows << PendingSelection{w, !selectedNow(w)};
        if (!selections.posted) {
            selections.posted = true;
            QMetaObject::invokeMethod(
                qApp, [] { tellSelections(); }, Qt::QueuedConnection);
        }
        return;
    }
    case QAccessible::Alert:
        if (showsToUser(w))
            deliver(event);
        return;
    default:
        // A view being built before it is put in a window is a window of its own, never shown:
        // its name set as it loads is no news to anyone.
        if ((w->isWindow() && w->isVisible()) || seen(w) || holdsTheFocus(w))
            deliver(event);
        return;
    }
}

}  // namespace

AccessibleView::AccessibleView(QWidget *widget) : QAccessibleWidget(widget, role(widget)), key_(widget)
{
    liveViews().insert(key_, this);
}

AccessibleView::~AccessibleView()
{
    if (auto it = liveViews().find(key_); it != liveViews().end() && it.value() == this)
        liveViews().erase(it);
}

QRect AccessibleView::rect() const
{
    return onScreen(widget());
}

void AccessibleView::setRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(roleProperty, int(role));
}

void AccessibleView::setStateText(QWidget *widget, const QString &text)
{
    if (widget->property(stateTextProperty).toString() == text)
        return;
    widget->setProperty(stateTextProperty, text);
    contentChanged(widget);
}

void AccessibleView::setChecked(QWidget *widget, std::optional<bool> checked)
{
    const QVariant now = checked ? QVariant(*checked) : QVariant();
    const QVariant was = widget->property(checkedProperty);
    if (was == now)
        return;
    widget->setProperty(checkedProperty, now);
    if (!checked)
        return;
    // A row first bound as one that ticks is met with its state; one bound again while put
    // away is told once it shows.
    if (isCell(widget) && widget->isHidden()) {
        if (was.isValid() && sendsEvents())
            tellCheckLater(widget, was);
        return;
    }
    checkedChanged(widget);
}

void AccessibleView::setExposed(QWidget *widget, bool exposed)
{
    widget->setProperty(hiddenProperty, !exposed);
}

bool AccessibleView::isExposed(const QWidget *widget)
{
    return !widget->property(hiddenProperty).toBool();
}

void AccessibleView::setCurrentItem(QWidget *list, QWidget *item)
{
    if (!list)
        return;
    QPointer<QWidget> &current = currentItems()[list];
    if (current == item)
        return;
    const QPointer<QWidget> previous = current;
    current = item;
    if (!list->property("kitCurrentItemWatched").toBool()) {
        list->setProperty("kitCurrentItemWatched", true);
        QObject::connect(list, &QObject::destroyed, [list] { currentItems().remove(list); });
    }
    if (item && sendsEvents() && listHasFocus(list)) {
        // The highlight is the selection while the list has the keyboard: the row it leaves says
        // it is no longer selected, and the new one is selected before the focus announces it,
        // since a screen reader reads the state as the focus arrives.
        if (!isHighlightApartFromSelection(list)) {
            if (previous && previous != item && previous->isVisible())
                sendSelectedState(previous, false);
            sendSelectedState(item, true);
        }
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void AccessibleView::setHighlightApartFromSelection(QWidget *list)
{
    list->setProperty(highlightApartProperty, true);
}

bool AccessibleView::isHighlightApartFromSelection(const QWidget *list)
{
    return list && list->property(highlightApartProperty).toBool();
}

QWidget *AccessibleView::currentItem(const QWidget *list)
{
    // A list that reloaded since may show another row in the cell it named: ask it for the
    // row it highlights now.
    if (const auto *scroll = qobject_cast<const ScrollView *>(list))
        if (View *live = scroll->focusedItemView())
            return live;
    const auto it = currentItems().constFind(list);
    return it == currentItems().constEnd() ? nullptr : it->data();
}

void AccessibleView::selectionChanged(QWidget *item, bool selected)
{
    if (!sendsEvents() || !item->isVisible())
        return;
    sendSelectedState(item, selected);
}

void AccessibleView::checkedChanged(QWidget *control)
{
    if (!sendsEvents())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
    if (AccessibleView *view = liveViews().value(control))
        (void)view->state();
}

void AccessibleView::contentChanged(QWidget *widget)
{
    if (!widget || !sendsEvents())
        return;
    PendingChanges &changes = pending();
    changes.widgets << widget;
    if (changes.posted)
        return;
    changes.posted = true;
    // At the end of the turn: a row bound anew changes several texts, and the reader hears the
    // name they make together.
    QMetaObject::invokeMethod(qApp, [] { tellPendingChanges(); }, Qt::QueuedConnection);
}

void AccessibleView::setName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() == name)
        return;
    // Qt announces a new accessible name itself.
    widget->setAccessibleName(name);
    if (AccessibleView *view = liveViews().value(widget); view && view->toldName_)
        view->toldName_ = AccessibleView::name(widget);
    contentChanged(widget);
}

void AccessibleView::setNameMaker(QWidget *widget, std::function<QString()> maker)
{
    if (!maker) {
        nameMakers().remove(widget);
        return;
    }
    const bool known = nameMakers().contains(widget);
    nameMakers().insert(widget, std::move(maker));
    if (!known)
        QObject::connect(widget, &QObject::destroyed, [widget] { nameMakers().remove(widget); });
    contentChanged(widget);
}

void AccessibleView::coversWhatIsUnder(QWidget *overlay)
{
    new CoverWatcher(overlay);
}

void AccessibleView::tellPendingChanges()
{
    PendingChanges &changes = pending();
    changes.posted = false;
    const QList<QPointer<QWidget>> changed = std::exchange(changes.widgets, {});
    if (!sendsEvents())
        return;
    // A change reaches the names of what holds the view (a row says its texts, a sheet its
    // heading) and of the controls its row names (a switch says the label beside it).
    QSet<QWidget *> candidates;
    QSet<const QWidget *> rows;
    for (const QPointer<QWidget> &w : changed) {
        if (!w)
            continue;
        for (QWidget *up = w; up; up = up->parentWidget()) {
            candidates.insert(up);
            if (up->isWindow())
                break;
        }
        rows.insert(rowOf(w));
    }
    rows.remove(nullptr);
    for (auto it = liveViews().cbegin(); it != liveViews().cend(); ++it)
        for (const QWidget *up = it.key(); up; up = up->parentWidget())
            if (rows.contains(up)) {
                candidates.insert(const_cast<QWidget *>(it.key()));
                break;
            }
    for (QWidget *w : std::as_const(candidates))
        if (AccessibleView *view = liveViews().value(w))
            view->tellChanges();
    // A new value after every new name: the reader says the value with the name it has now.
    for (QWidget *w : std::as_const(candidates))
        if (auto *wheel = dynamic_cast<WheelAccessible *>(liveViews().value(w)))
            wheel->tellValue();
}

void AccessibleView::tellChanges()
{
    QWidget *w = widget();
    if (!w)
        return;
    const QAccessible::State now = currentState();
    if (toldState_) {
        const QAccessible::State was = std::exchange(*toldState_, now);
        // Qt says itself when a view is shown or hidden; that a sheet covers it only the kit knows.
        const bool covered = now.invisible && w->isVisible();
        if (w->isVisible() && covered != toldCovered_) {
            QAccessibleEvent event(w, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&event);
        }
        toldCovered_ = covered;
        if (!now.invisible && was.checked != now.checked && !checkPending(w)) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(w, changed);
            QAccessible::updateAccessibility(&event);
        }
        if (!now.invisible && was.disabled != now.disabled) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(w, changed);
            QAccessible::updateAccessibility(&event);
        }
        if (!now.invisible && was.selected != now.selected)
            sendSelectedState(w, now.selected);
    }
    // A name is told again only where it can be read: a row waiting for reuse says nothing.
    if (now.invisible || !w->isVisible())
        return;
    if (toldName_) {
        const QString name = AccessibleView::name(w);
        // A text inside a row is told with the row's new name, not again on its own.
        const bool partOfRow = qobject_cast<const Label *>(w) && isCell(rowOf(w));
        if (name != *toldName_ && partOfRow)
            toldName_ = name;
        if (name != *toldName_) {
            toldName_ = name;
            QAccessibleEvent event(w, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void AccessibleView::nameInnerPart(const QWidget *owner, QWidget *inner)
{
    const QString n = name(owner);
    if (inner->accessibleName() != n)
        inner->setAccessibleName(n);
}

void AccessibleView::announce(QWidget *widget)
{
    if (role(widget) != QAccessible::AlertMessage && role(widget) != QAccessible::Notification)
        for (QWidget *inner : widget->findChildren<QWidget *>())
            if (role(inner) == QAccessible::AlertMessage || role(inner) == QAccessible::Notification) {
                widget = inner;
                break;
            }
    if (!sendsEvents() || !showsToUser(widget))
        return;
    // At once, not with what the turn showed: the reader hears the banner as it comes.
    if (role(widget) == QAccessible::Notification)
        firstTold(widget);
    QAccessibleEvent shown(widget, QAccessible::ObjectShow);
    deliver(&shown);
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString AccessibleView::name(const QWidget *widget)
{
    if (!widget)
        return {};
    // A wheel says what it sets; the row it rests on is its text and value.
    if (qobject_cast<const PickerView *>(widget))
        return widget->accessibleName().isEmpty() ? labelBeside(widget) : widget->accessibleName();
    if (const auto maker = nameMakers().constFind(widget); maker != nameMakers().constEnd())
        if (QString made = (*maker)(); !made.isEmpty())
            return made;
    if (role(widget) == QAccessible::Dialog && widget->accessibleName().isEmpty()) {
        const QString screen = screenNameIn(widget);
        return screen.isEmpty() ? headingOf(widget) : screen;
    }
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (auto *button = qobject_cast<const Button *>(widget)) {
        if (const auto title = button->currentTitle(); title && !title->trimmed().isEmpty())
            return title->simplified();
        return {};
    }
    if (auto *field = qobject_cast<const TextField *>(widget)) {
        if (!field->placeholder().isEmpty())
            return field->placeholder();
        return labelBeside(widget);
    }
    if (qobject_cast<const Label *>(widget))
        return shownText(widget);
    if (isCell(widget)) {
        QString texts = joinedTexts(widget);
        // A row that holds only a wheel says what the wheel sets and the value it rests on.
        if (texts.isEmpty())
            for (const QWidget *inner : widget->findChildren<const QWidget *>())
                if (isSpinButton(inner) && shown(inner, widget)) {
                    texts = name(inner);
                    if (auto *wheel = qobject_cast<const PickerView *>(inner); wheel && !wheelValue(wheel).isEmpty())
                        texts = texts.isEmpty() ? wheelValue(wheel) : texts + QStringLiteral(", ") + wheelValue(wheel);
                    break;
                }
        const QString state = widget->property(stateTextProperty).toString();
        return state.isEmpty() ? texts : texts.isEmpty() ? state : texts + QStringLiteral(", ") + state;
    }
    if (qobject_cast<const TableViewHeaderFooterView *>(widget))
        return joinedTexts(widget);
    if (widget->isWindow())
        return widget->windowTitle();
    if (auto *textView = qobject_cast<const TextView *>(widget); textView && !textView->isEditable() && !shownText(textView).isEmpty())
        return shownText(textView);
    if (qobject_cast<const Switch *>(widget) || qobject_cast<const TextView *>(widget) || qobject_cast<const DatePicker *>(widget)
        || qobject_cast<const PickerView *>(widget) || qobject_cast<const SegmentedControl *>(widget))
        return labelBeside(widget);
    return {};
}

QAccessible::Role AccessibleView::role(const QWidget *widget)
{
    if (View::hasMark(widget, roleProperty))
        return QAccessible::Role(widget->property(roleProperty).toInt());
    if (widget->isWindow())
        return QAccessible::Window;
    if (qobject_cast<const Switch *>(widget))
        return QAccessible::CheckBox;
    if (qobject_cast<const Button *>(widget))
        return QAccessible::Button;
    // A field with its editor inside is met as that editor: the frame around it would be read
    // as a second text of the same name.
    if (framesAnEditor(widget))
        return QAccessible::Client;
    if (qobject_cast<const TextField *>(widget) || qobject_cast<const TextView *>(widget))
        return QAccessible::EditableText;
    if (qobject_cast<const SegmentedControl *>(widget))
        return QAccessible::PageTabList;
    if (qobject_cast<const DatePicker *>(widget) || qobject_cast<const PickerView *>(widget))
        return QAccessible::SpinBox;
    if (isCell(widget))
        return QAccessible::ListItem;
    // The list a reader meets is the scroll area inside, which holds the rows; the view around
    // it is only its frame (a list in a list is read as a nested one).
    if (isList(widget))
        return QAccessible::Client;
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
    case QAccessible::Name:
        // The scroll area inside says the list's name, the editor inside the field's.
        if (isList(widget()) || framesAnEditor(widget()))
            return {};
        return *(toldName_ = name(widget()));
    case QAccessible::Value:
        if (auto *wheel = qobject_cast<const PickerView *>(widget()))
            return wheelValue(wheel);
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

QAccessible::Role AccessibleView::role() const
{
    return role(widget());
}

QAccessibleInterface *AccessibleView::parent() const
{
    // A row's parent is its list (the scroll area that has the keyboard), not the plain
    // widget that holds the rows.
    if (isCell(widget()))
        if (const ScrollView *list = listOf(widget()))
            return QAccessible::queryAccessibleInterface(list->contentContainer()->parentWidget());
    return QAccessibleWidget::parent();
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> AccessibleView::relations(QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> out = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Labelled) || !qobject_cast<const Label *>(widget()))
        return out;
    for (QWidget *p = widget()->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (isCell(p) || qobject_cast<const TableViewHeaderFooterView *>(p)) {
            if (QAccessibleInterface *row = QAccessible::queryAccessibleInterface(p))
                out.append({row, QAccessible::Labelled});
            break;
        }
    return out;
}

void AccessibleView::speakForList(ScrollView *list)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(list->contentContainer()->parentWidget());
    if (area)
        QAccessible::registerAccessibleInterface(new ListAreaAccessible(area, list));
}

// What a reader meets as one thing, asked nothing of its insides. What a sheet covers is out of
// its reach, as it is for the mouse and for Tab: Qt's own parts inside (a field's editor) would
// still call themselves showing. A button's name says its title, and its image says nothing.
namespace {
bool isLeaf(const QWidget *w) { return underSheet(w) || qobject_cast<const Button *>(w) || (isCell(w) && !holdsControl(w)); }
}  // namespace

int AccessibleView::childCount() const
{
    if (isLeaf(widget()))
        return 0;
    int n = 0;
    for (int i = 0, all = QAccessibleWidget::childCount(); i < all; ++i)
        if (QAccessibleInterface *c = QAccessibleWidget::child(i); c && (!c->object() || !c->object()->isWidgetType() || isExposed(static_cast<QWidget *>(c->object()))))
            ++n;
    return n;
}

QAccessibleInterface *AccessibleView::child(int index) const
{
    if (isLeaf(widget()))
        return nullptr;
    for (int i = 0, all = QAccessibleWidget::childCount(); i < all; ++i) {
        QAccessibleInterface *c = QAccessibleWidget::child(i);
        if (!c || (c->object() && c->object()->isWidgetType() && !isExposed(static_cast<QWidget *>(c->object()))))
            continue;
        if (index-- == 0)
            return c;
    }
    return nullptr;
}

int AccessibleView::indexOfChild(const QAccessibleInterface *target) const
{
    for (int i = 0, n = childCount(); i < n; ++i)
        if (child(i) == target)
            return i;
    return -1;
}

QAccessible::State AccessibleView::state() const
{
    toldState_ = currentState();
    toldCovered_ = toldState_->invisible && widget()->isVisible();
    return *toldState_;
}

QAccessible::State AccessibleView::currentState() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (!isExposed(widget()) || underSheet(widget())) {
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    if (isCell(widget())) {
        // A row takes the focus through its list: it is the list's highlighted one.
        const ScrollView *list = listOf(widget());
        s.focusable = true;
        s.selectable = true;
        // The highlighted one is the selected one while the list has the keyboard, as in any
        // list box where the selection follows the arrows.
        s.focused = list && currentItem(list) == widget() && listHasFocus(list);
        s.selected = (s.focused && !isHighlightApartFromSelection(list))
            || (qobject_cast<const TableViewCell *>(widget()) ? static_cast<const TableViewCell *>(widget())->isSelected()
                                                              : static_cast<const CollectionViewCell *>(widget())->isSelected());
    }
    if (const QVariant checked = widget()->property(checkedProperty); checked.isValid()) {
        s.checkable = true;
        s.checked = checked.toBool();
    }
    if (auto *control = qobject_cast<const Control *>(widget())) {
        if (!control->isEnabled())
            s.disabled = true;
        if (control->isSelected())
            s.selected = true;
    }
    // A button that ticks says its selected state as checked, and is not a selected item.
    if (role() == QAccessible::CheckBox || role() == QAccessible::RadioButton) {
        if (auto *button = qobject_cast<const Button *>(widget())) {
            s.checkable = true;
            s.checked = button->isSelected();
            s.selected = false;
        }
    }
    if (auto *toggle = qobject_cast<const Switch *>(widget())) {
        s.checkable = true;
        s.checked = toggle->isOn();
    }
    // The sheet on top is the window a reader works in (Orca takes a focus's dialog for it): a
    // click in it that finds that window not active makes the reader leave the focused control
    // for the program's frame, and say nothing more of it.
    if (role() == QAccessible::Dialog && widget()->isActiveWindow())
        s.active = true;
    return s;
}

QStringList AccessibleView::actionNames() const
{
    if (role() == QAccessible::CheckBox)
        return {toggleAction()};
    if (qobject_cast<const Button *>(widget()) || qobject_cast<const Switch *>(widget()))
        return {pressAction()};
    return QAccessibleWidget::actionNames();
}

void AccessibleView::doAction(const QString &actionName)
{
    auto *control = qobject_cast<Control *>(widget());
    if (control && (actionName == pressAction() || actionName == toggleAction()) && control->isEnabled()) {
        control->sendActions(ControlEvent::touchUpInside);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void AccessibleView::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        QAccessible::installUpdateHandler(gate);
        // Once the program lost the keyboard (another window took it), the focus coming back
        // is news to the reader.
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
            if (!now)
                pendingFocus().told = nullptr;
        });
        return true;
    }();
    (void)installed;
}

void AccessibleView::listenInstead(QAccessible::UpdateHandler handler)
{
    listener() = handler;
}

}  // namespace kit

namespace kit {

void announceNotice(QWidget *anchor, const QString &text)
{
    QWidget *window = anchor ? anchor->window() : nullptr;
    if (!window || text.isEmpty() || !sendsEvents())
        return;
    static const QString noticeName = QStringLiteral("screenReaderNotice");
    auto *notice = window->findChild<View *>(noticeName, Qt::FindDirectChildrenOnly);
    if (!notice) {
        // One pixel without paint in the corner, above every sheet so none covers it; the mouse
        // passes through and the keyboard never stops on it.
        notice = new View(window);
        notice->setObjectName(noticeName);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setGeometry(0, 0, 1, 1);
        AccessibleView::setRole(notice, QAccessible::Notification);
    }
    // Shown again, it is read again: the reader speaks a notification as it comes to show.
    notice->hide();
    notice->setAccessibleName(text);
    notice->raise();
    notice->show();
}

}  // namespace kit
