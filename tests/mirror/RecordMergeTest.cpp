#include "mirror/RecordMerge.h"

#include <gtest/gtest.h>

TEST(RecordMerge, LocalChangesWinPropertyByProperty)
{
    const QJsonObject base{{"name", "a"}, {"note", "n"}, {"priority", 0}};
    const QJsonObject local{{"name", "a2"}, {"note", "n"}, {"priority", 0}};
    const QJsonObject remote{{"name", "a3"}, {"note", "n3"}, {"priority", 2}};
    const QJsonObject merged = RecordMerge::merge(base, local, remote);
    EXPECT_EQ(merged.value("name").toString(), "a2");   // changed here
    EXPECT_EQ(merged.value("note").toString(), "n3");   // changed there only
    EXPECT_EQ(merged.value("priority").toInt(), 2);
}

TEST(RecordMerge, RemovedValuesStayRemoved)
{
    // A note cleared here stays cleared; a note cleared there is taken.
    const QJsonObject base{{"note", "n"}, {"name", "x"}};
    EXPECT_FALSE(RecordMerge::merge(base, QJsonObject{{"name", "x"}}, base).contains("note"));
    EXPECT_FALSE(RecordMerge::merge(base, base, QJsonObject{{"name", "x"}}).contains("note"));
    // With no base at all, everything here counts as a change.
    EXPECT_EQ(RecordMerge::merge({}, QJsonObject{{"name", "here"}}, QJsonObject{{"name", "there"}, {"note", "t"}}),
              (QJsonObject{{"name", "here"}, {"note", "t"}}));
}
