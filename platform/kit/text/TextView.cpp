#include "platform/kit/text/TextView.h"

#include "platform/kit/views/AccessibleView.h"

#include "platform/kit/application/Application.h"
#include "platform/kit/views/ThinScrollBar.h"
#include "platform/kit/text/FirstResponder.h"
#include "platform/kit/views/FocusMark.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QPainter>
#include <QPaintEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <set>

namespace kit {

namespace {

// The views still drawing their own text: a screen reader that starts reading gets each its
// editor, as though they had had it from the start.
std::set<TextView *> &deferredViews()
{
    static std::set<TextView *> views;
    return views;
}

}  // namespace

class TextView::ReaderWatch : public QAccessible::ActivationObserver {
public:
    static void install()
    {
        static ReaderWatch watch;
        static const bool installed = (QAccessible::installActivationObserver(&watch), true);
        Q_UNUSED(installed)
    }
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        const std::set<TextView *> views = deferredViews();
        for (TextView *view : views)
            view->makeEditor();
    }
};

// Typing and pasting ask the text view first; everything else is the plain editor.
class TextView::Edit : public QTextEdit {
public:
    explicit Edit(TextView *owner) : QTextEdit(owner), owner_(owner)
    {
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        // Text wraps, so only the vertical bar can ever show: a thin one is made for it alone,
        // which halves what every text view on a row costs to build.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, this));
        viewport()->setAutoFillBackground(false);
    }
    void setMargins(const QMargins &margins) { setViewportMargins(margins); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (owner_->editable_) {
            QString replacement;
            bool edits = true;
            const QTextCursor c = textCursor();
            TextRange range{c.selectionStart(), c.selectionEnd() - c.selectionStart()};
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: replacement = QStringLiteral("\n"); break;
            case Qt::Key_Backspace:
                if (range.length == 0 && range.location > 0)
                    range = {range.location - 1, 1};
                break;
            case Qt::Key_Delete:
                if (range.length == 0)
                    range.length = range.location < int(owner_->text_.size()) ? 1 : 0;
                break;
            default:
                replacement = event->text();
                edits = !replacement.isEmpty() && replacement.at(0).isPrint();
                break;
            }
            if (edits && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                if (!owner_->allowEdit(range, replacement)) {
                    event->accept();
                    return;
                }
            }
        }
        QTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source->hasText())
            return;
        const QTextCursor c = textCursor();
        if (owner_->allowEdit({c.selectionStart(), c.selectionEnd() - c.selectionStart()}, source->text()))
            insertPlainText(source->text());
    }

private:
    TextView *owner_;
};

TextView::TextView(QWidget *parent)
    : View(parent), edit_(new Edit(this))
{
    setUpEditor();
    applyLook();
    setEditable(true);
}

TextView::TextView(QWidget *parent, DeferEditor)
    : View(parent)
    , document_(new QTextDocument(this))
{
    editable_ = false;
    // Laid out for this view's screen, as the editor's page would be.
    document_->documentLayout()->setPaintDevice(this);
    deferredViews().insert(this);
    ReaderWatch::install();
    applyLook();
    if (QAccessible::isActive())
        makeEditor();
}

TextView::~TextView() { deferredViews().erase(this); }

void TextView::setUpEditor()
{
    View::markAsInternalPart(edit_);
    // Tab moves on to the next control, as in every other field of a form.
    edit_->setTabChangesFocus(true);
    edit_->installEventFilter(this);
    FocusMark::attach(edit_, this);
    edit_->viewport()->installEventFilter(this);
    edit_->show();
    connect(edit_, &QTextEdit::textChanged, this, [this] { userTextChanged(); });
}

void TextView::makeEditor()
{
    if (edit_)
        return;
    deferredViews().erase(this);
    edit_ = new Edit(this);
    rendering_ = true;
    edit_->setDocument(document_);
    setUpEditor();
    applyLook();
    applyInsets();
    edit_->setReadOnly(!editable_);
    edit_->setTextInteractionFlags(editable_ ? Qt::TextEditorInteraction
                                             : Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    QTextCursor c = edit_->textCursor();
    c.setPosition(std::min(cursorPosition_, int(document_->characterCount() - 1)));
    edit_->setTextCursor(c);
    rendering_ = false;
    editorMade(*edit_);
    edit_->setGeometry(rect());
    AccessibleView::nameInnerPart(this, edit_);
    update();
}

QTextEdit *TextView::textEdit() const
{
    const_cast<TextView *>(this)->makeEditor();
    return edit_;
}

QTextDocument *TextView::document() const { return edit_ ? edit_->document() : document_; }

void TextView::setText(const QString &text)
{
    // Laying the text out again is most of what binding a reused row costs; a text that shows
    // already is left as it is (an editable one is reset, as the caller may mean to undo typing).
    if (!editable_ && text == text_ && !text.isEmpty())
        return;
    text_ = text;
    render();
    AccessibleView::contentChanged(this);
}

void TextView::setEditable(bool editable)
{
    editable_ = editable;
    if (editable)
        makeEditor();
    if (!edit_) {
        render();
        return;
    }
    edit_->setReadOnly(!editable);
    edit_->setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                            : Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    if (!editable)
        endEditing();
    render();
}

void TextView::setDetectsLinks(bool detects)
{
    detectsLinks_ = detects;
    render();
}

void TextView::setLinkTextAttributes(const TextAttributes &attributes)
{
    linkAttributes_ = attributes;
    render();
}

void TextView::setFont(const Font &font)
{
    if (font == font_)
        return;
    font_ = font;
    applyLook();
    render();
}

void TextView::setTextColor(const Color &color)
{
    if (color == textColor_)
        return;
    textColor_ = color;
    applyLook();
    render();
}

void TextView::applyLook()
{
    if (!edit_) {
        // As the editor would take them: its font resolved against this view's, its text colour.
        document_->setDefaultFont(font_.qfont().resolve(QWidget::font()));
        update();
        return;
    }
    edit_->setFont(font_.qfont());
    QPalette p = edit_->palette();
    p.setColor(QPalette::Text, textColor_.resolved(traitCollection().userInterfaceStyle));
    p.setColor(QPalette::Base, QColor(0, 0, 0, 0));
    edit_->setPalette(p);
}

void TextView::setTextContainerInset(const EdgeInsets &inset)
{
    textContainerInset_ = inset;
    measuredHeights_.clear();
    applyInsets();
    updateGeometry();
}

void TextView::setContentInset(const EdgeInsets &inset)
{
    contentInset_ = inset;
    applyInsets();
}

void TextView::applyInsets()
{
    // Qt's document keeps one margin for all four sides: a set inset takes it to nothing and
    // keeps its sides around the viewport instead, with the content inset added.
    if (textContainerInset_)
        document()->setDocumentMargin(0);
    if (edit_)
        static_cast<Edit *>(edit_)->setMargins(textMargins());
    else
        update();
}

QMargins TextView::textMargins() const
{
    const EdgeInsets text = textContainerInset_.value_or(EdgeInsets{});
    const auto margin = [](double a, double b) { return int(std::lround(a + b)); };
    return QMargins(margin(text.left, contentInset_.left), margin(text.top, contentInset_.top),
                    margin(text.right, contentInset_.right), margin(text.bottom, contentInset_.bottom));
}

void TextView::traitCollectionDidChange(const TraitCollection &previous)
{
    View::traitCollectionDidChange(previous);
    applyLook();
    render();
}

void TextView::render()
{
    rendering_ = true;
    const int cursor = edit_ ? edit_->textCursor().position() : cursorPosition_;
    // The text goes in as plain text; links are character formats on top of it, so
    // nothing in the text itself can ever be taken for markup.
    if (edit_) {
        edit_->setPlainText(text_);
    } else {
        // As the editor puts it in: the whole text in the format at its cursor.
        QTextCursor at(document_);
        at.setPosition(std::min(cursorPosition_, int(document_->characterCount() - 1)));
        const QTextCharFormat insertion = at.charFormat();
        if (text_.isEmpty()) {
            document_->clear();
        } else {
            QTextCursor all(document_);
            all.beginEditBlock();
            document_->setPlainText(text_);
            all.select(QTextCursor::Document);
            all.setCharFormat(insertion);
            all.endEditBlock();
        }
    }
    QTextDocument *const page = document();
    links_.clear();
    if (detectsLinks_ && !editable_) {
        links_ = LinkDetector::detect(text_);
        const QColor linkColor = linkAttributes_.foregroundColor.value_or(Color::systemBlue()).resolved(traitCollection().userInterfaceStyle);
        for (const auto &link : links_) {
            QTextCursor c(page);
            c.setPosition(link.start);
            c.setPosition(link.start + link.length, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setAnchor(true);
            f.setAnchorHref(QString::fromLatin1(link.url.toEncoded()));
            f.setForeground(linkColor);
            f.setFontUnderline(linkAttributes_.underline);
            c.mergeCharFormat(f);
        }
    }
    if (edit_) {
        QTextCursor c = edit_->textCursor();
        c.setPosition(std::min(cursor, int(text_.size())));
        edit_->setTextCursor(c);
    } else {
        cursorPosition_ = std::min(cursor, int(text_.size()));
        update();
    }
    rendering_ = false;
    updateGeometry();
}

bool TextView::allowEdit(TextRange range, const QString &replacement)
{
    if (auto d = delegate_.lock())
        return d->shouldChangeTextIn(*this, range, replacement);
    return true;
}

void TextView::userTextChanged()
{
    if (rendering_)
        return;
    text_ = edit_->toPlainText();
    if (auto d = delegate_.lock())
        d->textViewDidChange(*this);
}

bool TextView::typeText(const QString &text)
{
    if (!editable_)
        return false;
    const QTextCursor c = edit_->textCursor();
    if (!allowEdit({c.selectionStart(), c.selectionEnd() - c.selectionStart()}, text))
        return false;
    edit_->insertPlainText(text);
    return true;
}

void TextView::setSelectedRange(TextRange range)
{
    makeEditor();
    QTextCursor c = edit_->textCursor();
    c.setPosition(std::clamp(range.location, 0, int(text_.size())));
    c.setPosition(std::clamp(range.location + range.length, 0, int(text_.size())), QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

TextRange TextView::selectedRange() const
{
    if (!edit_)
        return {cursorPosition_, 0};
    const QTextCursor c = edit_->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

bool TextView::openLinkAt(int position)
{
    for (const auto &link : links_) {
        if (position < link.start || position >= link.start + link.length)
            continue;
        if (!LinkDetector::isOpenable(link.url))
            return false;
        if (auto d = delegate_.lock(); d && !d->shouldInteractWith(*this, link.url))
            return false;
        Application::shared().open(link.url);
        return true;
    }
    return false;
}

bool TextView::clickCharacter(int position)
{
    if (editable_ || !detectsLinks_)
        return false;
    return openLinkAt(position);
}

bool TextView::becomeFirstResponder()
{
    if (!editable_)
        return false;
    if (!editing_) {
        if (auto d = delegate_.lock(); d && !d->textViewShouldBeginEditing(*this))
            return false;
    }
    FirstResponder::request(edit_);
    beginEditing();
    return true;
}

bool TextView::isFirstResponder() const { return edit_ && FirstResponder::holds(edit_); }

bool TextView::resignFirstResponder()
{
    if (!edit_) {
        endEditing();
        return true;
    }
    FirstResponder::cancelRequest(edit_);
    endEditing();
    if (edit_->hasFocus() || FirstResponder::holds(edit_))
        edit_->clearFocus();
    return true;
}

void TextView::beginEditing()
{
    if (editing_)
        return;
    editing_ = true;
    if (auto d = delegate_.lock())
        d->textViewDidBeginEditing(*this);
}

void TextView::endEditing()
{
    if (!editing_)
        return;
    editing_ = false;
    if (auto d = delegate_.lock())
        d->textViewDidEndEditing(*this);
}

bool TextView::eventFilter(QObject *watched, QEvent *event)
{
    if (!edit_)
        return View::eventFilter(watched, event);
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::Show)
            AccessibleView::nameInnerPart(this, edit_);
        if (event->type() == QEvent::FocusIn && editable_ && !editing_) {
            if (auto d = delegate_.lock(); d && !d->textViewShouldBeginEditing(*this)) {
                edit_->clearFocus();
                return true;
            }
            beginEditing();
        } else if (event->type() == QEvent::FocusOut && !FirstResponder::keepsEditing(static_cast<QFocusEvent *>(event))) {
            endEditing();
        }
    } else if (watched == edit_->viewport() && event->type() == QEvent::MouseButtonRelease && !editable_ && detectsLinks_) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton && !edit_->textCursor().hasSelection()) {
            const int position = edit_->document()->documentLayout()->hitTest(m->position() + QPointF(edit_->horizontalScrollBar()->value(), edit_->verticalScrollBar()->value()), Qt::ExactHit);
            if (position >= 0 && openLinkAt(position))
                return true;
        }
    }
    return View::eventFilter(watched, event);
}

void TextView::layoutSubviews()
{
    if (edit_) {
        edit_->setGeometry(rect());
        // The editor that takes the keyboard is what a screen reader meets: it carries the view's name.
        AccessibleView::nameInnerPart(this, edit_);
    } else {
        // The width the editor's page would give it.
        const QMargins m = textMargins();
        document_->setTextWidth(std::max(0, width() - m.left() - m.right()));
    }
    View::layoutSubviews();
}

void TextView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    if (edit_)
        return;
    // What the editor's page draws of a text that is not being edited: the document at the
    // page's corner, in the page's text colour, without a cursor or a selection.
    const QMargins m = textMargins();
    QPainter painter(this);
    const QRect page = rect().marginsRemoved(m);
    painter.setClipRect(page);
    painter.translate(page.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, textColor_.resolved(traitCollection().userInterfaceStyle));
    context.clip = QRectF(event->rect().translated(-page.topLeft()));
    document_->documentLayout()->draw(&painter, context);
}

QSize TextView::sizeHint() const
{
    return QSize(200, heightForWidth(200));
}

int TextView::heightForWidth(int width) const
{
    const QFont font = font_.qfont();
    if (measuredText_ != text_ || measuredFont_ != font) {
        measuredText_ = text_;
        measuredFont_ = font;
        measuredHeights_.clear();
    }
    width = qMax(1, width);
    for (const auto &[w, h] : measuredHeights_)
        if (w == width)
            return h;
    const EdgeInsets inset = textContainerInset_.value_or(EdgeInsets{});
    QTextDocument doc;
    doc.setDefaultFont(font);
    if (textContainerInset_)
        doc.setDocumentMargin(0);
    doc.setPlainText(text_.isEmpty() ? QStringLiteral(" ") : text_);
    doc.setTextWidth(qMax(1.0, width - inset.left - inset.right));
    const int height = int(std::ceil(doc.size().height() + inset.top + inset.bottom));
    // A few widths are enough: the row's own width and the odd probe of a layout.
    if (measuredHeights_.size() >= 4)
        measuredHeights_.erase(measuredHeights_.begin());
    measuredHeights_.emplace_back(width, height);
    return height;
}

}  // namespace kit
