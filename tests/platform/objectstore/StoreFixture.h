#pragma once

#include "platform/dispatch/VirtualClock.h"
#include "platform/objectstore/Context.h"
#include "platform/objectstore/PersistentContainer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace objectstore::testing {

// A small model with every attribute type and each kind of relationship:
//   Folder 1—n Item (Folder.items cascade, Item.folder nullify)
//   Item 1—1 Note  (Item.note cascade, Note.item nullify)
// Item.title and Folder.name keep folded copies for search; Note.text does not. Item's row-key
// index holds rank, flag and folder.
std::shared_ptr<const Model> testModel();

// A container on a fresh file in a temporary directory, with a virtual clock; merges into the
// view context are delivered by deliver().
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<PersistentContainer> openContainer(bool history = true);
    ContextPtr view() const { return container->viewContext(); }
    // Waits for the writer queue, then runs what the main queue has pending.
    void deliver();
    // Runs `edit` in a new background context, saves, waits and delivers the merge.
    void inBackground(const std::function<void(const ContextPtr &)> &edit);
    // Inserts and saves in a background context, waiting for it; returns the new rows' keys.
    ObjectPtr insertItem(const ContextPtr &ctx, const QString &title, qint64 rank, bool flag = false);
    QString storePath() const { return dir->filePath(QStringLiteral("Test.sqlite")); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<dispatch::ScopedVirtualClock> clock;
    std::shared_ptr<PersistentContainer> container;
};

}  // namespace objectstore::testing
