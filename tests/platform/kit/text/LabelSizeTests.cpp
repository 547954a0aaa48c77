// A label's size follows every change that can change it, though it keeps its last measurements.

#include "tests/platform/kit/KitTestSupport.h"

#include "platform/kit/text/Label.h"

#include <functional>

#include <gtest/gtest.h>

using namespace kit;

namespace {

class LabelSize : public kittest::KitTest {};

// Gives the label measurements to remember: its size hint and its height at two widths. The
// results are dropped, since what counts is that a later change must not be answered from them.
// The widths are the ones compared in the test.
void measureAll(Label &label)
{
    label.sizeHint();
    label.heightForWidth(120);
    label.heightForWidth(300);
}

TEST_F(LabelSize, AMeasuredLabelIsMeasuredAgainAfterEachChangeAsAFreshOneWouldBe)
{
    const QString longText = QStringLiteral("A much longer line of words that wraps at a narrow width");
    struct Case {
        const char *change;
        std::function<void(Label &)> apply;
    } cases[] = {
        {"longer text", [&](Label &l) { l.setText(longText); }},
        {"shorter text", [](Label &l) { l.setText(QStringLiteral("Hi")); }},
        {"larger font", [](Label &l) { l.setFont(Font::systemFont(30)); }},
        {"lines", [&](Label &l) { l.setText(longText); measureAll(l); l.setNumberOfLines(0); }},
        {"attributed and back", [](Label &l) {
             // The styled text is measured as well, so going back to plain text has to discard
             // those measurements too.
             l.setAttributedText(AttributedString(QStringLiteral("Styled text")));
             measureAll(l);
             l.setText(QStringLiteral("Plain again, a little longer"));
         }},
    };
    for (const Case &c : cases) {
        // Both labels start with the same text and get the same change, but only this one is
        // measured before it. A difference between them is therefore a stale measurement, and no
        // expected size in pixels is needed.
        Label measured;
        measured.setText(QStringLiteral("Milk and eggs"));
        measureAll(measured);
        c.apply(measured);

        Label fresh;
        fresh.setText(QStringLiteral("Milk and eggs"));
        c.apply(fresh);
        EXPECT_EQ(measured.sizeHint(), fresh.sizeHint()) << c.change;
        EXPECT_EQ(measured.heightForWidth(120), fresh.heightForWidth(120)) << c.change;
        EXPECT_EQ(measured.heightForWidth(300), fresh.heightForWidth(300)) << c.change;
    }
}

TEST_F(LabelSize, AWrappingLabelIsTallerAtANarrowerWidth)
{
    Label label;
    // The wrapping that the comparison of heights depends on comes from setting the number of
    // lines to 0.
    label.setNumberOfLines(0);
    label.setText(QStringLiteral("A much longer line of words that wraps at a narrow width"));
    const int wide = label.heightForWidth(600);
    const int narrow = label.heightForWidth(80);
    EXPECT_GT(narrow, wide);
    // Asking again in the other order checks that a height remembered for one width is not handed
    // out for another.
    EXPECT_EQ(label.heightForWidth(600), wide);
    EXPECT_EQ(label.heightForWidth(80), narrow);
}

}  // namespace
