// Where a button puts its title under title insets, and how a label ends a line that is too long.

#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/Label.h"

#include <QImage>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace kit;

namespace {

class TitleInsets : public kittest::KitTest {};

TEST_F(TitleInsets, TheTitleMovesInItsRoomByTheAlignment)
{
    using A = Button::ContentHorizontalAlignment;
    struct Case {
        A alignment;
        EdgeInsets insets;
        double shift;  // from where the title sits without insets
    };
    const std::vector<Case> cases{
        {A::trailing, {0, 8, 0, -8}, 8},  // the editor's list button: flush with the edge once its content inset is undone
        {A::leading, {0, 8, 0, -8}, 8},
        {A::center, {0, 8, 0, -8}, 8},
        {A::center, {0, 18, 0, 0}, 9},
        {A::leading, {0, 18, 0, 0}, 18},
        {A::trailing, {0, 18, 0, 0}, 0},
        {A::trailing, {0, 0, 0, 10}, -10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.alignment) << " " << c.insets.left << "/" << c.insets.right);
        Button plain, inset;
        for (Button *b : {&plain, &inset}) {
            b->setTitle(QStringLiteral("Errands"));
            b->setContentHorizontalAlignment(c.alignment);
            b->setContentEdgeInsets({0, 0, 0, 8});
            b->resize(200, 40);
        }
        inset.setTitleEdgeInsets(c.insets);
        plain.layoutIfNeeded();
        inset.layoutIfNeeded();
        EXPECT_NEAR(inset.titleLabel()->frame().left() - plain.titleLabel()->frame().left(), c.shift, 0.01);
        EXPECT_DOUBLE_EQ(inset.titleLabel()->frame().width(), plain.titleLabel()->frame().width());
    }
}

QImage render(Label &label)
{
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

TEST_F(TitleInsets, AClippedLineShowsItsStartCutOffATruncatedOneEndsInAnEllipsis)
{
    const QString text = QStringLiteral("Groceries for the whole week and the weekend");
    Label wide;
    wide.setText(text);
    wide.resize(1000, 30);
    const QImage full = render(wide);

    Label clipped, truncated;
    for (Label *l : {&clipped, &truncated}) {
        l->setText(text);
        l->resize(80, 30);
    }
    clipped.setLineBreakMode(LineBreakMode::byClipping);
    EXPECT_EQ(truncated.lineBreakMode(), LineBreakMode::byTruncatingTail);
    // Clipping draws the whole line as a wide label would, cut at the edge.
    EXPECT_EQ(render(clipped), full.copy(0, 0, 80, 30));
    EXPECT_NE(render(truncated), full.copy(0, 0, 80, 30));

    // A line that fits is drawn the same either way.
    clipped.setText(QStringLiteral("Home"));
    truncated.setText(QStringLiteral("Home"));
    EXPECT_EQ(render(clipped), render(truncated));
}

TEST_F(TitleInsets, ALineThatNoLongerFitsAfterItWasMeasuredStillEndsInAnEllipsis)
{
    // Each label is measured first, as a layout pass would, then changed so the line outgrows it.
    const auto laidOutThenGrown = [&](const std::function<void(Label &)> &grow, LineBreakMode mode) {
        Label l;
        l.setText(QStringLiteral("Home"));
        l.setFont(Font::systemFont(13));
        l.setLineBreakMode(mode);
        l.resize(80, 30);
        (void)l.sizeHint();
        (void)render(l);
        grow(l);
        return render(l);
    };
    const std::vector<std::function<void(Label &)>> growths = {
        [](Label &l) { l.setText(QStringLiteral("Groceries for the whole week")); },
        [](Label &l) { l.setFont(Font::systemFont(40)); },
        [](Label &l) { l.resize(12, 30); },
    };
    for (size_t i = 0; i < growths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(laidOutThenGrown(growths[i], LineBreakMode::byTruncatingTail),
                  laidOutThenGrown(growths[i], LineBreakMode::byClipping));
    }
}

}  // namespace
