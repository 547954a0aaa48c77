/*
 * Measures and paints a label's text, plain or attributed. Changes of text, font or line count go
 * through changed(), which drops the kept sizes and asks for a new layout and a repaint. The size
 * queries all end in textSize, which remembers two plain-text results. drawContent takes the same
 * wrapping decisions as the measuring code, so the two have to be changed together or text will
 * not fit the room reserved for it. Attributed text goes through a QTextDocument in both.
 */
#include "platform/kit/text/Label.h"

#include "platform/kit/text/TextBounds.h"
#include "platform/kit/views/AccessibleView.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace kit {
namespace {
// Stands for "no limit" as a width or a height.
constexpr double unbounded = 1e6;

// A few thousand characters fill any label; a longer name is never measured or drawn whole.
QString laidOut(const QString &text, int lines)
{
    // A line count of 0 means unlimited and gets the allowance of 20 lines; 3 lines get three
    // times kOneLine.
    const int most = lines == 1 ? TextBounds::kOneLine : lines > 0 ? lines * TextBounds::kOneLine : 20 * TextBounds::kOneLine;
    return TextBounds::forLayout(text, most);
}

// Wrapped lines where a word is wider than the label (a long path or address): broken at word
// boundaries, and inside such a word where the line ends, as the platform's labels wrap, so
// no part of it is cut off. Gives the height of the lines laid out in `layout`.
double layOutBreakingWords(QTextLayout &layout, const QFontMetricsF &fm, double width, int lines, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    // With lines at 0 the loop ends when the text runs out; otherwise text past the last allowed
    // line is not laid out. Two lines at a spacing of 20 sit at 0 and 20 and give a height of 40.
    for (int n = 0; lines == 0 || n < lines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += fm.lineSpacing();
    }
    layout.endLayout();
    return y;
}

QString withLineSeparators(QString t)
{
    // QTextLayout does not break at a newline character, but does at a line separator.
    return t.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// The text with a word joiner wherever the line-breaking rules allow a break inside a word
// ("I/|O", "read-|only"), so wrapped lines break between words only, and inside a word only
// when it is wider than the line. The joiner takes no room and is not drawn.
QString wordsKeptWhole(const QString &t)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, t);
    QString out;
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < t.size(); at = breaks.toNextBoundary()) {
        // A break after a space lies between words and stays. In "read-only" the break at 5
        // follows the hyphen, so a joiner goes in there.
        if (t[at - 1].isSpace())
            continue;
        if (out.isEmpty())
            out.reserve(t.size() + 16);
        out += QStringView(t).mid(from, at - from);
        out += QChar(0x2060);
        from = at;
    }
    // Nothing was inserted, so the text goes back as it came.
    if (from == 0)
        return t;
    out += QStringView(t).mid(from);
    return out;
}
}

Label::Label(QWidget *parent)
    : View(parent)
{
    // Clicks pass through to whatever lies beneath the label.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setUserInteractionEnabled(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setSizePolicy(policy);
}

QString Label::text() const
{
    return attributed_ ? attributed_->string() : text_;
}

void Label::setText(const QString &text)
{
    // Bound again to the same text (a reused row): nothing to measure or draw again.
    if (!attributed_ && text == text_)
        return;
    // Going from attributed to plain counts as a change even for the same string, as the runs go
    // away.
    attributed_.reset();
    text_ = text;
    changed();
    AccessibleView::contentChanged(this);
}

void Label::setAttributedText(const std::optional<AttributedString> &text)
{
    attributed_ = text;
    // The plain copy lets textSize and drawContent test for emptiness without looking at the runs.
    text_ = text ? text->string() : QString();
    changed();
    AccessibleView::contentChanged(this);
}

void Label::setFont(const Font &font)
{
    font_ = font;
    changed();
}

void Label::setTextColor(const Color &color)
{
    textColor_ = color;
    update();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    // Wrapped plain text is measured with the alignment flags, so the kept sizes no longer hold.
    forgetMeasurements();
    update();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    lineBreak_ = mode;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, unlimited. The size policy has to agree with hasHeightForWidth, as
    // any count but 1 makes the height depend on the width.
    lines_ = qMax(0, lines);
    QSizePolicy p = sizePolicy();
    p.setHeightForWidth(lines_ != 1);
    setSizePolicy(p);
    changed();
}

void Label::setEnabled(bool enabled)
{
    enabled_ = enabled;
    update();
}

void Label::forgetMeasurements()
{
    measured_[0] = measured_[1] = Measured{};
}

void Label::changed()
{
    forgetMeasurements();
    // The present width was given for the old content, so sizeHint goes back to the unwrapped size
    // until the next resize.
    fitted_ = false;
    updateGeometry();
    if (auto *s = superview())
        s->setNeedsLayout();
    update();
}

Qt::Alignment Label::qtAlignment() const
{
    switch (alignment_) {
    case TextAlignment::center: return Qt::AlignHCenter;
    case TextAlignment::right: return Qt::AlignRight;
    case TextAlignment::justified: return Qt::AlignJustify;
    case TextAlignment::left:
    case TextAlignment::natural: return Qt::AlignLeft;
    }
    return Qt::AlignLeft;
}

QSizeF Label::textSize(double maxWidth) const
{
    if (attributed_) {
        if (text_.isEmpty())
            return QSizeF(0, 0);
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(font_.qfont());
        doc.setHtml(attributed_->toHtml(traitCollection().userInterfaceStyle));
        if (lines_ != 1)
            doc.setTextWidth(maxWidth);
        return doc.size();
    }
    // One line is as wide as its text at any width.
    const double key = lines_ == 1 ? -2 : maxWidth;
    // Exact comparison is enough: a repeated question brings the very same width. One-line labels
    // share a single key, so any width finds the same entry.
    for (const Measured &m : measured_)
        if (m.maxWidth == key)
            return m.size;
    const QString t = laidOut(text_, lines_);
    const QSizeF size = t.isEmpty() ? QSizeF(0, 0) : plainTextSize(t, maxWidth);
    measured_[nextMeasured_] = {key, size};
    // The two slots are overwritten in turn, so the unwrapped size and the size at the current
    // width can be kept side by side.
    nextMeasured_ = 1 - nextMeasured_;
    return size;
}

QSizeF Label::plainTextSize(const QString &t, double maxWidth) const
{
    const QFontMetricsF fm(font_.qfont());
    if (lines_ == 1)
        return QSizeF(std::ceil(fm.horizontalAdvance(t)), std::ceil(fm.height()));
    const QString wrapped = wordsKeptWhole(t);
    QRectF r = fm.boundingRect(QRectF(0, 0, maxWidth, unbounded), Qt::TextWordWrap | int(qtAlignment()), wrapped);
    // The rectangle comes out wider than asked when a single word does not fit; half a pixel is
    // allowed for rounding. At a width of 100, a word of 140 leads to the layout that breaks
    // inside words, and the width reported is 100.
    if (r.width() > maxWidth + 0.5) {
        QTextLayout layout(withLineSeparators(wrapped), font_.qfont());
        return QSizeF(std::ceil(maxWidth), std::ceil(layOutBreakingWords(layout, fm, maxWidth, lines_, qtAlignment())));
    }
    double h = r.height();
    // Five lines at a spacing of 20 need 100, but a limit of 2 lines reports 40.
    if (lines_ > 0)
        h = std::min(h, lines_ * fm.lineSpacing());
    return QSizeF(std::ceil(r.width()), std::ceil(h));
}

QSize Label::sizeHint() const
{
    // Once resized, a wrapping label hints the height it needs at its current width; before that,
    // its size without wrapping.
    const QSizeF s = textSize(fitted_ && width() > 0 && lines_ != 1 ? width() : unbounded);
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void Label::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    fitted_ = true;
}

QSize Label::minimumSizeHint() const
{
    // One line may be squeezed to no width, since drawing can shorten it, but keeps its height.
    return lines_ == 1 ? QSize(0, sizeHint().height()) : QSize(0, 0);
}

bool Label::hasHeightForWidth() const
{
    return lines_ != 1;
}

int Label::heightForWidth(int w) const
{
    return int(std::ceil(textSize(w).height()));
}

QSizeF Label::intrinsicContentSize() const
{
    return textSize(unbounded);
}

void Label::drawContent(QPainter &p)
{
    const QString t = attributed_ ? text_ : laidOut(text_, lines_);
    if (t.isEmpty())
        return;
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    QColor color = textColor_.resolved(style);
    // Disabled text is drawn at half its opacity: 0.8 becomes 0.4.
    if (!enabled_)
        color.setAlphaF(color.alphaF() * 0.5f);
    const QRectF area = bounds();
    if (attributed_) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        QFont f = font_.qfont();
        doc.setDefaultFont(f);
        // Set before setHtml, because a default style sheet applies to HTML set after it. Runs
        // with a colour of their own override it through their inline style.
        doc.setDefaultStyleSheet(QStringLiteral("body { color: rgba(%1,%2,%3,%4); }")
                                     .arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF()));
        QTextOption option(qtAlignment());
        option.setWrapMode(lines_ == 1 ? QTextOption::NoWrap : QTextOption::WordWrap);
        doc.setDefaultTextOption(option);
        doc.setHtml(QStringLiteral("<body>") + attributed_->toHtml(style) + QStringLiteral("</body>"));
        doc.setTextWidth(area.width());
        // Centred vertically: a text of 20 in a height of 40 starts at 10. A taller one starts at
        // 0, so its beginning stays visible.
        const double top = std::max(0.0, (area.height() - doc.size().height()) / 2);
        p.save();
        p.translate(0, top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, color);
        context.clip = QRectF(0, 0, area.width(), area.height());
        doc.documentLayout()->draw(&p, context);
        p.restore();
        return;
    }
    QFont f = font_.qfont();
    bool shrunk = false;
    if (adjustsFont_ && lines_ == 1) {
        // Shrink until the line fits, down to half size.
        const double full = QFontMetricsF(f).horizontalAdvance(t);
        if (full > area.width() && area.width() > 0) {
            // A line of 200 in a width of 150 scales by 0.75, taking 16 pixels to 12. In a width
            // of 60 the scale stops at 0.5, and the line break mode deals with what still does not
            // fit.
            const double scale = std::max(0.5, area.width() / full);
            f.setPixelSize(qMax(1, int(f.pixelSize() * scale)));
            // textSize measures with the unshrunk font, so its width cannot tell below whether the
            // line fits.
            shrunk = true;
        }
    }
    p.setFont(f);
    p.setPen(color);
    const QFontMetricsF fm(f);
    if (lines_ == 1) {
        if (lineBreak_ == LineBreakMode::byClipping) {
            // The whole line, cut off where the label ends; a line that fits is placed as usual.
            const bool fits = fm.horizontalAdvance(t) <= area.width();
            p.save();
            p.setClipRect(area);
            // A line too long is set from the left whatever the alignment, so its start is what
            // shows. The clip rectangle does the cutting.
            p.drawText(area, int((fits ? qtAlignment() : Qt::AlignLeft) | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, t);
            p.restore();
            return;
        }
        const Qt::TextElideMode elide = lineBreak_ == LineBreakMode::byTruncatingHead     ? Qt::ElideLeft
                                        : lineBreak_ == LineBreakMode::byTruncatingMiddle ? Qt::ElideMiddle
                                                                                         : Qt::ElideRight;
        // The line measured for layout tells whether it fits; eliding costs a second shaping.
        const bool fits = !shrunk && textSize(unbounded).width() <= area.width();
        const QString shown = fits ? t : fm.elidedText(t, elide, area.width());
        p.drawText(area, int(qtAlignment() | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
        return;
    }
    const QString wrapped = wordsKeptWhole(t);
    QRectF needed = fm.boundingRect(QRectF(0, 0, area.width(), unbounded), Qt::TextWordWrap | int(qtAlignment()), wrapped);
    if (needed.width() > area.width() + 0.5) {
        QTextLayout layout(withLineSeparators(wrapped), f);
        // The height is capped by the label's own, so the box is centred without starting above
        // the top edge.
        const double h = std::min(layOutBreakingWords(layout, fm, area.width(), lines_, qtAlignment()), area.height());
        const QRectF box(0, (area.height() - h) / 2, area.width(), h);
        p.save();
        p.setClipRect(box);
        layout.draw(&p, box.topLeft());
        p.restore();
        return;
    }
    double h = needed.height();
    if (lines_ > 0)
        h = std::min(h, lines_ * fm.lineSpacing());
    h = std::min(h, area.height());
    const QRectF box(0, (area.height() - h) / 2, area.width(), h);
    p.save();
    // drawText gets the whole text, and this clip hides the lines past the limit. Two lines at a
    // spacing of 20 in a height of 60 give a box from 10 to 50.
    p.setClipRect(box);
    p.drawText(box, int(qtAlignment() | Qt::AlignTop) | Qt::TextWordWrap, wrapped);
    p.restore();
}

}  // namespace kit
