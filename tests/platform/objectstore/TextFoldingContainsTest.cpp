#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/TextFolding.h"

#include <gtest/gtest.h>

using objectstore::Predicate;
namespace TextFolding = objectstore::TextFolding;

// contains() takes a short cut for plain ASCII rows and keeps the folded needle between calls,
// and containsUtf8() searches ASCII rows in their bytes; all must answer as folding both sides in
// full does.
TEST(TextFoldingContains, AnswersAsFullFoldingForAsciiAndOtherRowsAndChangingNeedles)
{
    const int options[] = {0, Predicate::caseInsensitive, Predicate::diacriticInsensitive,
                           Predicate::caseInsensitive | Predicate::diacriticInsensitive};
    const QString haystacks[] = {"CAFE receipts", "Café au lait", "cafe", "Boss", "Straße", "naïve", "", "K2", "aaB", "xCAFx"};
    const QString needles[] = {"cafe", "Café", "é", "E", "ss", "ß", "ai", "naive", "\u212A", "ab", "CAF"};
    for (const int o : options) {
        const bool ci = o & Predicate::caseInsensitive;
        const bool di = o & Predicate::diacriticInsensitive;
        for (const auto &needle : needles) {
            for (const auto &haystack : haystacks) {
                const bool expected = TextFolding::fold(haystack, ci, di).contains(TextFolding::fold(needle, ci, di));
                EXPECT_EQ(TextFolding::contains(haystack, needle, o), expected)
                    << haystack.toStdString() << " / " << needle.toStdString() << " options " << o;
                const QByteArray utf8 = haystack.toUtf8();
                EXPECT_EQ(TextFolding::containsUtf8(utf8.constData(), int(utf8.size()), needle, o), expected)
                    << "utf-8 " << haystack.toStdString() << " / " << needle.toStdString() << " options " << o;
            }
        }
    }
}
