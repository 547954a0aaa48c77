/*
 * Carries changes into an existing iCalendar text while keeping the other lines as they were
 * folded and spelled. keep parses three texts into component trees: the previous text, a reread
 * form of it and the newly encoded one. Comparing the last two shows which properties differ;
 * those come from the encoded text, the rest from the previous one. Comparison uses unfolded
 * lines, output uses the raw ones, so each item carries both.
 */
#include "mirror/UntouchedLines.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A content line as it stood (its physical lines) and unfolded, or a component.
struct Item {
    QString raw;       // physical lines joined by CRLF, without the last line break
    QString unfolded;  // for a property
    QString name;      // property or component name, upper case
    // Null for a property. Otherwise it points at a component held in the enclosing component's
    // owned list, so an Item must not outlive that component.
    struct Component *component = nullptr;
};

struct Component {
    QString name;
    QString beginRaw, endRaw;
    std::vector<Item> items;
    // Holds the sub-components that items point to; being on the heap, they keep their addresses
    // when either vector grows.
    std::vector<std::unique_ptr<Component>> owned;

    // The component's text, its own lines unfolded, for comparing.
    QString flat() const
    {
        QString out = QStringLiteral("BEGIN:") + name + QLatin1Char('\n');
        for (const Item &i : items)
            out += i.component ? i.component->flat() : i.unfolded + QLatin1Char('\n');
        return out + QStringLiteral("END:") + name + QLatin1Char('\n');
    }
    QString raw() const
    {
        QString out = beginRaw + QStringLiteral("\r\n");
        for (const Item &i : items)
            out += i.component ? i.component->raw() : i.raw + QStringLiteral("\r\n");
        return out + endRaw + QStringLiteral("\r\n");
    }
};

// Cuts at the first ';' or ':', so parameters do not count: "due;VALUE=DATE:20300101" gives "DUE".
// A line with neither is taken whole.
QString propertyName(const QString &unfolded)
{
    qsizetype end = 0;
    while (end < unfolded.size() && unfolded[end] != QLatin1Char(';') && unfolded[end] != QLatin1Char(':'))
        ++end;
    return unfolded.left(end).trimmed().toUpper();
}

// Nothing when the text is not one well-nested VCALENDAR.
std::unique_ptr<Component> parse(const QString &text)
{
    QStringList physical = text.split(QLatin1Char('\n'));
    // Accepts both LF and CRLF input; raw() always writes CRLF.
    for (QString &l : physical)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    std::vector<Item> logical;
    for (const QString &l : physical) {
        // A leading space or tab marks a folded line. Only that one character is dropped:
        // "SUMMARY:Buy m" followed by " ilk" unfolds to "SUMMARY:Buy milk", while raw keeps the
        // break.
        if ((l.startsWith(QLatin1Char(' ')) || l.startsWith(QLatin1Char('\t'))) && !logical.empty()) {
            logical.back().raw += QStringLiteral("\r\n") + l;
            // Blank lines are dropped here and so do not appear in the merged text.
            logical.back().unfolded += l.mid(1);
        } else if (!l.isEmpty()) {
            logical.push_back({l, l, propertyName(l), nullptr});
        }
    }
    std::unique_ptr<Component> root;
    std::vector<Component *> stack;
    for (Item &i : logical) {
        const QString upper = i.unfolded.trimmed().toUpper();
        if (upper.startsWith(QLatin1String("BEGIN:"))) {
            auto c = std::make_unique<Component>();
            c->name = upper.mid(6).trimmed();
            c->beginRaw = i.raw;
            // Taken before the move below; the component itself stays where it is, so the pointer
            // remains good on the stack.
            Component *p = c.get();
            if (stack.empty()) {
                if (root)
                    return nullptr;
                root = std::move(c);
            } else {
                // The holder marks the sub-component's place among its parent's lines, so raw()
                // writes everything in the original order.
                Item holder;
                holder.name = p->name;
                holder.component = p;
                stack.back()->items.push_back(holder);
                stack.back()->owned.push_back(std::move(c));
            }
            stack.push_back(p);
        } else if (upper.startsWith(QLatin1String("END:"))) {
            // An END must close the innermost open component; a stray or crossed one rejects the
            // whole text.
            if (stack.empty() || stack.back()->name != upper.mid(4).trimmed())
                return nullptr;
            stack.back()->endRaw = i.raw;
            stack.pop_back();
        } else {
            if (stack.empty())
                return nullptr;
            stack.back()->items.push_back(i);
        }
    }
    if (!root || !stack.empty() || root->name != QLatin1String("VCALENDAR"))
        return nullptr;
    return root;
}

// Looks only at direct children and takes the first match. Further VTODOs in the previous text are
// copied through unmerged, and those in the encoded text are ignored.
Component *firstTodo(Component &cal)
{
    for (Item &i : cal.items)
        if (i.component && i.name == QLatin1String("VTODO"))
            return i.component;
    return nullptr;
}

// Everything of one name in a component, as compared: the lines of a property, the text of a
// sub-component.
QStringList group(const Component &c, const QString &name)
{
    QStringList out;
    for (const Item &i : c.items)
        if (i.name == name)
            out << (i.component ? i.component->flat() : i.unfolded);
    return out;
}

// Gives an empty string when the name does not occur, which is how a property gets removed in
// mergedTodo.
QString rawGroup(const Component &c, const QString &name)
{
    QString out;
    for (const Item &i : c.items)
        if (i.name == name)
            out += i.component ? i.component->raw() : i.raw + QStringLiteral("\r\n");
    return out;
}

// Decides name by name, not line by line. If reread and encoded agree, the previous lines stay;
// that includes a property found in neither, as two empty groups are equal. If they differ, the
// encoded group replaces all previous lines of that name: a DUE present in reread but gone from
// encoded disappears. Repeated names are written together where the first one stood.
QString mergedTodo(const Component &previous, const Component &reread, const Component &encoded)
{
    QString out = previous.beginRaw + QStringLiteral("\r\n");
    QStringList done;
    for (const Item &i : previous.items) {
        if (done.contains(i.name))
            continue;
        done << i.name;
        if (group(reread, i.name) == group(encoded, i.name))
            out += rawGroup(previous, i.name);
        else
            out += rawGroup(encoded, i.name);
    }
    // Names the previous to-do lacked. A COMPLETED line found only in the encoded text is appended
    // here.
    for (const Item &i : encoded.items) {
        if (done.contains(i.name))
            continue;
        done << i.name;
        // Only what the changes added: not what reading alone makes up (libical's X-LIC-ERROR).
        if (group(reread, i.name) != group(encoded, i.name))
            out += rawGroup(encoded, i.name);
    }
    return out + previous.endRaw + QStringLiteral("\r\n");
}

QString tzid(const Component &zone)
{
    for (const Item &i : zone.items)
        if (!i.component && i.name == QLatin1String("TZID"))
            return i.unfolded.mid(i.unfolded.indexOf(QLatin1Char(':')) + 1);
    return QString();
}

}  // namespace

namespace UntouchedLines {

QString keep(const QString &previousText, const QString &rereadText, const QString &encodedText)
{
    const auto previous = parse(previousText);
    const auto reread = parse(rereadText);
    const auto encoded = parse(encodedText);
    // Without three parsable calendars, each with a to-do, no comparison is possible, so the
    // encoded text is returned whole and nothing of the previous one is kept.
    if (!previous || !reread || !encoded)
        return encodedText;
    Component *prevTodo = firstTodo(*previous);
    Component *rereadTodo = firstTodo(*reread);
    Component *encodedTodo = firstTodo(*encoded);
    if (!prevTodo || !rereadTodo || !encodedTodo)
        return encodedText;
    // The calendar as it stood, with the to-do merged and any zone the new text brought.
    QStringList zones;
    // Zones are matched by TZID alone, so one already present keeps its previous definition even
    // if the encoded text defines it differently.
    for (const Item &i : previous->items)
        if (i.component && i.name == QLatin1String("VTIMEZONE"))
            zones << tzid(*i.component);
    QString out = previous->beginRaw + QStringLiteral("\r\n");
    // Calendar-level properties also come from the previous text, whatever the encoded one says.
    // Property items have a null component and so never match prevTodo.
    for (const Item &i : previous->items) {
        if (i.component == prevTodo)
            out += mergedTodo(*prevTodo, *rereadTodo, *encodedTodo);
        else
            out += i.component ? i.component->raw() : i.raw + QStringLiteral("\r\n");
    }
    // A changed date may refer to a zone the previous text did not define; without its VTIMEZONE
    // that TZID would point at nothing.
    for (const Item &i : encoded->items)
        if (i.component && i.name == QLatin1String("VTIMEZONE") && !zones.contains(tzid(*i.component)))
            out += i.component->raw();
    return out + previous->endRaw + QStringLiteral("\r\n");
}

}  // namespace UntouchedLines
