#include "ui/taskrow/TitleTextView.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

TitleTextView::TitleTextView(QWidget *parent) : kit::TextView(parent)
{
    setEditable(false);
    setDetectsLinks(true);
    textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit()->setContextMenuPolicy(Qt::NoContextMenu);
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

void TitleTextView::decorate()
{
    QTextDocument *document = textEdit()->document();
    const QSignalBlocker quiet(textEdit());
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    QTextCharFormat strike;
    strike.setFontStrikeOut(strikethrough_);
    all.mergeCharFormat(strike);
    const QColor link = linkColor_.resolved(traitCollection().userInterfaceStyle);
    for (const auto &found : links()) {
        QTextCursor c(document);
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
