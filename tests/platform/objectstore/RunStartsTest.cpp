#include "StoreFixture.h"

#include "platform/objectstore/Predicate.h"

#include <cmath>
#include <functional>
#include <optional>

namespace objectstore::testing {
namespace {

using foundation::Date;

// Runs of ten: a value's run ends where the next multiple of ten begins.
Value nextTen(const Value &v) { return Value(qint64(std::floor(double(v.toInt()) / 10) + 1) * 10); }

// Numbers as themselves, dates as their microseconds, so a failure shows them.
std::optional<std::vector<std::int64_t>> numbers(const std::optional<std::vector<Value>> &values)
{
    if (!values)
        return std::nullopt;
    std::vector<std::int64_t> out;
    for (const auto &v : *values)
        out.push_back(v.toInt());
    return out;
}

class RunStartsTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        inBackground([&](const ContextPtr &bg) {
            const struct {
                qint64 rank;
                bool flag;
                std::optional<double> dueDay;
            } rows[] = {{12, true, 3},  {1, false, 0}, {3, true, 0.5}, {10, false, std::nullopt},
                        {27, false, 2}, {25, true, 2}, {26, false, 1}, {41, true, std::nullopt},
                        {2, false, 5}};
            for (const auto &row : rows) {
                auto item = insertItem(bg, QStringLiteral("r%1").arg(row.rank), row.rank, row.flag);
                if (row.dueDay)
                    item->setValue(QStringLiteral("due"), epoch.addingTimeInterval(*row.dueDay * 86400));
            }
        });
    }

    // The starts read from the file, and read from the objects: the same context with an
    // unsaved change that moves no value (so every one of its reads takes the objects).
    std::pair<std::optional<std::vector<Value>>, std::optional<std::vector<Value>>>
    bothWays(const FetchRequest &request, const QString &key, const std::function<Value(const Value &)> &next)
    {
        auto ctx = view();
        const auto fromFile = ctx->fetchRunStarts(request, key, next);
        FetchRequest all(QStringLiteral("Item"));
        all.predicate = Key(QStringLiteral("rank")) == qint64(12);
        const auto objects = ctx->fetch(all);
        EXPECT_EQ(objects.size(), 1u);
        objects.front()->setValue(QStringLiteral("small"), qint64(7));
        const auto fromObjects = ctx->fetchRunStarts(request, key, next);
        ctx->rollback();
        return {fromFile, fromObjects};
    }

    static std::optional<std::vector<std::int64_t>> ranks(std::initializer_list<std::int64_t> values) { return values; }

    const Date epoch = Date::fromMicrosecondsSince1970(std::int64_t(1'700'000'000) * 1'000'000);
};

TEST_F(RunStartsTest, EachRunGivesItsLeastValueFromTheFileAndFromTheObjectsAlike)
{
    const struct Case {
        const char *what;
        std::optional<Predicate> predicate;
        std::function<Value(const Value &)> next;
        std::optional<std::vector<std::int64_t>> expected;
    } cases[] = {
        {"every row, runs of ten", std::nullopt, nextTen, ranks({1, 10, 25, 41})},
        {"flagged rows only", Key(QStringLiteral("flag")) == true, nextTen, ranks({3, 12, 25, 41})},
        // A derived key cannot be read in SQL: the store's objects are read instead.
        {"a predicate on a derived key", Key(QStringLiteral("titleLength")) == qint64(3), nextTen, ranks({10, 25, 41})},
        {"no row matches", Key(QStringLiteral("rank")) > qint64(100), nextTen, ranks({})},
        {"each value its own run", std::nullopt, [](const Value &v) { return Value(qint64(v.toInt() + 1)); },
         ranks({1, 2, 3, 10, 12, 25, 26, 27, 41})},
        {"a bound past every value", std::nullopt, [](const Value &) { return Value(qint64(1000)); }, ranks({1})},
        {"nil ends the walk", std::nullopt, [](const Value &) { return Value(); }, ranks({1})},
        // Not moving on would find the same value for ever.
        {"a bound that does not move on ends the walk", std::nullopt, [](const Value &v) { return v; }, ranks({1})},
    };
    for (const Case &c : cases) {
        FetchRequest request(QStringLiteral("Item"));
        request.predicate = c.predicate;
        // The request's sort and limits do not matter.
        request.sortDescriptors = {{QStringLiteral("rank"), false}};
        request.fetchLimit = 2;
        const auto [fromFile, fromObjects] = bothWays(request, QStringLiteral("rank"), c.next);
        EXPECT_EQ(numbers(fromFile), c.expected) << c.what << ", from the file";
        EXPECT_EQ(numbers(fromObjects), c.expected) << c.what << ", from the objects";
    }
}

TEST_F(RunStartsTest, DatesRunByDayWithNilDatesLeftOut)
{
    FetchRequest request(QStringLiteral("Item"));
    const Date start = epoch;
    std::vector<Date> bounds;
    const auto nextDay = [&](const Value &v) {
        // Days counted from the epoch above.
        const double days = std::floor((*v.optionalDate()).timeIntervalSince(start) / 86400);
        bounds.push_back(start.addingTimeInterval((days + 1) * 86400));
        return Value(bounds.back());
    };
    const auto [fromFile, fromObjects] = bothWays(request, QStringLiteral("due"), nextDay);
    std::vector<std::int64_t> expected;
    for (const double day : {0, 1, 2, 3, 5})
        expected.push_back(epoch.addingTimeInterval(day * 86400).microsecondsSince1970());
    EXPECT_EQ(numbers(fromFile), std::optional(expected));
    EXPECT_EQ(numbers(fromObjects), std::optional(expected));
    // Asked once a run in each of the two reads, not once a row.
    EXPECT_EQ(bounds.size(), 2 * expected.size());
}

TEST_F(RunStartsTest, UnsavedChangesOfTheContextAreCounted)
{
    auto ctx = view();
    FetchRequest everything(QStringLiteral("Item"));
    const auto objects = ctx->fetch(everything);
    for (const auto &o : objects)
        if (o->value(QStringLiteral("rank")).toInt() == 1)
            ctx->deleteObject(o);
    insertItem(ctx, QStringLiteral("new"), 34);
    insertItem(ctx, QStringLiteral("first"), -5);
    EXPECT_EQ(numbers(ctx->fetchRunStarts(everything, QStringLiteral("rank"), nextTen)), ranks({-5, 2, 10, 25, 34, 41}));
    // Another context still reads the file as it is.
    auto other = container->newBackgroundContext();
    other->performAndWait([&] {
        EXPECT_EQ(numbers(other->fetchRunStarts(everything, QStringLiteral("rank"), nextTen)), ranks({1, 10, 25, 41}));
    });
    ctx->rollback();
}

TEST_F(RunStartsTest, OnlyDateAndNumberAttributesHaveRuns)
{
    FetchRequest request(QStringLiteral("Item"));
    // Text, a to-one key, an unknown key and a derived key have none.
    for (const char *key : {"title", "folder", "nothing", "titleLength"}) {
        Error error;
        EXPECT_EQ(view()->fetchRunStarts(request, QString::fromLatin1(key), nextTen, &error), std::nullopt) << key;
        EXPECT_EQ(error.code, ErrorCode::invalidRequest) << key;
    }
}

}  // namespace
}  // namespace objectstore::testing
