/*
 * Checks that a FetchedResultsController keeps its rows, sections and delegate reports in step
 * with the store as contexts save. A typical test fills the store from a background context,
 * fetches through a controller on the view context, saves more edits, then compares the
 * controller's layout with literal strings or with a newly created controller. The recorded
 * delegate lines are checked as well, because they must describe the step from the old layout to
 * the new one. Old places in those lines count in the layout before the save and new places in the
 * layout after it. Later tests watch when rows are read, when they become objects and how long a
 * snapshot is held.
 */
#include "RecordingDelegate.h"
#include "StoreFixture.h"

#include "platform/objectstore/Predicate.h"

#include <sqlite3.h>

#include <random>

namespace objectstore::testing {
namespace {

class FetchedResultsControllerTest : public StoreFixture {
protected:
    // The fetch runs before the delegate is attached, so the first load leaves no lines behind and
    // delegate.lines starts with the first save after it. Every controller built here reports to
    // the same fixture delegate, so a test that builds several gets their lines in one list.
    std::shared_ptr<FetchedResultsController> controller(std::optional<Predicate> p, QString sectionKey,
                                                         std::vector<SortDescriptor> sorts)
    {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = std::move(p);
        r.sortDescriptors = std::move(sorts);
        auto c = FetchedResultsController::create(r, view(), sectionKey);
        EXPECT_TRUE(c->performFetch());
        c->setDelegate(&delegate);
        return c;
    }
    // Returns the first match in the given context, or nullptr when no item has the title. The
    // object belongs to ctx, so an edit made through it has to be saved by that same context.
    // Several callers dereference the result at once and therefore need the title to exist.
    ObjectPtr find(const ContextPtr &ctx, const QString &title)
    {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = Key(QStringLiteral("title")) == title;
        auto found = ctx->fetch(r);
        return found.empty() ? nullptr : found.front();
    }
    // Turns the sections into one string each, such as "0:a,b" for the unflagged section holding a
    // and b. The part before the colon is the section name: "0" or "1" when sections come from
    // flag, and empty for a missing relationship value. Comparing these strings checks section
    // order, section names and row order together.
    QStringList layout(const FetchedResultsController &c)
    {
        QStringList out;
        for (const auto &s : c.sections()) {
            QStringList titles;
            for (const auto &o : s.objects)
                titles << o->value(QStringLiteral("title")).toString();
            out << s.name + QLatin1Char(':') + titles.join(QLatin1Char(','));
        }
        return out;
    }

    // Controllers get the plain address of this member. It outlives those a test holds as locals,
    // since the test body ends before the fixture is destroyed.
    RecordingDelegate delegate;
};

// Walks one controller through insertion, move, update and deletion. Each step starts from the
// layout the step before it left, so the steps can't be reordered or run alone.
TEST_F(FetchedResultsControllerTest, ReportsInsertsDeletesAndMovesOncePerMergedSave)
{
    // The later steps need a row that already sits in section "1": seed is flagged and has rank
    // 50, with no folder, so it passes the isNil predicate.
    inBackground([&](const ContextPtr &bg) { insertItem(bg, QStringLiteral("seed"), 50, true); });
    auto c = controller(Key(QStringLiteral("folder")).isNil(), QStringLiteral("flag"),
                        {{QStringLiteral("flag")}, {QStringLiteral("rank")}});
    EXPECT_EQ(layout(*c), QStringList{QStringLiteral("1:seed")});

    // Three rows in one save must give one will/did pair. a and b open section "0", which sorts
    // before "1", so seed slides from [0,0] to [1,0]. That shift gets no line of its own, because
    // it follows from the new section. c has rank 60, after seed's 50, and lands at [1,1].
    inBackground([&](const ContextPtr &bg) {
        insertItem(bg, QStringLiteral("a"), 1);
        insertItem(bg, QStringLiteral("b"), 2);
        insertItem(bg, QStringLiteral("c"), 60, true);
    });
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("section+ 0 0"),
                                           QStringLiteral("insert [0,0] a"), QStringLiteral("insert [0,1] b"),
                                           QStringLiteral("insert [1,1] c"), QStringLiteral("did")}));
    EXPECT_EQ(layout(*c), (QStringList{QStringLiteral("0:a,b"), QStringLiteral("1:seed,c")}));

    delegate.lines.clear();
    // Rank 0 puts b ahead of a, whose rank is 1. Just b is reported as moved; a slipping from row
    // 0 to row 1 is a consequence the receiver works out itself.
    inBackground([&](const ContextPtr &bg) { find(bg, QStringLiteral("b"))->setValue(QStringLiteral("rank"), qint64(0)); });
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("move [0,1]>[0,0] b"), QStringLiteral("did")}));

    delegate.lines.clear();
    // The title takes no part in the predicate, the section key or the sort order, so the row
    // stays where it is and the change is an update, not a move.
    inBackground([&](const ContextPtr &bg) { find(bg, QStringLiteral("seed"))->setValue(QStringLiteral("title"), QStringLiteral("seed2")); });
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("update [1,0] seed2"), QStringLiteral("did")}));

    // Leaving the predicate is a deletion; the emptied section goes too.
    delegate.lines.clear();
    // Two different ways out of the result in one save: seed2 gains a folder and fails the isNil
    // predicate, while c is really deleted. Together they empty section "1".
    inBackground([&](const ContextPtr &bg) {
        auto folder = bg->insertNewObject(QStringLiteral("Folder"));
        find(bg, QStringLiteral("seed2"))->setObject(QStringLiteral("folder"), folder);
        bg->deleteObject(find(bg, QStringLiteral("c")));
    });
    EXPECT_EQ(delegate.lines.front(), QStringLiteral("will"));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("section- 1 1")));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("delete [1,0] seed2")));
    // c is named at [1,1] although seed2 at [1,0] leaves in the same round: deletions use the
    // numbers from before the save and don't allow for one another. The order between the two
    // deletions is left open here, which is why contains() is used; the size of 5 rules out extra
    // lines.
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("delete [1,1] c")));
    EXPECT_EQ(delegate.lines.back(), QStringLiteral("did"));
    EXPECT_EQ(delegate.lines.size(), 5);
    EXPECT_EQ(layout(*c), QStringList{QStringLiteral("0:b,a")});

    // A save that touches nothing the controller shows tells it nothing.
    delegate.lines.clear();
    // A new Folder isn't an Item and no shown row refers to it, so not even an empty will/did pair
    // may appear.
    inBackground([&](const ContextPtr &bg) { bg->insertNewObject(QStringLiteral("Folder")); });
    EXPECT_TRUE(delegate.lines.isEmpty());
}

TEST_F(FetchedResultsControllerTest, ChangingSectionIsAMoveEvenAtTheSameNumbers)
{
    // "a" alone in section 0, "b" in section 1; "a" joins section 1 first, so it is [0,0] before and after.
    inBackground([&](const ContextPtr &bg) {
        insertItem(bg, QStringLiteral("a"), 1);
        insertItem(bg, QStringLiteral("b"), 2, true);
    });
    auto c = controller(std::nullopt, QStringLiteral("flag"), {{QStringLiteral("flag")}, {QStringLiteral("rank")}});
    inBackground([&](const ContextPtr &bg) { find(bg, QStringLiteral("a"))->setValue(QStringLiteral("flag"), true); });
    // The old [0,0] is in section "0", the new one in section "1", which becomes number 0 once the
    // emptied section has gone. Comparing the two paths alone would turn this into an update and
    // leave the receiver with a row in a removed section.
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("section- 0 0"),
                                           QStringLiteral("move [0,0]>[0,0] a"), QStringLiteral("did")}));
    EXPECT_EQ(layout(*c), QStringList{QStringLiteral("1:a,b")});
}

// Placing changed rows step by step must end in the same layout as fetching again. Up to 90 rows
// share ranks 0 to 19, so equal ranks are common and both routes have to break those ties alike.
TEST_F(FetchedResultsControllerTest, AgreesWithAFreshFetchAfterManyRandomSaves)
{
    auto c = controller(Key(QStringLiteral("flag")) == false, QString(), {{QStringLiteral("rank")}});
    // The fixed seed gives the same sequence of random numbers on each run, which helps to repeat
    // a failing round.
    std::mt19937 rng(7);
    for (int round = 0; round < 30; ++round) {
        inBackground([&](const ContextPtr &bg) {
            // The list is taken once per round and not refreshed between the three edits. The same
            // object can therefore be picked twice in one save, and its changes have to be
            // combined into one outcome.
            auto all = bg->fetch(FetchRequest(QStringLiteral("Item")));
            for (int k = 0; k < 3; ++k) {
                const int what = int(rng() % 4);
                // The test for an empty list also guards the later branches, where rng() %
                // all.size() would divide by zero. In the first round the list starts empty and
                // stays so, which makes all three edits insertions.
                if (what == 0 || all.empty())
                    insertItem(bg, QStringLiteral("n%1_%2").arg(round).arg(k), qint64(rng() % 20), rng() % 3 == 0);
                else if (what == 1)
                    all[rng() % all.size()]->setValue(QStringLiteral("rank"), qint64(rng() % 20));
                else if (what == 2)
                    all[rng() % all.size()]->setValue(QStringLiteral("flag"), rng() % 2 == 0);
                else
                    bg->deleteObject(all[rng() % all.size()]);
            }
        });
        // Built from the running controller's own request, so predicate and sort order can't drift
        // apart. It needs no section key, because c was created with an empty one.
        auto fresh = FetchedResultsController::create(c->fetchRequest(), view());
        ASSERT_TRUE(fresh->performFetch());
        ASSERT_EQ(layout(*c), layout(*fresh)) << "round " << round;
    }
}

// One save that rewrites most rows (a drag renumbering a long list) takes the same places as a
// fresh fetch, with sections and ties on the sort key.
TEST_F(FetchedResultsControllerTest, AgreesWithAFreshFetchWhenOneSaveRewritesMostRows)
{
    // Ranks run from 0 to 6 over 120 rows, so ties are plentiful from the start, and every fifth
    // row is flagged, giving 24 rows in section "1" and 96 in section "0".
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 120; ++i)
            insertItem(bg, QStringLiteral("i%1").arg(i), qint64(i % 7), i % 5 == 0);
    });
    auto c = controller(std::nullopt, QStringLiteral("flag"), {{QStringLiteral("flag")}, {QStringLiteral("rank")}});
    std::mt19937 rng(11);
    for (int round = 0; round < 6; ++round) {
        inBackground([&](const ContextPtr &bg) {
            auto all = bg->fetch(FetchRequest(QStringLiteral("Item")));
            // About three quarters of the rows get a new rank in a single save, some of them the
            // rank they already had. This is the many-changes case, in contrast to the three edits
            // per save in the test above.
            for (const auto &o : all)
                if (rng() % 4 != 0)
                    o->setValue(QStringLiteral("rank"), qint64(rng() % 9));
            for (int k = 0; k < 5 && !all.empty(); ++k)
                all[rng() % all.size()]->setValue(QStringLiteral("flag"), rng() % 2 == 0);
            // Needs no check for an empty list: a round deletes one item and adds one, so the 120
            // items of the start are kept up.
            bg->deleteObject(all[rng() % all.size()]);
            insertItem(bg, QStringLiteral("new%1").arg(round), qint64(rng() % 9), rng() % 2 == 0);
        });
        auto fresh = FetchedResultsController::create(c->fetchRequest(), view(), QStringLiteral("flag"));
        ASSERT_TRUE(fresh->performFetch());
        ASSERT_EQ(layout(*c), layout(*fresh)) << "round " << round;
        // The layout compares titles in order; this checks the way back, from object to place.
        // Both controllers work on the view context, so an object taken from one can be looked up
        // in the other.
        for (const auto &o : fresh->fetchedObjects())
            ASSERT_EQ(c->indexPath(o), fresh->indexPath(o)) << "round " << round;
    }
}

// Each save's reports, applied as a table applies them (deletions and old places first, on the
// rows as they were; then insertions and new places), give the rows of a fresh fetch: in a list
// long enough that a few changed rows are placed one at a time, with sections that come and go,
// ties on the sort key, and rows inserted and saved by the view context itself.
TEST_F(FetchedResultsControllerTest, ReportedChangesRebuildAFreshFetchAfterRandomSmallSaves)
{
    // Ranks run from 0 to 39 while the predicate below keeps those under 35. A changed rank can
    // therefore bring a row into the result or take it out, besides moving it within a section.
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 300; ++i)
            insertItem(bg, QStringLiteral("i%1").arg(i), qint64(i % 40), i % 3 == 0);
    });
    // Stands in for a table view that knows nothing but what the delegate calls tell it. It
    // gathers the calls of a round and applies them together at the end, since old and new places
    // refer to two different layouts and can't be mixed one call at a time.
    struct Mirror : FetchedResultsControllerDelegate {
        std::vector<std::pair<QString, QStringList>> rows;  // per section: name, titles
        struct Change {
            FetchedResultsChangeType type;
            // The place in the old layout and the place in the new one. An insertion has just the
            // second, a deletion just the first and a move has both, so a move is applied below as
            // a removal followed by an insertion.
            std::optional<IndexPath> at, to;
            // Copied during the callback, so applying the round later doesn't depend on the
            // object, which may be deleted by then.
            QString title;
        };
        std::vector<Change> changes;
        // Numbers here count in the new layout, and the name comes along because the mirror has to
        // create the section. Numbers in sectionsOut count in the old layout, where the section
        // already exists.
        std::vector<std::pair<int, QString>> sectionsIn;
        std::vector<int> sectionsOut;
        // Starts a round with empty lists. Left-over changes would be applied a second time, on
        // rows that have already moved on.
        void controllerWillChangeContent(FetchedResultsController &) override
        {
            changes.clear();
            sectionsIn.clear();
            sectionsOut.clear();
        }
        void controllerDidChangeSection(FetchedResultsController &, const SectionInfo &info, int index,
                                        FetchedResultsChangeType type) override
        {
            if (type == FetchedResultsChangeType::insert)
                sectionsIn.emplace_back(index, info.name);
            else
                sectionsOut.push_back(index);
        }
        void controllerDidChangeObject(FetchedResultsController &, const ObjectPtr &o, std::optional<IndexPath> at,
                                       FetchedResultsChangeType type, std::optional<IndexPath> to) override
        {
            changes.push_back({type, at, to, o->value(QStringLiteral("title")).toString()});
        }
        // Applies the round in a fixed order: titles in place, rows out, sections out, sections
        // in, rows in. The first three steps read old numbers and the last two new ones, so
        // swapping steps across that border would hit wrong rows.
        void controllerDidChangeContent(FetchedResultsController &) override
        {
            std::vector<IndexPath> out;
            std::vector<std::pair<IndexPath, QString>> in;
            for (const auto &c : changes) {
                // An update names the row as it was and shows its new values in place.
                if (c.type == FetchedResultsChangeType::update) {
                    // Has to come before any removal, while the old row numbers still hold. The
                    // old place is read unchecked, so an update must carry one.
                    rows[std::size_t(c.at->section)].second[c.at->row] = c.title;
                    continue;
                }
                if (c.at)
                    out.push_back(*c.at);
                if (c.to)
                    in.emplace_back(*c.to, c.title);
            }
            // Removes from the highest place down, so a removal doesn't shift the ones still to
            // come. With rows 1 and 3 leaving, row 3 goes first and row 1 is still row 1; the
            // other way round the old row 3 would have become row 2.
            std::sort(out.begin(), out.end(), [](const IndexPath &a, const IndexPath &b) {
                return std::pair(a.section, a.row) > std::pair(b.section, b.row);
            });
            for (const auto &p : out)
                rows[std::size_t(p.section)].second.removeAt(p.row);
            // Also from the highest down, and after the rows, because the row removals above look
            // up their section by its old number.
            std::sort(sectionsOut.begin(), sectionsOut.end(), std::greater<>());
            for (const int s : sectionsOut)
                rows.erase(rows.begin() + s);
            // From the lowest up, so that each new section lands at its final number: inserting at
            // 0 and then at 2 relies on the first being there already. New sections start empty
            // and get their rows in the last step.
            std::sort(sectionsIn.begin(), sectionsIn.end());
            for (const auto &[s, name] : sectionsIn)
                rows.insert(rows.begin() + s, {name, {}});
            // From the lowest place up, the reverse of the removals. When row 4 is inserted, the
            // new rows before it are already in, so 4 is its final number. The order looks at
            // places alone, not at titles.
            std::sort(in.begin(), in.end(), [](const auto &a, const auto &b) {
                return std::pair(a.first.section, a.first.row) < std::pair(b.first.section, b.first.row);
            });
            for (const auto &[p, title] : in)
                rows[std::size_t(p.section)].second.insert(p.row, title);
        }
        // Gives the same text form as the fixture's layout(), so the two can be compared directly.
        QStringList layout() const
        {
            QStringList outLines;
            for (const auto &[name, titles] : rows)
                outLines << name + QLatin1Char(':') + titles.join(QLatin1Char(','));
            return outLines;
        }
    } mirror;
    FetchRequest r(QStringLiteral("Item"));
    r.predicate = Key(QStringLiteral("rank")) < qint64(35);
    r.sortDescriptors = {{QStringLiteral("flag")}, {QStringLiteral("rank")}};
    auto c = FetchedResultsController::create(r, view(), QStringLiteral("flag"));
    ASSERT_TRUE(c->performFetch());
    c->setDelegate(&mirror);
    // The first fetch came before the delegate was set and was not reported, so the mirror has to
    // copy the starting rows by hand. From here on it changes through the reports alone.
    for (const auto &s : c->sections()) {
        QStringList titles;
        for (const auto &o : s.objects)
            titles << o->value(QStringLiteral("title")).toString();
        mirror.rows.emplace_back(s.name, titles);
    }
    std::mt19937 rng(23);
    for (int round = 0; round < 60; ++round) {
        // Takes the context as a parameter so the same kinds of edit can run in the view context
        // or in a background one. A round makes one to four edits: insert, new rank, new flag, new
        // title or delete.
        auto edit = [&](const ContextPtr &ctx) {
            auto all = ctx->fetch(FetchRequest(QStringLiteral("Item")));
            const int changes = 1 + int(rng() % 4);
            for (int k = 0; k < changes; ++k) {
                const int what = int(rng() % 5);
                if (what == 0 || all.empty())
                    insertItem(ctx, QStringLiteral("n%1_%2").arg(round).arg(k), qint64(rng() % 40), rng() % 2 == 0);
                else if (what == 1)
                    all[rng() % all.size()]->setValue(QStringLiteral("rank"), qint64(rng() % 40));
                else if (what == 2)
                    all[rng() % all.size()]->setValue(QStringLiteral("flag"), rng() % 2 == 0);
                else if (what == 3)
                    all[rng() % all.size()]->setValue(QStringLiteral("title"), QStringLiteral("t%1_%2").arg(round).arg(k));
                else
                    ctx->deleteObject(all[rng() % all.size()]);
            }
        };
        // Every tenth round empties the flagged section, so it goes and comes back.
        if (round % 10 == 9)
            inBackground([&](const ContextPtr &bg) {
                // This branch is tested first, so round 9 clears the flags although 9 is also a
                // multiple of 3. A later edit that sets a flag or adds a flagged item with a rank
                // under 35 brings the section back.
                FetchRequest flagged(QStringLiteral("Item"));
                flagged.predicate = Key(QStringLiteral("flag")) == true;
                for (const auto &o : bg->fetch(flagged))
                    o->setValue(QStringLiteral("flag"), false);
            });
        else if (round % 3 == 0) {
            // Here the controller's own context makes the edits, so its objects already hold the
            // new values when the save is reported. The old places still have to be right.
            // deliver() is called explicitly, since this path doesn't go through inBackground.
            edit(view());
            ASSERT_TRUE(view()->save());
            deliver();
        } else {
            inBackground(edit);
        }
        auto fresh = FetchedResultsController::create(c->fetchRequest(), view(), QStringLiteral("flag"));
        ASSERT_TRUE(fresh->performFetch());
        ASSERT_EQ(layout(*c), layout(*fresh)) << "round " << round;
        // The comparison above shows that the controller is right; this one shows that its reports
        // were complete and correctly numbered. A wrong or lost report stays in the mirror, so it
        // would also upset later rounds.
        ASSERT_EQ(mirror.layout().join(QLatin1Char(' ')), layout(*fresh).join(QLatin1Char(' '))) << "round " << round;
        for (const auto &o : fresh->fetchedObjects())
            ASSERT_EQ(c->indexPath(o), fresh->indexPath(o)) << "round " << round;
    }
}

// The section name lives on another entity. Changing a Folder must move the items that point to
// it, although no Item row is written.
TEST_F(FetchedResultsControllerTest, SectionsByRelationshipKeyFollowARename)
{
    inBackground([&](const ContextPtr &bg) {
        auto home = bg->insertNewObject(QStringLiteral("Folder"));
        home->setValue(QStringLiteral("name"), QStringLiteral("Home"));
        auto work = bg->insertNewObject(QStringLiteral("Folder"));
        work->setValue(QStringLiteral("name"), QStringLiteral("Work"));
        insertItem(bg, QStringLiteral("h1"), 1)->setObject(QStringLiteral("folder"), home);
        insertItem(bg, QStringLiteral("w1"), 2)->setObject(QStringLiteral("folder"), work);
        insertItem(bg, QStringLiteral("inbox"), 3);
    });
    // Rows are sorted by the section key first, so that rows of one section lie together. inbox
    // has no folder, which gives an empty section name that sorts ahead of "Home".
    auto c = controller(std::nullopt, QStringLiteral("folder.name"),
                        {{QStringLiteral("folder.name")}, {QStringLiteral("rank")}});
    EXPECT_EQ(layout(*c), (QStringList{QStringLiteral(":inbox"), QStringLiteral("Home:h1"), QStringLiteral("Work:w1")}));

    // Work stood at number 2, after the unnamed section and Home. As Alpha it sorts before Home
    // and becomes number 1, so the rename is reported as one section leaving, one arriving and w1
    // moving from [2,0] to [1,0].
    inBackground([&](const ContextPtr &bg) {
        FetchRequest r(QStringLiteral("Folder"));
        r.predicate = Key(QStringLiteral("name")) == QStringLiteral("Work");
        bg->fetch(r).front()->setValue(QStringLiteral("name"), QStringLiteral("Alpha"));
    });
    EXPECT_EQ(layout(*c), (QStringList{QStringLiteral(":inbox"), QStringLiteral("Alpha:w1"), QStringLiteral("Home:h1")}));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("section- 2 Work")));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("section+ 1 Alpha")));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("move [2,0]>[1,0] w1")));

    // Deleting a folder deletes its items (cascade) and the controller hears it.
    delegate.lines.clear();
    // Home has number 2 by now, pushed back by Alpha, so h1 is reported at [2,0] and not at the
    // [1,0] it had after the first fetch.
    inBackground([&](const ContextPtr &bg) {
        FetchRequest r(QStringLiteral("Folder"));
        r.predicate = Key(QStringLiteral("name")) == QStringLiteral("Home");
        bg->deleteObject(bg->fetch(r).front());
    });
    EXPECT_EQ(layout(*c), (QStringList{QStringLiteral(":inbox"), QStringLiteral("Alpha:w1")}));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("delete [2,0] h1")));
}

// Section names may come from a function instead of a key. The sort order must then keep rows with
// equal names together, which titleLength does here because the name is built from the same
// length.
TEST_F(FetchedResultsControllerTest, ComputedSectionNamesAndDerivedKeys)
{
    inBackground([&](const ContextPtr &bg) {
        insertItem(bg, QStringLiteral("aa"), 1);
        insertItem(bg, QStringLiteral("bbb"), 2);
        insertItem(bg, QStringLiteral("cc"), 3);
    });
    FetchRequest r(QStringLiteral("Item"));
    r.sortDescriptors = {{QStringLiteral("titleLength")}, {QStringLiteral("rank")}};
    r.predicate = Key(QStringLiteral("titleLength")) >= 2;  // evaluated in memory
    auto c = FetchedResultsController::create(r, view(), [](const Object &o) {
        return QStringLiteral("len%1").arg(o.value(QStringLiteral("title")).toString().size());
    });
    ASSERT_TRUE(c->performFetch());
    EXPECT_EQ(layout(*c), (QStringList{QStringLiteral("len2:aa,cc"), QStringLiteral("len3:bbb")}));
    c->setDelegate(&delegate);
    // Just the title is set, yet both the sort value and the section name follow from it. aa
    // becomes four characters long and moves from [0,0] to the new section 2; cc remains, so
    // "len2" stays.
    inBackground([&](const ContextPtr &bg) { find(bg, QStringLiteral("aa"))->setValue(QStringLiteral("title"), QStringLiteral("aaaa")); });
    EXPECT_EQ(layout(*c), (QStringList{QStringLiteral("len2:cc"), QStringLiteral("len3:bbb"), QStringLiteral("len4:aaaa")}));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("section+ 2 len4")));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("move [0,0]>[2,0] aaaa")));
}

// A delegate may release the controller that is calling it, or save from inside a callback. The
// first half covers the release, the second half the nested save.
TEST_F(FetchedResultsControllerTest, SafeToRebuildOrDropFromInsideItsOwnCallbacks)
{
    inBackground([&](const ContextPtr &bg) { insertItem(bg, QStringLiteral("a"), 1); });
    auto c = controller(std::nullopt, QString(), {{QStringLiteral("rank")}});
    std::shared_ptr<FetchedResultsController> replacement;
    int objectCalls = 0;
    // The save below adds two rows, so two object reports are due. The first one drops the old
    // controller, and the second must not arrive, which is what the count of 1 shows. The
    // replacement already holds a, b and c from its own fetch and has nothing to report about this
    // save.
    delegate.onObjectChange = [&] {
        ++objectCalls;
        // The screen rebuilds every controller here: the old one is released mid-delivery.
        c->setDelegate(nullptr);
        c.reset();
        replacement = controller(std::nullopt, QString(), {{QStringLiteral("rank")}});
    };
    inBackground([&](const ContextPtr &bg) {
        insertItem(bg, QStringLiteral("b"), 2);
        insertItem(bg, QStringLiteral("c"), 3);
    });
    EXPECT_EQ(objectCalls, 1);  // nothing more from the dropped controller
    ASSERT_TRUE(replacement);
    EXPECT_EQ(replacement->fetchedObjects().size(), 3u);

    // A view-context save from inside a callback is delivered afterwards, not recursively.
    delegate.lines.clear();
    // The hook has to go before the next round: c is empty since the reset, and the hook would
    // call through it again.
    delegate.onObjectChange = nullptr;
    int depth = 0, maxDepth = 0;
    // Saves again from inside the closing call of a round. Were that save delivered on the spot,
    // this hook would be entered a second time before leaving, and maxDepth would reach 2.
    delegate.onDidChange = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // True just while a still has rank 1. After the first pass the rank is 10, so the round
        // caused by this save doesn't start another one and the chain ends at two.
        if (auto a = find(view(), QStringLiteral("a")); a && a->value(QStringLiteral("rank")).toInt() == 1) {
            a->setValue(QStringLiteral("rank"), qint64(10));
            EXPECT_TRUE(view()->save());
        }
        --depth;
    };
    // The first round updates b2 and its closing call saves the new rank of a; the second reports
    // that move. Hence two "did" lines, and a is last because 10 is greater than 2 and 3.
    inBackground([&](const ContextPtr &bg) { find(bg, QStringLiteral("b"))->setValue(QStringLiteral("title"), QStringLiteral("b2")); });
    deliver();
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(delegate.lines.count(QStringLiteral("did")), 2);
    EXPECT_EQ(replacement->fetchedObjects().back()->value(QStringLiteral("title")).toString(), QStringLiteral("a"));
}

// Ranks 0 to 5 alternate between the sections: 0, 2 and 4 are unflagged, 1, 3 and 5 flagged. That
// gives two sections of three rows, the bounds of the loops below.
TEST_F(FetchedResultsControllerTest, ObjectAtAndIndexPathRoundTrip)
{
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 6; ++i)
            insertItem(bg, QStringLiteral("t%1").arg(i), i, i % 2 == 1);
    });
    auto c = controller(std::nullopt, QStringLiteral("flag"), {{QStringLiteral("flag")}, {QStringLiteral("rank")}});
    ASSERT_EQ(c->sections().size(), 2u);
    EXPECT_EQ(c->sections()[1].numberOfObjects, 3);
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 3; ++r) {
            auto o = c->object(IndexPath{s, r});
            ASSERT_TRUE(o);
            EXPECT_EQ(c->indexPath(o), (IndexPath{s, r}));
        }
    // One section past the end and one row past the end both give nullptr, so a caller can test
    // the result instead of checking the bounds first.
    EXPECT_EQ(c->object(IndexPath{2, 0}), nullptr);
    EXPECT_EQ(c->object(IndexPath{0, 3}), nullptr);
}

// Sections and order must be known without reading the rows' values. A fault is an object whose
// values haven't been read yet, so counting faults shows how many rows were read.
TEST_F(FetchedResultsControllerTest, RowsAreReadWhenFirstUsedAndInBatches)
{
    inBackground([&](const ContextPtr &bg) {
        auto folder = bg->insertNewObject(QStringLiteral("Folder"));
        folder->setValue(QStringLiteral("name"), QStringLiteral("Errands"));
        // Titles are padded to three digits, so item 2 is "t002". Odd items get the folder: the
        // unnamed section holds t000, t002 and so on, and Errands holds t001 to t199.
        for (int i = 0; i < 200; ++i) {
            auto o = insertItem(bg, QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')), i);
            if (i % 2)
                o->setObject(QStringLiteral("folder"), folder);
        }
    });
    auto c = controller(std::nullopt, QStringLiteral("folder.name"), {{QStringLiteral("folder.name")}, {QStringLiteral("rank")}});
    ASSERT_EQ(c->sections().size(), 2u);
    EXPECT_EQ(c->sections()[0].numberOfObjects, 100);
    EXPECT_EQ(c->sections()[1].name, QStringLiteral("Errands"));
    // Asks for the objects but not for their values, so counting doesn't change the count. Going
    // through fetchedObjects() does create an object for each of the 200 rows.
    auto faults = [&] {
        int n = 0;
        for (const auto &o : c->fetchedObjects())
            n += o->isFault();
        return n;
    };
    EXPECT_EQ(faults(), 200) << "sections and order come from the keys alone";

    auto shown = c->object(IndexPath{1, 99});
    EXPECT_EQ(shown->value(QStringLiteral("title")).toString(), QStringLiteral("t199"));
    EXPECT_EQ(faults(), 192) << "the last row read the batch it was fetched in (the last 8 rows), nothing more";

    // A change to a row nobody has looked at is still placed and reported.
    inBackground([&](const ContextPtr &bg) {
        // t002 is the second row of the unnamed section, at [0,1]. Rank 1000 exceeds the 198 of
        // that section's last row, so it goes to [0,99]. The report must still give its title.
        find(bg, QStringLiteral("t002"))->setValue(QStringLiteral("rank"), qint64(1000));
    });
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("move [0,1]>[0,99] t002"), QStringLiteral("did")}));
    EXPECT_EQ(c->object(IndexPath{0, 99})->value(QStringLiteral("title")).toString(), QStringLiteral("t002"));
}

// A keyed fetch holds rows, not objects: objects are made for the rows used, a run at a time,
// and rows nobody used still move, leave and are found like the others.
TEST_F(FetchedResultsControllerTest, RowsBecomeObjectsOnlyWhenUsedAndAreReportedAllTheSame)
{
    std::vector<ObjectID> ids;
    ObjectID folderID;
    inBackground([&](const ContextPtr &bg) {
        auto folder = bg->insertNewObject(QStringLiteral("Folder"));
        std::vector<ObjectPtr> items;
        for (int i = 0; i < 300; ++i) {
            items.push_back(insertItem(bg, QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')), i));
            if (i >= 290)
                items.back()->setObject(QStringLiteral("folder"), folder);
        }
        // Saved here so that the ids collected next are those of stored rows; they are used later
        // to look the rows up from the view context.
        ASSERT_TRUE(bg->save());
        for (const auto &o : items)
            ids.push_back(o->objectID());
        folderID = folder->objectID();
    });
    auto c = controller(std::nullopt, QString(), {{QStringLiteral("rank")}});
    ASSERT_EQ(c->numberOfObjects(0), 300);
    // Must come before anything asks the controller or the view context for a row, since that
    // would create the objects whose absence is checked here.
    for (const ObjectID &id : ids)
        ASSERT_EQ(view()->registeredObject(id), nullptr) << "no row is an object before it is used";

    EXPECT_EQ(c->object(IndexPath{0, 250})->value(QStringLiteral("title")).toString(), QStringLiteral("t250"));
    // Row 200 became an object because row 250 was used, while row 10 lies outside that run. Using
    // one row near the end therefore doesn't create objects for the whole list.
    EXPECT_NE(view()->registeredObject(ids[200]), nullptr) << "its run is made with it";
    EXPECT_EQ(view()->registeredObject(ids[10]), nullptr);

    // An object the context made on its own is the row's object.
    auto own = view()->existingObject(ids[20]);
    EXPECT_EQ(c->indexPath(own), (IndexPath{0, 20}));
    EXPECT_EQ(c->object(IndexPath{0, 20}), own);

    // A row deleted elsewhere, never used here, leaves with its last values.
    inBackground([&](const ContextPtr &bg) { bg->deleteObject(bg->existingObject(ids[5])); });
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("delete [0,5] t005"), QStringLiteral("did")}));

    // Rows the store deletes on its own (a cascade from this context's save) leave too.
    delegate.lines.clear();
    // With t005 gone, 299 rows are left and t290 to t299 sit at rows 289 to 298. Deleting their
    // folder takes those ten along, which makes twelve lines with "will" and "did", and leaves 289
    // rows ending in t289.
    view()->deleteObject(view()->existingObject(folderID));
    ASSERT_TRUE(view()->save());
    deliver();
    EXPECT_EQ(delegate.lines.size(), 12);
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("delete [0,289] t290")));
    EXPECT_TRUE(delegate.lines.contains(QStringLiteral("delete [0,298] t299")));
    EXPECT_EQ(c->numberOfObjects(0), 289);
    EXPECT_EQ(c->object(IndexPath{0, 288})->value(QStringLiteral("title")).toString(), QStringLiteral("t289"));
}

// "folder.name == …" is read through the folder's own row when one folder has the name: the
// rows and their order are the same as the in-memory comparison's whether one, two or no
// folders have it, also under NOT and OR.
TEST_F(FetchedResultsControllerTest, ARelatedValueSelectsTheSameRowsWhateverNumberOfRowsHoldIt)
{
    // One folder is called Home and two are called Work; none is called Garden. Every fourth item
    // has no folder at all, which matters under NOT: those items don't have the name either and
    // belong in the result if evaluate() says so.
    inBackground([&](const ContextPtr &bg) {
        std::vector<ObjectPtr> folders;
        for (const char *name : {"Home", "Work", "Work"}) {
            auto f = bg->insertNewObject(QStringLiteral("Folder"));
            f->setValue(QStringLiteral("name"), QString::fromLatin1(name));
            folders.push_back(f);
        }
        for (int i = 0; i < 24; ++i) {
            // The rank falls from 24 to 1 as the title number rises, so rank order is the reverse
            // of insertion order and a result left in stored order would be noticed.
            auto o = insertItem(bg, QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')), 24 - i, i % 2);
            if (i % 4)
                o->setObject(QStringLiteral("folder"), folders[std::size_t(i % 3)]);
        }
    });
    const Predicate flagged = Key(QStringLiteral("flag")) == true;
    for (const char *name : {"Home", "Work", "Garden"}) {
        const Predicate named = Key(QStringLiteral("folder.name")) == QString::fromLatin1(name);
        for (const Predicate &p : {named, named && flagged, Predicate::notPredicate(named), named || flagged}) {
            auto c = controller(p, QStringLiteral("flag"), {{QStringLiteral("flag")}, {QStringLiteral("rank")}});
            // The expected rows are worked out independently of the controller: fetch every item
            // without a predicate, then let evaluate() pick them one by one.
            std::vector<ObjectPtr> expected;
            for (const auto &o : view()->fetch(FetchRequest(QStringLiteral("Item"))))
                if (p.evaluate(*o))
                    expected.push_back(o);
            // Unflagged rows first, then by rising rank, as the sort descriptors ask. The ranks
            // are all different, so there are no ties and std::sort gives one definite order.
            std::sort(expected.begin(), expected.end(), [](const ObjectPtr &a, const ObjectPtr &b) {
                const bool fa = a->value(QStringLiteral("flag")).toBool(), fb = b->value(QStringLiteral("flag")).toBool();
                return fa != fb ? !fa : a->value(QStringLiteral("rank")).toInt() < b->value(QStringLiteral("rank")).toInt();
            });
            EXPECT_EQ(c->fetchedObjects(), expected) << p.description().toStdString();
            // Two empty lists would also be equal, so the Home and Work cases must have found
            // something. Garden may be empty, as for the plain comparison, where no folder has the
            // name.
            EXPECT_FALSE(c->fetchedObjects().empty() && std::string(name) != "Garden") << p.description().toStdString();
        }
    }
}

// The count taken alongside the result reaches rows the result leaves out, matches a count of
// its own, and stays right when the fetch runs in memory (unsaved changes) or the result is empty.
TEST_F(FetchedResultsControllerTest, CountsAlongsideTheResultWhateverItHolds)
{
    // Multiples of 3 are Tea, the other 20 items are Café, and multiples of 5 are flagged. Flagged
    // cafés are 5, 10, 20 and 25, which is the 4 expected further down.
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 30; ++i)
            insertItem(bg, i % 3 ? QStringLiteral("Café %1").arg(i) : QStringLiteral("Tea %1").arg(i), i, i % 5 == 0);
    });
    const Predicate flagged = Key(QStringLiteral("flag")) == true;
    struct Case {
        const char *what;
        Predicate result;
        Predicate counted;
    };
    // Each case pairs the predicate of the result with the one that is counted. The searches leave
    // out the accent and vary the case, so "cafe" and "CAFE" must both find "Café". In the first
    // case no row satisfies both predicates, so the count can't be taken from the rows fetched.
    const Case cases[] = {
        {"open cafés, flagged cafés counted", Key(QStringLiteral("flag")) == false && Key(QStringLiteral("title")).contains(QStringLiteral("cafe")),
         flagged && Key(QStringLiteral("title")).contains(QStringLiteral("CAFE"))},
        {"the text both ask for, tested once", Key(QStringLiteral("title")).contains(QStringLiteral("cafe")) && Key(QStringLiteral("flag")) == false,
         flagged && Key(QStringLiteral("title")).contains(QStringLiteral("cafe"))},
        {"the same predicate twice", flagged, flagged},
        {"an empty result", Key(QStringLiteral("rank")) > qint64(1000), flagged},
        {"nothing counted", Key(QStringLiteral("title")).contains(QStringLiteral("tea")), Key(QStringLiteral("rank")) < qint64(0)},
        {"a two-letter text", Key(QStringLiteral("title")).contains(QStringLiteral("ca")), flagged && Key(QStringLiteral("title")).contains(QStringLiteral("te"))},
    };
    // Runs a count of its own to compare with. A failed count becomes -1, which can't equal the
    // size of a result.
    auto separately = [&](const Predicate &p) {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = p;
        return view()->count(r).value_or(-1);
    };
    auto check = [&](const char *when) {
        for (const auto &k : cases) {
            FetchRequest r(QStringLiteral("Item"));
            r.predicate = k.result;
            r.sortDescriptors = {{QStringLiteral("rank")}};
            auto c = FetchedResultsController::create(r, view());
            // Set before performFetch(), because the number is taken together with the fetch.
            c->setCountedAlongside(k.counted);
            ASSERT_TRUE(c->performFetch());
            EXPECT_EQ(c->countedAlongside(), separately(k.counted)) << when << ": " << k.what;
            EXPECT_EQ(std::int64_t(c->fetchedObjects().size()), separately(k.result)) << when << ": " << k.what;
        }
    };
    check("from the store");
    EXPECT_EQ(separately(cases[0].counted), 4) << "the fixture holds what the first case needs";
    // Unsaved in the view context: an extra flagged café the store has not seen.
    auto extra = view()->insertNewObject(QStringLiteral("Item"));
    extra->setValue(QStringLiteral("itemId"), QUuid::createUuid());
    extra->setValue(QStringLiteral("title"), QStringLiteral("CAFE late"));
    extra->setValue(QStringLiteral("flag"), true);
    check("in memory");
    EXPECT_EQ(separately(cases[0].counted), 5);
    view()->deleteObject(extra);
}

// Long results are read a first part at a time; whatever the order and sections, they hold the
// rows a full fetch gives, also several open together.
TEST_F(FetchedResultsControllerTest, ALongResultReadInPartsHoldsWhatAFullFetchHolds)
{
    // With 3000 rows and ranks from 0 to 499, about six rows share a rank. Where the sort has
    // nothing after rank, the order among them must agree between the two kinds of fetch.
    constexpr int rows = 3000;
    inBackground([&](const ContextPtr &bg) {
        std::mt19937 rng(11);
        for (int i = 0; i < rows; ++i)
            insertItem(bg, QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0')), qint64(rng() % 500), i % 3 == 0);
    });
    struct Case {
        std::optional<Predicate> predicate;
        QString sectionKey;
        std::vector<SortDescriptor> sorts;
    };
    // Covers both sort directions with sections, a predicate without sections, and a result with
    // no rows at all, since no rank is below 0.
    const std::vector<Case> cases{
        {std::nullopt, QStringLiteral("flag"), {{QStringLiteral("flag")}, {QStringLiteral("rank")}}},
        {std::nullopt, QStringLiteral("flag"), {{QStringLiteral("flag"), false}, {QStringLiteral("rank"), false}}},
        {Key(QStringLiteral("rank")) >= qint64(100), QString(), {{QStringLiteral("rank")}, {QStringLiteral("title")}}},
        {Key(QStringLiteral("rank")) < qint64(0), QStringLiteral("flag"), {{QStringLiteral("flag")}}},
    };
    std::vector<std::shared_ptr<FetchedResultsController>> open;
    std::vector<std::vector<ObjectPtr>> expected;
    // All controllers are opened before the first one is checked, so several are part-read at the
    // same time and must not disturb one another.
    for (const auto &k : cases) {
        FetchRequest r(QStringLiteral("Item"));
        r.predicate = k.predicate;
        r.sortDescriptors = k.sorts;
        expected.push_back(view()->fetch(r));
        open.push_back(controller(k.predicate, k.sectionKey, k.sorts));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &c = *open[i];
        const auto &all = expected[i];
        // The shape first, before any row past the first part is asked for.
        int total = 0;
        for (int s = 0; s < c.sectionCount(); ++s) {
            const int n = c.numberOfObjects(s);
            // A section without rows isn't allowed, so the empty case has to report no sections at
            // all.
            ASSERT_GT(n, 0);
            // Before n is added, total is the index of this section's first row in the flat list.
            // In the first case section 0 holds 2000 unflagged rows, so the name of section 1 is
            // checked against all[2000].
            if (!cases[i].sectionKey.isEmpty())
                EXPECT_EQ(c.sectionName(s), all[std::size_t(total)]->value(QStringLiteral("flag")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            total += n;
        }
        EXPECT_EQ(total, int(all.size()));
        if (!all.empty()) {
            const int last = c.sectionCount() - 1;
            // Jumps straight to the last row, without asking for the ones in between, so this row
            // has to be placed correctly by the counts. The full comparison comes after it,
            // because that reads everything.
            EXPECT_EQ(c.object(IndexPath{last, c.numberOfObjects(last) - 1}), all.back());
        }
        EXPECT_EQ(c.fetchedObjects(), all);
    }
}

// Rows read after a save that the controller has not been told of yet come from the snapshot the
// counts were read from, so the save, when it arrives, finds every row it changes where it was.
TEST_F(FetchedResultsControllerTest, RowsReadLaterComeFromTheSnapshotTheCountsCameFrom)
{
    // All items are unflagged and the rank equals the index, so there is one section and row n is
    // ids[n]. That makes a row shifted by one easy to see.
    constexpr int rows = 3000;
    std::vector<ObjectID> ids;
    inBackground([&](const ContextPtr &bg) {
        std::vector<ObjectPtr> items;
        for (int i = 0; i < rows; ++i)
            items.push_back(insertItem(bg, QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0')), i));
        ASSERT_TRUE(bg->save());
        for (const auto &o : items)
            ids.push_back(o->objectID());
    });
    auto c = controller(std::nullopt, QStringLiteral("flag"), {{QStringLiteral("flag")}, {QStringLiteral("rank")}});
    ASSERT_EQ(c->numberOfObjects(0), rows);

    // Saved, but not merged here yet: a later row goes, one more comes at the end. A fresh read
    // would give 3000 rows with the new one last.
    auto bg = container->newBackgroundContext();
    bg->performAndWait([&] {
        bg->deleteObject(find(bg, QStringLiteral("t2500")));
        insertItem(bg, QStringLiteral("late"), 9000);
        ASSERT_TRUE(bg->save());
    });
    // Row 2500 has been deleted in the store, yet the controller still counts it and must still
    // return it. A newer read would put t2501 here and "late" in the last row.
    EXPECT_EQ(c->object(IndexPath{0, 2500})->objectID(), ids[2500]);
    EXPECT_EQ(c->object(IndexPath{0, rows - 1})->objectID(), ids[rows - 1]);
    EXPECT_EQ(c->object(IndexPath{0, rows}), nullptr);

    deliver();
    // The deletion names row 2500 of the old list. The insertion names row 2999 of the new one:
    // 3000 rows less one plus one leaves 3000, and rank 9000 puts "late" at the end.
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("insert [0,2999] late"),
                                           QStringLiteral("delete [0,2500] t2500"), QStringLiteral("did")}));
    FetchRequest r(QStringLiteral("Item"));
    r.sortDescriptors = {{QStringLiteral("flag")}, {QStringLiteral("rank")}};
    EXPECT_EQ(c->fetchedObjects(), view()->fetch(r));
}

// The snapshot is let go once the last row is read on later turns of the main queue, so the log
// of saves can be written back into the file again.
TEST_F(FetchedResultsControllerTest, TheSnapshotIsLetGoOnceTheRestIsRead)
{
    inBackground([&](const ContextPtr &bg) {
        for (int i = 0; i < 5000; ++i)
            insertItem(bg, QStringLiteral("t%1").arg(i), i);
    });
    auto c = controller(std::nullopt, QString(), {{QStringLiteral("rank")}});
    auto bg = container->newBackgroundContext();
    // Saved but not delivered, so the store moves on while the controller still has rows to read
    // from the older state. Without this save there would be no newer state for the snapshot to
    // hold back.
    bg->performAndWait([&] {
        insertItem(bg, QStringLiteral("more"), -1);
        ASSERT_TRUE(bg->save());
    });
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
    // Read once, so the connection knows the file keeps a log.
    ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    // A truncating checkpoint has to wait for readers that still use an older snapshot. This
    // connection sets no busy handler, so it returns SQLITE_BUSY at once instead of waiting, and
    // the result tells whether such a reader exists.
    auto checkpoint = [&] {
        return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    };
    EXPECT_EQ(checkpoint(), SQLITE_BUSY) << "the rest is still to be read from the older snapshot";
    // Gives the main queue its turns, in which the remaining rows are read and the pending save is
    // merged. That explains the 5001 rows below, with "more" first because of its rank of -1.
    deliver();
    EXPECT_EQ(checkpoint(), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(c->numberOfObjects(0), 5001);
    EXPECT_EQ(c->object(IndexPath{0, 0})->value(QStringLiteral("title")).toString(), QStringLiteral("more"));
}

}  // namespace
}  // namespace objectstore::testing

namespace objectstore::testing {
namespace {

class FetchedResultsControllerQuietTest : public StoreFixture {};

TEST_F(FetchedResultsControllerQuietTest, ChangesToObjectsOutsideTheResultAreNotReported)
{
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("shown"), 1, false);
    insertItem(bg, QStringLiteral("hidden"), 2, true);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();
    FetchRequest r(QStringLiteral("Item"));
    r.predicate = Key(QStringLiteral("flag")) == false;
    r.sortDescriptors = {{QStringLiteral("rank")}};
    auto c = FetchedResultsController::create(r, view());
    ASSERT_TRUE(c->performFetch());
    RecordingDelegate delegate;
    c->setDelegate(&delegate);
    // The new rank 0 would place "hidden" ahead of "shown", but the item is flagged and fails the
    // predicate both before and after the save. Nothing in the result changes, so no round may
    // start.
    bg->performAndWait([&] {
        FetchRequest h(QStringLiteral("Item"));
        h.predicate = Key(QStringLiteral("title")) == QStringLiteral("hidden");
        bg->fetch(h).front()->setValue(QStringLiteral("rank"), qint64(0));
        ASSERT_TRUE(bg->save());
    });
    deliver();
    EXPECT_TRUE(delegate.lines.isEmpty());
}
}  // namespace
}  // namespace objectstore::testing

namespace objectstore::testing {
namespace {

class FetchedResultsControllerRefetchTest : public StoreFixture {};

// Fetching again in the middle of a round makes the rest of its reports pointless, since the new
// rows already contain them. The round must still be closed, or a receiver would wait for the end
// of its update.
TEST_F(FetchedResultsControllerRefetchTest, RefetchingFromInsideACallbackEndsTheRoundCleanly)
{
    FetchRequest r(QStringLiteral("Item"));
    r.sortDescriptors = {{QStringLiteral("rank")}};
    auto c = FetchedResultsController::create(r, view());
    ASSERT_TRUE(c->performFetch());
    RecordingDelegate delegate;
    c->setDelegate(&delegate);
    // The save adds a and b. The report for a triggers the fetch, which already finds both, so b
    // gets no line of its own while "did" still follows.
    delegate.onObjectChange = [&] { ASSERT_TRUE(c->performFetch()); };
    auto bg = container->newBackgroundContext();
    insertItem(bg, QStringLiteral("a"), 1);
    insertItem(bg, QStringLiteral("b"), 2);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("insert [0,0] a"), QStringLiteral("did")}));
    EXPECT_EQ(c->fetchedObjects().size(), 2u);

    // The next round starts from the refetched state.
    delegate.lines.clear();
    // Without the hook the second round runs to its end undisturbed. c has rank 0 and goes to the
    // front; a single insertion shows that a and b are taken as known and aren't reported late.
    delegate.onObjectChange = nullptr;
    insertItem(bg, QStringLiteral("c"), 0);
    bg->performAndWait([&] { ASSERT_TRUE(bg->save()); });
    deliver();
    EXPECT_EQ(delegate.lines, (QStringList{QStringLiteral("will"), QStringLiteral("insert [0,0] c"), QStringLiteral("did")}));
}
}  // namespace
}  // namespace objectstore::testing
