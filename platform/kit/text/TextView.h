#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/LinkDetector.h"
#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/text/TextViewDelegate.h"
#include "platform/kit/views/View.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace kit {

// Several lines of plain text, editable or not. The text is never read as markup. A
// text view that is not editable can mark the links it finds (http, https and mailto
// only) with its link attributes and open one with the application when it is clicked.
class TextView : public View {
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);
    ~TextView() override;

    QString text() const { return text_; }
    void setText(const QString &text);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool detectsLinks() const { return detectsLinks_; }
    void setDetectsLinks(bool detects);
    const std::vector<LinkDetector::Link> &links() const { return links_; }
    // How found links are drawn: system blue and underlined unless set otherwise.
    const TextAttributes &linkTextAttributes() const { return linkAttributes_; }
    void setLinkTextAttributes(const TextAttributes &attributes);

    const Font &font() const { return font_; }
    void setFont(const Font &font);
    const Color &textColor() const { return textColor_; }
    void setTextColor(const Color &color);

    // The space between the view's edges and its text; until set, Qt's own margin of a few
    // points on every side.
    std::optional<EdgeInsets> textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const EdgeInsets &inset);
    // Room kept clear at the edges of what scrolls (as for a keyboard over the bottom), and the
    // scroll indicator's own; both none at first.
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets &inset);
    EdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets &inset) { scrollIndicatorInsets_ = inset; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // As TextField's: real keyboard focus, given once the view shows.
    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // As the user types at the cursor (over the selection); answers whether it went in.
    bool typeText(const QString &text);
    void setSelectedRange(TextRange range);
    TextRange selectedRange() const;
    // As a click at a position of the text (UTF-16); answers whether a link opened.
    bool clickCharacter(int position);

    // The editor; a view made with DeferEditor makes it here when first asked.
    QTextEdit *textEdit() const;
    bool hasEditor() const { return edit_ != nullptr; }
    // The text as laid out and drawn, with or without the editor.
    QTextDocument *document() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // A view that is never edited, made with its editor left for later: it draws its text
    // itself until something needs the editor (the keyboard, a selection, a screen reader, a
    // caller of textEdit()), which then takes over the same document.
    struct DeferEditor {};
    TextView(QWidget *parent, DeferEditor);
    // Called once the editor is made, to set it up as the view wants.
    virtual void editorMade(QTextEdit &edit) { Q_UNUSED(edit) }

    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;
    void traitCollectionDidChange(const TraitCollection &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Edit;
    friend class Edit;
    class ReaderWatch;
    void render();
    void applyLook();
    void applyInsets();
    bool allowEdit(TextRange range, const QString &replacement);
    void userTextChanged();
    bool openLinkAt(int position);
    void beginEditing();
    void endEditing();
    void makeEditor();
    void setUpEditor();
    QMargins textMargins() const;

    QTextEdit *edit_ = nullptr;
    // Without an editor: the document, and where the editor's cursor would stand in it.
    QTextDocument *document_ = nullptr;
    int cursorPosition_ = 0;
    std::weak_ptr<TextViewDelegate> delegate_;
    QString text_;
    std::vector<LinkDetector::Link> links_;
    TextAttributes linkAttributes_{std::nullopt, Color::systemBlue(), false, true, std::nullopt};
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::label();
    std::optional<EdgeInsets> textContainerInset_;
    EdgeInsets contentInset_;
    EdgeInsets scrollIndicatorInsets_;
    bool editable_ = true;
    bool detectsLinks_ = false;
    bool rendering_ = false;
    bool editing_ = false;
    // Heights already worked out for the text and font they were measured with: a row is asked
    // for its height many times in one layout, and each answer lays the whole text out.
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable std::vector<std::pair<int, int>> measuredHeights_;
};

}  // namespace kit
