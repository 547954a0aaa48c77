/*
 * Keeps a string beside a list of attribute runs and turns the pair into HTML. Runs are appended
 * as they come, not merged or split; overlaps are settled on reading, so their order in the list
 * decides which value wins. toHtml cuts the text at the run borders and asks attributesAt for the
 * look of each piece.
 */
#include "platform/kit/text/AttributedString.h"

#include <algorithm>
#include <set>

namespace kit {

AttributedString::AttributedString(QString string, const TextAttributes &attributes)
    : string_(std::move(string))
{
    runs_.push_back(Run{0, string_.size(), attributes});
}

void AttributedString::addAttributes(const TextAttributes &attributes, qsizetype location, qsizetype length)
{
    // Clamped to the string: with 5 characters, location 3 and length 10 give a run from 3 to 5. A
    // range left empty adds no run.
    const qsizetype start = std::clamp<qsizetype>(location, 0, string_.size());
    const qsizetype end = std::clamp<qsizetype>(location + length, start, string_.size());
    if (end > start)
        runs_.push_back(Run{start, end - start, attributes});
}

void AttributedString::append(const AttributedString &other)
{
    // Taken before the string grows: the other's runs shift by the old length.
    const qsizetype offset = string_.size();
    string_ += other.string_;
    for (Run r : other.runs_) {
        r.location += offset;
        runs_.push_back(r);
    }
}

TextAttributes AttributedString::attributesAt(qsizetype index) const
{
    TextAttributes merged;
    for (const Run &r : runs_) {
        if (index < r.location || index >= r.location + r.length)
            continue;
        const TextAttributes &a = r.attributes;
        if (a.font)
            merged.font = a.font;
        if (a.foregroundColor)
            merged.foregroundColor = a.foregroundColor;
        if (a.kern)
            merged.kern = a.kern;
        // These two add up: unlike font, colour and kern, a later run cannot switch them off
        // again.
        merged.strikethrough = merged.strikethrough || a.strikethrough;
        merged.underline = merged.underline || a.underline;
    }
    return merged;
}

QString AttributedString::toHtml(UserInterfaceStyle style) const
{
    // No run starts or ends between neighbouring cuts, so the attributes at a piece's first
    // character hold for all of it. Runs 0 to 5 and 1 to 4 give the cuts 0, 1, 4, 5 and three
    // spans; an empty string gives none.
    std::set<qsizetype> cuts{0, string_.size()};
    for (const Run &r : runs_) {
        cuts.insert(r.location);
        cuts.insert(r.location + r.length);
    }
    QString html;
    qsizetype from = 0;
    for (qsizetype to : cuts) {
        if (to <= from)
            continue;
        const TextAttributes a = attributesAt(from);
        QStringList css;
        if (a.font) {
            const QFont f = a.font->qfont();
            css << QStringLiteral("font-family:'%1'").arg(f.family().toHtmlEscaped())
                << QStringLiteral("font-size:%1px").arg(f.pixelSize())
                << QStringLiteral("font-weight:%1").arg(int(f.weight()));
            if (a.font->isSmallCaps())
                css << QStringLiteral("font-variant:small-caps");
        }
        if (a.foregroundColor) {
            const QColor c = a.foregroundColor->resolved(style);
            css << QStringLiteral("color:rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
        }
        QStringList decorations;
        if (a.strikethrough)
            decorations << QStringLiteral("line-through");
        if (a.underline)
            decorations << QStringLiteral("underline");
        // One property carries both lines, as a second text-decoration would replace the first.
        if (!decorations.isEmpty())
            css << QStringLiteral("text-decoration:%1").arg(decorations.join(QLatin1Char(' ')));
        if (a.kern)
            css << QStringLiteral("letter-spacing:%1px").arg(*a.kern);
        QString text = string_.mid(from, to - from).toHtmlEscaped();
        // Done after escaping, or the tag itself would show as text.
        text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css.join(QLatin1Char(';')), text);
        from = to;
    }
    return html;
}

}  // namespace kit
