/*
 * Checks how long text is cut before it is laid out. forLayout keeps a given number of characters,
 * counted as a reader sees them, and ends a cut text with an ellipsis. A Label keeps its whole
 * text but measures no more of it than one line can show.
 */
#include "platform/kit/text/Label.h"
#include "platform/kit/text/TextBounds.h"

#include <gtest/gtest.h>

using kit::TextBounds::forLayout;

namespace {

const QString ellipsis(QChar(0x2026));
const QString acute(QChar(0x0301));

TEST(TextBounds, KeepsWhatFitsAndCutsAtWholeCharacters)
{
    const QString face = QString::fromUcs4(U"\U0001F600");  // one character, two UTF-16 units
    struct Case {
        QString text;
        int most;
        QString expected;
    };
    // In the fourth case the text is e, a combining mark, f and g, with room for one character.
    // The mark belongs to the e, so both stay and the ellipsis follows. Text within the limit
    // comes back unchanged, without an ellipsis.
    const std::vector<Case> cases{
        {QStringLiteral("Buy milk"), 100, QStringLiteral("Buy milk")},
        {QString(), 5, QString()},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc") + ellipsis},
        {QStringLiteral("e") + acute + QStringLiteral("fg"), 1, QStringLiteral("e") + acute + ellipsis},
        {face + face + face, 2, face + face + ellipsis},
        {QStringLiteral("ab") + face, 2, QStringLiteral("ab") + ellipsis},
        // A letter under many marks keeps a few of them.
        {QStringLiteral("a") + acute.repeated(10000) + QStringLiteral("b"), 10,
         QStringLiteral("a") + acute.repeated(kit::TextBounds::kMostMarksPerCharacter) + QStringLiteral("b") + ellipsis},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_EQ(forLayout(c.text, c.most), c.expected);
    }
}

TEST(TextBounds, ALabelKeepsAMegabyteWholeButMeasuresOnlyALine)
{
    // Five characters repeated 2^18 times make 1,310,720 characters.
    const QString megabyte = QStringLiteral("word ").repeated(1 << 18);
    kit::Label label;
    label.setText(megabyte);
    EXPECT_EQ(label.text(), megabyte) << "the text itself is kept whole";
    const int oneLine = label.sizeHint().width();
    // A five-character word repeated kOneLine / 5 times gives about kOneLine characters, the
    // longest line worth comparing with.
    label.setText(QStringLiteral("word ").repeated(kit::TextBounds::kOneLine / 5));
    EXPECT_LE(oneLine, label.sizeHint().width() + 50) << "no wider than the most a line can show";
}

}  // namespace
