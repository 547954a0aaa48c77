#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/Control.h"
#include "platform/kit/text/Font.h"

#include <QStringList>

#include <optional>

namespace kit {

// A row of segments of which one is selected. A click on another segment selects it and
// sends valueChanged; selecting in code sends nothing.
class SegmentedControl : public Control {
    Q_OBJECT
public:
    static constexpr int noSegment = -1;

    explicit SegmentedControl(const QStringList &titles = {}, QWidget *parent = nullptr);

    int numberOfSegments() const { return int(titles_.size()); }
    void insertSegment(const QString &title, int index);
    void removeSegment(int index);
    void removeAllSegments();
    QString titleForSegment(int index) const { return titles_.value(index); }
    void setTitle(const QString &title, int index);
    bool isEnabledForSegment(int index) const;
    void setEnabledForSegment(bool enabled, int index);

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    const std::optional<Color> &selectedSegmentTintColor() const { return selectedTint_; }
    void setSelectedSegmentTintColor(const std::optional<Color> &color);

    // As a click on a segment does.
    void selectSegmentAsUser(int index);
    QRectF rectForSegment(int index) const;

    QSize sizeHint() const override;

protected:
    void drawContent(QPainter &painter) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList titles_;
    QList<bool> enabled_;
    int selected_ = noSegment;
    std::optional<Color> selectedTint_;
    Font font_ = Font::systemFont(13, Font::Weight::medium);
};

}  // namespace kit
