/*
 * Draws a title's strike-through and its links as character formats merged into the text document.
 * Each setter stores its value and runs decorate(), which reads both stored values, so the setters
 * can be called in either order. An appearance change has to run it again, because the link colour
 * is written into the text as already resolved for one style.
 */
#include "ui/taskrow/TitleTextView.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

TitleTextView::TitleTextView(QWidget *parent)
    : kit::TextView(parent, DeferEditor{})
{
    setEditable(false);
    setDetectsLinks(true);
}

void TitleTextView::editorMade(QTextEdit &edit)
{
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setContextMenuPolicy(Qt::NoContextMenu);
}

void TitleTextView::setStrikethrough(bool strikethrough)
{
    strikethrough_ = strikethrough;
    decorate();
}

void TitleTextView::setLinkColor(const kit::Color &color)
{
    linkColor_ = color;
    decorate();
}

namespace {
// Stops at the first struck-out fragment, so a text that is struck only in part counts too.
bool hasStrikeOut(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontStrikeOut())
                return true;
    return false;
}
}  // namespace

void TitleTextView::decorate()
{
    QTextDocument *document = this->document();
    // Without an editor yet, nobody listens to the document.
    const QSignalBlocker quiet(hasEditor() ? textEdit() : nullptr);
    // A format merged into the text lays it out again: an open task's title, as the text came
    // in, has nothing to take off.
    if (strikethrough_ || hasStrikeOut(*document)) {
        // The merge touches only the strike-out property; with strikethrough_ false the same step
        // takes an earlier strike off.
        QTextCursor all(document);
        all.select(QTextCursor::Document);
        QTextCharFormat strike;
        strike.setFontStrikeOut(strikethrough_);
        all.mergeCharFormat(strike);
    }
    const QColor link = linkColor_.resolved(traitCollection().userInterfaceStyle);
    for (const auto &found : links()) {
        QTextCursor c(document);
        // Moving with KeepAnchor selects the link: start 4 and length 10 select positions 4 to 14.
        c.setPosition(found.start);
        c.setPosition(found.start + found.length, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(link);
        f.setFontUnderline(true);
        c.mergeCharFormat(f);
    }
}

void TitleTextView::traitCollectionDidChange(const kit::TraitCollection &previous)
{
    kit::TextView::traitCollectionDidChange(previous);
    decorate();
}
