#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/text/TextView.h"

// The task row's title: a read-only text view that shows the title as plain text, draws the
// links it finds (http, https, mailto) underlined in the given link colour, and can strike
// the whole text through. The decoration survives re-renders after appearance changes. It
// draws itself until its editor is wanted (a title with links, a screen reader).
class TitleTextView : public kit::TextView {
    Q_OBJECT
public:
    explicit TitleTextView(QWidget *parent = nullptr);

    void setStrikethrough(bool strikethrough);
    bool isStrikethrough() const { return strikethrough_; }
    void setLinkColor(const kit::Color &color);
    const kit::Color &linkColor() const { return linkColor_; }

    // Re-applies text colour, font, links and decoration after a text, font or colour change.
    void decorate();

protected:
    void traitCollectionDidChange(const kit::TraitCollection &previous) override;
    void editorMade(QTextEdit &edit) override;

private:
    bool strikethrough_ = false;
    kit::Color linkColor_ = kit::Color::systemBlue();
};
