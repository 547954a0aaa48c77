// A keyed read's text columns: a text that comes again row after row is kept from the row
// before, and every row still gets its own text.
#include "StoreFixture.h"

#include "platform/objectstore/Predicate.h"

#include <QStringList>

namespace objectstore::testing {
namespace {

using KeyColumnsTest = StoreFixture;

TEST_F(KeyColumnsTest, EachRowGetsItsOwnTextWhenTextsRepeatOrDiffer)
{
    // Folder names that repeat, differ by a byte, by their length only, are empty or missing.
    const std::vector<std::optional<QString>> folders{
        QStringLiteral("Kitchen"),     QStringLiteral("Kitchen"),  QStringLiteral("Kitchem"),
        QStringLiteral("Kitchenette"), QStringLiteral(""),         std::nullopt,
        QStringLiteral("Kitchen"),     QString::fromUtf8("Küche"), QString::fromUtf8("Küche")};
    inBackground([&](const ContextPtr &bg) {
        qint64 rank = 0;
        for (const auto &name : folders) {
            auto item = insertItem(bg, QStringLiteral("i%1").arg(rank), rank);
            ++rank;
            if (!name)
                continue;
            auto folder = bg->insertNewObject(QStringLiteral("Folder"));
            folder->setValue(QStringLiteral("name"), *name);
            item->setObject(QStringLiteral("folder"), folder);
        }
    });
    FetchRequest r(QStringLiteral("Item"));
    r.sortDescriptors = {SortDescriptor(QStringLiteral("rank"), true)};
    bool needsMemory = false;
    // The same text twice in a row: each column keeps its own.
    const auto keyed = view()->fetchKeyed(r,
                                          {{QStringLiteral("folder"), QStringLiteral("name")},
                                           {QStringLiteral("title")},
                                           {QStringLiteral("folder"), QStringLiteral("name")}},
                                          &needsMemory);
    ASSERT_TRUE(keyed);
    ASSERT_EQ(keyed->keys.size(), folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const Value expected = folders[i] ? Value(*folders[i]) : Value();
        EXPECT_EQ(keyed->keys[i][0].isNil(), expected.isNil()) << i;
        EXPECT_EQ(keyed->keys[i][0].toString(), expected.toString()) << i;
        EXPECT_EQ(keyed->keys[i][1].toString(), QStringLiteral("i%1").arg(i)) << i;
        EXPECT_EQ(keyed->keys[i][2].toString(), expected.toString()) << i;
    }
}

}  // namespace
}  // namespace objectstore::testing
