#pragma once

#include "platform/kit/text/TextRange.h"

#include <QString>
#include <QUrl>

namespace kit {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView &textView) { (void)textView; return true; }
    virtual void textViewDidBeginEditing(TextView &textView) { (void)textView; }
    virtual void textViewDidEndEditing(TextView &textView) { (void)textView; }
    // A user edit replacing `range` with `replacement` (Return is "\n"); false refuses it.
    virtual bool shouldChangeTextIn(TextView &textView, TextRange range, const QString &replacement)
    {
        (void)textView;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView &textView) { (void)textView; }
    // A click on a detected link; false keeps it from opening.
    virtual bool shouldInteractWith(TextView &textView, const QUrl &url)
    {
        (void)textView;
        (void)url;
        return true;
    }
};

}  // namespace kit
