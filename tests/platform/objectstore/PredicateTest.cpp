/*
 * Checks predicates from three sides: the text parser, the folded substring match, and evaluation
 * as a whole. The parser tests compare the printed form of the parsed result, so they pin the
 * parser and the printer together. The property test saves random rows through one context, then
 * reads them back through a second one and answers each random query both in SQL and by filtering
 * and sorting the fetched objects. The in-memory answer is the yardstick for the plain fetch, the
 * count and the keyed read.
 */
#include "StoreFixture.h"

#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/TextFolding.h"

#include <random>

namespace objectstore::testing {
namespace {

using foundation::Date;
using Op = Predicate::Operator;

// Each text is parsed and printed again, so the expected string is the one canonical spelling: =
// becomes ==, =< becomes <=, <> becomes !=, && and || become AND and OR, and single quotes become
// double quotes. Arguments fill the %@ marks from left to right.
TEST(PredicateFormat, ParsesTheShapesTheScreensUse)
{
    const QUuid id = QUuid::createUuid();
    const Date d = Date::fromSecondsSince1970(1000);
    struct Case {
        QString text;
        std::vector<Value> args;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("taskId == %@"), {id}, QStringLiteral("taskId == ") + id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("listSettingsType = 0 OR listSettingsType = 1"), {}, QStringLiteral("listSettingsType == 0 OR listSettingsType == 1")},
        {QStringLiteral("list == nil AND isDone == %@"), {false}, QStringLiteral("list == nil AND isDone == false")},
        {QStringLiteral("reminderDate >= %@ AND reminderDate =< %@"), {d, d},
         QStringLiteral("reminderDate >= %1 AND reminderDate <= %1").arg(d.toIsoString())},
        {QStringLiteral("(hideDate == nil OR hideDate < %@) AND isDone == false"), {d},
         QStringLiteral("(hideDate == nil OR hideDate < %1) AND isDone == false").arg(d.toIsoString())},
        {QStringLiteral("name contains[cd] %@"), {QStringLiteral("50% _off")}, QStringLiteral("name CONTAINS[cd] \"50% _off\"")},
        {QStringLiteral("list.listId != nil && NOT (priority > 2)"), {}, QStringLiteral("list.listId != nil AND (NOT (priority > 2))")},
        {QStringLiteral("name == 'a' || name <> \"x\""), {}, QStringLiteral("name == \"a\" OR name != \"x\"")},
        {QStringLiteral("TRUEPREDICATE"), {}, QStringLiteral("TRUEPREDICATE")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Predicate::format(c.text, c.args).description().toStdString(), c.expected.toStdString());
    }
    // The doubled backslash is C++ escaping: the parser sees 'a\'b', where the backslash keeps the
    // inner quote from ending the text. The stored value is checked here, not the printed form.
    EXPECT_EQ(Predicate::format(QStringLiteral("name == 'a\\'b'")).node().value.toString(), QStringLiteral("a'b"));
}

// A bad format ends the process instead of returning an error. The three cases are a missing
// right-hand side, a %@ with no argument to fill it, and an argument with no %@ to take it.
TEST(PredicateFormatDeathTest, MalformedTextStopsTheProgram)
{
    EXPECT_DEATH(Predicate::format(QStringLiteral("name ==")), "Unable to parse");
    EXPECT_DEATH(Predicate::format(QStringLiteral("name == %@")), "too few arguments");
    EXPECT_DEATH(Predicate::format(QStringLiteral("a == 1"), {Value(1)}), "arguments given");
}

// The two options work independently: "creme" is not found in "Crème" when only case is ignored,
// while "CRÈME" is. An empty needle is contained in nothing, unlike QString::contains, which finds
// it everywhere.
TEST(TextFoldingTest, ContainsIgnoresCaseAndDiacriticsOnlyWhenAsked)
{
    struct Case {
        const char *haystack;
        const char *needle;
        int options;
        bool expected;
    };
    const int cd = Predicate::caseInsensitive | Predicate::diacriticInsensitive;
    const Case cases[] = {
        {"Crème Brûlée", "creme brulee", cd, true},
        {"Crème Brûlée", "creme", Predicate::caseInsensitive, false},
        {"Crème Brûlée", "CRÈME", Predicate::caseInsensitive, true},
        {"Crème Brûlée", "Creme", Predicate::diacriticInsensitive, true},
        {"Straße", "STRASSE", cd, true},
        {"100% done", "0% d", cd, true},
        {"a_b", "a%b", cd, false},  // no wildcards
        {"abc", "", cd, false},
        {"", "a", cd, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextFolding::contains(QString::fromUtf8(c.haystack), QString::fromUtf8(c.needle), c.options), c.expected)
            << c.haystack << " / " << c.needle;
}

// Random data and random predicates of the shapes in use: the SQL and the in-memory paths agree.
class PredicatePropertyTest : public StoreFixture {};

TEST_F(PredicatePropertyTest, SqlAndInMemoryEvaluationGiveTheSameAnswers)
{
    // The fixed seed gives the same number sequence on each run, so adding or removing a draw
    // anywhere changes all the data and predicates that follow.
    std::mt19937 rng(20261215);
    // Returns a copy of a random element. The list must not be empty, since the index is taken
    // modulo its size.
    auto pick = [&](auto const &v) { return v[rng() % v.size()]; };
    // Chosen to strain text comparison: spellings that differ only in case or accents, an empty
    // string, the LIKE wildcards % and _, a character outside the 16-bit range, a decomposed
    // accent and a titlecase digraph.
    const std::vector<QString> words{QStringLiteral("Apple"), QStringLiteral("äpfel"), QStringLiteral("APPLE pie"),
                                     QStringLiteral("crème"), QStringLiteral("Creme"), QStringLiteral("b%_c"),
                                     QStringLiteral("zebra"), QStringLiteral(""), QStringLiteral("Ωmega"),
                                     QStringLiteral("𝄞 clef"), QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                                     QStringLiteral("cre\u0300me brûlée"), QStringLiteral("ǅemal")};
    // A bare % or _ must match only itself, and a lone combining accent is a needle with no base
    // letter.
    const std::vector<QString> needles{QStringLiteral("app"), QStringLiteral("APF"), QStringLiteral("creme"),
                                       QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("ω"), QStringLiteral("e"),
                                       QStringLiteral("𝄞"), QStringLiteral("ss"), QStringLiteral("\u0301"),
                                       QStringLiteral("BRULEE"), QStringLiteral("ǆ")};
    const Date base = Date::fromSecondsSince1970(1'781'510'400);
    // The first entry is null, so about one item in seven has no due date. The others lie 3600.5
    // seconds apart, so some carry half a second that storage must keep for equality to hold.
    std::vector<Value> dates{Value()};
    for (int i = 0; i < 6; ++i)
        dates.push_back(base.addingTimeInterval(i * 3600.5));

    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] {
        // The leading null leaves some items without a folder, and the fourth folder has no name.
        // So folder.name can be nil in two ways, and both paths must treat them alike.
        std::vector<ObjectPtr> folders{nullptr};
        for (int i = 0; i < 4; ++i) {
            auto f = bg->insertNewObject(QStringLiteral("Folder"));
            f->setValue(QStringLiteral("name"), i == 3 ? Value() : Value(pick(words)));
            folders.push_back(f);
        }
        for (int i = 0; i < 120; ++i) {
            auto o = bg->insertNewObject(QStringLiteral("Item"));
            o->setValue(QStringLiteral("itemId"), QUuid::createUuid());
            o->setValue(QStringLiteral("title"), rng() % 8 == 0 ? Value() : Value(pick(words)));
            o->setValue(QStringLiteral("due"), pick(dates));
            o->setValue(QStringLiteral("flag"), rng() % 2 == 0);
            // Gives -3 to 3. The cast comes before the subtraction because the generator's result
            // is unsigned: 0 - 3 would wrap to a huge number. Seven values over 120 items also
            // make many ties for the sorts.
            o->setValue(QStringLiteral("rank"), qint64(rng() % 7) - 3);
            o->setValue(QStringLiteral("small"), qint16(rng() % 4));
            o->setObject(QStringLiteral("folder"), pick(folders));
        }
        ASSERT_TRUE(bg->save());
    });

    const std::vector<Op> ops{Op::equal, Op::notEqual, Op::less, Op::lessOrEqual, Op::greater, Op::greaterOrEqual};
    // Builds a tree whose depth falls by one at each NOT, AND or OR. At depth 0 kind stays within
    // 0 to 5, which are the plain comparisons, so the recursion ends. Above that, 6 is NOT, 7 is
    // AND, and 8 and 9 are both OR. It is a std::function because a lambda held by auto could not
    // call itself by name.
    std::function<Predicate(int)> randomPredicate = [&](int depth) -> Predicate {
        const int kind = int(rng() % (depth > 0 ? 10 : 6));
        if (kind >= 7) {
            std::vector<Predicate> parts{randomPredicate(depth - 1), randomPredicate(depth - 1)};
            if (rng() % 3 == 0)
                parts.push_back(randomPredicate(depth - 1));
            return kind == 7 ? Predicate::andPredicate(parts) : Predicate::orPredicate(parts);
        }
        if (kind == 6)
            return Predicate::notPredicate(randomPredicate(depth - 1));
        switch (rng() % 7) {
        // One time in five the title is compared with null, under the ordering operators too,
        // where SQL's own null rules differ from ordinary two-valued logic.
        case 0: return Predicate::comparison(QStringLiteral("title"), pick(ops), rng() % 5 == 0 ? Value() : Value(pick(words)));
        case 1: return Predicate::comparison(QStringLiteral("due"), pick(ops), pick(dates));
        case 2: return Predicate::comparison(QStringLiteral("flag"), rng() % 2 ? Op::equal : Op::notEqual, rng() % 2 == 0);
        case 3: return Predicate::comparison(QStringLiteral("rank"), pick(ops), Value(qint64(rng() % 7) - 3));
        case 4: return rng() % 2 ? Key(QStringLiteral("folder")).isNil() : Key(QStringLiteral("folder.name")).notNil();
        case 5: return Predicate::comparison(QStringLiteral("folder.name"), pick(ops), pick(words));
        default:
            return Predicate::contains(rng() % 3 ? QStringLiteral("title") : QStringLiteral("folder.name"), pick(needles),
                                       int(rng() % 4));
        }
    };
    const std::vector<QString> sortKeys{QStringLiteral("title"), QStringLiteral("due"), QStringLiteral("rank"),
                                        QStringLiteral("flag"), QStringLiteral("folder.name")};

    auto ctx = container->newBackgroundContext();
    ctx->performAndWait([&] {
        // Fetched without a sort, so its order is the base order of the rows. It also keeps the
        // objects alive for the comparisons in all 400 rounds.
        const auto everything = ctx->fetch(FetchRequest(QStringLiteral("Item")));
        ASSERT_EQ(everything.size(), 120u);
        for (int round = 0; round < 400; ++round) {
            FetchRequest r(QStringLiteral("Item"));
            r.predicate = randomPredicate(3);
            // Adds none, one or two sorts, and the same key may come twice. The case-insensitive
            // comparator may also fall on keys that are not text.
            for (int s = int(rng() % 3); s > 0; --s)
                r.sortDescriptors.emplace_back(pick(sortKeys), rng() % 2 == 0,
                                               rng() % 3 == 0 ? Comparator::localizedCaseInsensitive : Comparator::compare);
            const auto viaSql = ctx->fetch(r);
            std::vector<ObjectPtr> inMemory;
            for (const auto &o : everything)
                if (r.predicate->evaluate(*o))
                    inMemory.push_back(o);
            // The sort must be stable: rows that tie keep the order of the unsorted fetch, and the
            // SQL result has to break ties in the same way. An unstable sort would make the
            // comparison fail at random.
            std::stable_sort(inMemory.begin(), inMemory.end(), [&](const ObjectPtr &a, const ObjectPtr &b) {
                return compareObjects(*a, *b, r.sortDescriptors) < 0;
            });
            ASSERT_EQ(viaSql, inMemory) << r.predicate->description().toStdString();
            ASSERT_EQ(ctx->count(r), std::int64_t(inMemory.size())) << r.predicate->description().toStdString();
            // The keyed read (a related row looked up first, a second predicate counted in the
            // same pass) selects the same rows in the same order.
            const Predicate counted = randomPredicate(2);
            // No real count is negative, so a count that was never filled in cannot pass as a
            // right answer.
            std::int64_t countedRows = -1;
            bool needsMemory = false;
            const auto keyed = ctx->fetchKeyed(r, {}, &needsMemory, nullptr, &counted, &countedRows);
            // The keyed read may decline a request, but then it has to say that the request needs
            // the objects in memory.
            ASSERT_TRUE(keyed || needsMemory) << r.predicate->description().toStdString();
            if (keyed) {
                ASSERT_EQ(keyed->objects, inMemory) << r.predicate->description().toStdString();
                FetchRequest c(QStringLiteral("Item"));
                c.predicate = counted;
                // The second predicate is counted over all items, not just those that r selects,
                // so it is compared with a count that uses it alone.
                ASSERT_EQ(countedRows, ctx->count(c)) << counted.description().toStdString();
            }
        }
    });
}

}  // namespace
}  // namespace objectstore::testing
