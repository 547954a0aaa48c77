#include "StoreFixture.h"

#include "platform/objectstore/PersistentStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace objectstore::testing {
namespace {

class SalvageTest : public StoreFixture {
protected:
    // The folder's files beside `path` whose names begin with its name, with their bytes.
    QMap<QString, QByteArray> filesBeside(const QString &path) const
    {
        QMap<QString, QByteArray> files;
        const QFileInfo info(path);
        for (const QFileInfo &f : QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!f.fileName().startsWith(info.fileName()))
                continue;
            QFile file(f.absoluteFilePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files.insert(f.fileName(), file.readAll());
        }
        return files;
    }
    // A copy of the store's file and its log as they are while it is open, as a damaged file is
    // set aside: its latest commit is still in the log.
    QString keepWithLog()
    {
        container->persistentStore()->keepLogAsFound();
        auto bg = container->newBackgroundContext();
        insertItem(bg, QStringLiteral("first"), 1);
        insertItem(bg, QStringLiteral("in the log"), 2);
        bg->performAndWait([&] { EXPECT_TRUE(bg->save()); });
        deliver();
        const QString kept = dir->filePath(QStringLiteral("kept/Test.sqlite.damaged"));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(kept).absolutePath()));
        EXPECT_TRUE(QFileInfo(storePath() + QStringLiteral("-wal")).size() > 0);
        EXPECT_TRUE(QFile::copy(storePath(), kept));
        EXPECT_TRUE(QFile::copy(storePath() + QStringLiteral("-wal"), kept + QStringLiteral("-wal")));
        return kept;
    }
};

// The kept copy of a damaged store is read, never touched: no log index, no log, no byte of it
// changes. The commits still in its log are salvaged too.
TEST_F(SalvageTest, TheKeptCopyGainsNothingBesideItAndItsLogIsRead)
{
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with its log" : "without a log");
        const QString kept = keepWithLog();
        if (!withLog)
            QFile::remove(kept + QStringLiteral("-wal"));
        const auto before = filesBeside(kept);
        const QString fresh = dir->filePath(QStringLiteral("Salvaged.sqlite"));
        Error error;
        const auto copied = PersistentStore::salvage(testModel(), kept, fresh, &error);
        ASSERT_TRUE(copied) << error.description.toStdString();
        if (withLog)
            EXPECT_EQ(*copied, 2) << "the commit still in the log is salvaged";
        EXPECT_EQ(filesBeside(kept), before);
        EXPECT_EQ(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                  before.size());
        // No scratch left beside the new store either.
        EXPECT_EQ(QDir(dir->path()).entryList({QStringLiteral("*.salvage-*")}, QDir::AllEntries | QDir::Hidden).size(), 0);
        QDir(QFileInfo(kept).absolutePath()).removeRecursively();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(fresh + QLatin1String(suffix));
    }
}

}  // namespace
}  // namespace objectstore::testing
