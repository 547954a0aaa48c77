#pragma once

#include "platform/kit/controls/SearchBarDelegate.h"
#include "platform/kit/views/View.h"

#include <memory>

namespace kit {

class Button;
class TextField;

// A search field with a magnifier and an optional cancel button. Return is the search
// button; Escape, while the cancel button shows, is the cancel button. Editing begins when the
// user clicks, tabs or types into the field or code asks for it; the keyboard handed back to an
// empty field (a closed sheet, an activated window) begins nothing until the user acts there.
class SearchBar : public View {
    Q_OBJECT
public:
    explicit SearchBar(QWidget *parent = nullptr);
    ~SearchBar() override;

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    void setCancelButtonTitle(const QString &title);

    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    TextField *searchTextField() const { return field_; }
    Button *cancelButton() const { return cancel_; }

    QSize sizeHint() const override { return QSize(320, 56); }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Bridge;
    std::shared_ptr<Bridge> bridge_;
    std::weak_ptr<SearchBarDelegate> delegate_;
    View *magnifier_;
    TextField *field_;
    Button *cancel_;
    bool showsCancel_ = false;
    bool focusByUser_ = true;   // the field's last focus came from the user or from code asking
    bool focusRequested_ = false;
    bool beginPending_ = false;  // focused without the user's act: the delegate has not been told
    void beginPendingEditing();
};

}  // namespace kit
