#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/Control.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAlignment.h"
#include "platform/kit/text/TextFieldDelegate.h"

#include <memory>

class QLineEdit;

namespace kit {

// One line of editable plain text. Only the user's edits go through the delegate and
// send editingChanged; setting the text in code does neither.
class TextField : public Control {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);
    ~TextField() override;

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    const Font &font() const { return font_; }
    void setFont(const Font &font);
    const Color &textColor() const { return textColor_; }
    void setTextColor(const Color &color);
    void setTextAlignment(TextAlignment alignment);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    // The line has the keyboard focus of its window (see FirstResponder). Asked while the field
    // is not shown yet, becomeFirstResponder begins editing at once and focuses the line as soon
    // as it shows.
    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // As the user types: `text` replaces the selection (or goes in at the cursor). Answers
    // whether the edit was let through. Return is typed with typeReturn().
    bool typeText(const QString &text);
    void typeReturn();
    void setCursorPosition(int position);
    void selectAll();

    // The editing widget inside, for focus and keyboard tests.
    QLineEdit *lineEdit() const { return edit_; }

    QSize sizeHint() const override;

protected:
    void layoutSubviews() override;
    void traitCollectionDidChange(const TraitCollection &previous) override;
    void stateDidChange() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Validator;
    friend class Validator;
    bool allowChange(const QString &before, const QString &after, int cursor);
    void beginEditing();
    void endEditing();
    void applyLook();

    QLineEdit *edit_;
    Validator *validator_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::label();
    bool editing_ = false;
    bool settingText_ = false;
    QString acceptedText_;  // the text before the edit being checked
};

}  // namespace kit
