/*
 * Gives tests a store service on a file of their own and the helpers to write to it, read from it
 * and reopen it. SetUp builds directory, clock and service in that order. Writes go through a
 * background context and reach the view context only after deliver(), so tests read after that
 * call.
 */
#include "QuilloryStoreFixture.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/objectstore/Predicate.h"

#include <QDir>

using foundation::Date;

void QuilloryStoreFixture::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    clock = std::make_unique<dispatch::ScopedVirtualClock>();
    service = std::make_unique<CoreDataService>(nullptr, dir->path());
}

void QuilloryStoreFixture::TearDown()
{
    // Runs outstanding work while the service still exists. The service then goes before the
    // clock, so it is destroyed under virtual time.
    deliver();
    service.reset();
    clock.reset();
}

void QuilloryStoreFixture::reopen()
{
    // Lets the old service's queued writes finish before a new one opens the same directory.
    deliver();
    service = std::make_unique<CoreDataService>(nullptr, dir->path());
}

QString QuilloryStoreFixture::storePath() const
{
    return QDir(dir->path()).filePath(QStringLiteral("Quillory.sqlite"));
}

void QuilloryStoreFixture::deliver()
{
    // The empty job returns once the writes queued before it are done. The main queue runs second,
    // so it also gets what those writes posted.
    if (service)
        service->persistentContainer()->persistentStore()->writerQueue().sync([] {});
    (*clock)->runPending();
}

void QuilloryStoreFixture::inBackground(const std::function<void(const objectstore::ContextPtr &)> &body)
{
    auto ctx = background();
    ctx->performAndWait([&] {
        body(ctx);
        // A failed ASSERT leaves only the lambda, so deliver() below still runs.
        ASSERT_TRUE(ctx->save());
    });
    deliver();
}

// Does not save; that is left to the caller. One instant serves as creation date and both manual
// orders, so orderSeconds sets the place in either view.
std::shared_ptr<Task> QuilloryStoreFixture::makeTask(const objectstore::ContextPtr &ctx, const QString &name,
                                                     double orderSeconds)
{
    std::shared_ptr<Task> t;
    ctx->performAndWait([&] {
        t = ctx->insert<Task>();
        const Date order = Date::fromSecondsSince1970(orderSeconds);
        t->setTaskId(QUuid::createUuid());
        t->setName(name);
        t->setCreatedDate(order);
        t->setDisplayOrderDate(order);
        t->setTodayDisplayOrderDate(order);
        t->setSyncDate(dispatch::now());
    });
    return t;
}

std::shared_ptr<List> QuilloryStoreFixture::makeList(const objectstore::ContextPtr &ctx, const QString &name)
{
    std::shared_ptr<List> l;
    ctx->performAndWait([&] {
        l = ctx->insert<List>();
        l->setListId(QUuid::createUuid());
        l->setName(name);
        l->setCreatedDate(dispatch::now());
        l->setDisplayOrderDate(dispatch::now());
        l->setSyncDate(dispatch::now());
        l->setIcon(QStringLiteral("tag"));
        l->setColor(QStringLiteral("p0color0"));
    });
    return l;
}

std::shared_ptr<Task> QuilloryStoreFixture::taskNamed(const objectstore::ContextPtr &ctx, const QString &name)
{
    auto r = Task::fetchRequest();
    r.predicate = objectstore::Key(QStringLiteral("name")) == name;
    std::vector<std::shared_ptr<Task>> found;
    ctx->performAndWait([&] { found = ctx->fetchAs<Task>(r); });
    // Null when no task has the name. The request has no sort, so names should be unique within a
    // test.
    return found.empty() ? nullptr : found.front();
}
