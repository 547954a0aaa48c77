#pragma once

#include "platform/kit/controls/PickerViewDataSource.h"
#include "platform/kit/controls/PickerViewDelegate.h"
#include "platform/kit/views/View.h"

#include <memory>
#include <vector>

namespace kit {

// Wheels of rows, one per component, each with the selected row in the middle. The
// wheel, the arrow keys and clicks on neighbouring rows turn a wheel; once it rests the
// delegate hears of the row. Selecting in code tells the delegate nothing.
class PickerView : public View {
    Q_OBJECT
public:
    static constexpr double settleDelay = 0.15;

    explicit PickerView(QWidget *parent = nullptr);

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int numberOfComponents() const { return int(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);
    void selectRow(int row, int component, bool animated);
    // -1 when the component has no rows.
    int selectedRow(int component) const;
    // The title shown for a row.
    QString titleForRow(int row, int component) const;
    // What a screen reader says for a row: the delegate's words for it, else its title.
    QString accessibilityTitleForRow(int row, int component) const;

    // As the user turns a wheel by `rows` (negative: up) and lets it rest.
    void turnWheelByUser(int component, int rows);

    QSize sizeHint() const override { return QSize(320, 216); }

protected:
    void drawContent(QPainter &painter) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
        std::vector<QString> titles;
        std::vector<std::optional<AttributedString>> styled;
        double rowHeight = 32;
        unsigned settleGeneration = 0;
    };
    void load(int component);
    QRectF componentRect(int component) const;
    void settleLater(int component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<Wheel> wheels_;
    int focusComponent_ = 0;
    double wheelRemainder_ = 0;
};

}  // namespace kit
