#pragma once

#include "platform/kit/text/AttributedString.h"
#include "platform/kit/views/Color.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/LineBreakMode.h"
#include "platform/kit/text/TextAlignment.h"
#include "platform/kit/views/View.h"

#include <optional>

namespace kit {

// Read-only text. Plain text is drawn exactly as given, never read as markup; only
// attributed text is styled.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    // Empty when the label shows no text.
    QString text() const;
    void setText(const QString &text);
    const std::optional<AttributedString> &attributedText() const { return attributed_; }
    void setAttributedText(const std::optional<AttributedString> &text);

    const Font &font() const { return font_; }
    void setFont(const Font &font);
    const Color &textColor() const { return textColor_; }
    void setTextColor(const Color &color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0 means as many as needed.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines);
    // How a single line too long for the label ends (plain text).
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode mode);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFont_ = adjusts; update(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSizeF intrinsicContentSize() const override;

protected:
    void drawContent(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Qt::Alignment qtAlignment() const;
    QSizeF textSize(double maxWidth) const;
    QSizeF plainTextSize(const QString &text, double maxWidth) const;
    void forgetMeasurements();
    void changed();

    QString text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::label();
    TextAlignment alignment_ = TextAlignment::natural;
    int lines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::byTruncatingTail;
    bool enabled_ = true;
    bool adjustsFont_ = false;
    // Whether the width the label has was given for the text it shows: until then a wrapping
    // label asks for its text's own width, not for the width an earlier text got.
    bool fitted_ = false;
    // The last plain-text measurements, by the width they were made for: a layout asks for the
    // same size several times, and each asking would shape the text again.
    struct Measured {
        double maxWidth = -1;
        QSizeF size;
    };
    mutable Measured measured_[2];
    mutable int nextMeasured_ = 0;
};

}  // namespace kit
