#include "platform/foundation/Strings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// Every "Localizable" key the program's sources name must be in the table the app loads; a
// missing one would show up on screen as "**key**".

namespace {

QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(QUILLORY_TEST_DATA "/../../.."));
}

// Keys written out in the sources: the literal argument of a look-up call, and every literal
// of the table's key style ("k" + capital), which is how key tables (packs, sort options,
// repeat names) hold the keys they look up later.
QSet<QString> keysUsedIn(const QString &text)
{
    static const QRegularExpression call(
        QStringLiteral(R"re(localized(?:Plural)?\s*\(\s*(?:QStringLiteral\s*\(\s*)?(?:u8?)?"((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression keyLiteral(QStringLiteral(R"re("(k[A-Z][A-Za-z0-9_]*)")re"));
    QSet<QString> keys;
    for (const auto *pattern : {&call, &keyLiteral}) {
        auto it = pattern->globalMatch(text);
        while (it.hasNext())
            keys.insert(it.next().captured(1));
    }
    return keys;
}

TEST(LocalizableKeys, ScannerFindsCallsAndKeyLiterals)
{
    const QString sample = QStringLiteral(R"re(
        label->setText(foundation::localized("kDone"));
        x = localized( QStringLiteral("kUndo") );
        y = foundation::localizedPlural(QStringLiteral("tasks count"), n);
        static const char *names[] = {"kPackOther", "kind", "kitStack"};
        z = localized(key);  // not a literal: the key table above covers it
    )re");
    EXPECT_EQ(keysUsedIn(sample), (QSet<QString>{"kDone", "kUndo", "tasks count", "kPackOther"}));
}

TEST(LocalizableKeys, EveryKeyTheSourcesUseIsInTheTable)
{
    const QString root = sourceRoot();
    ASSERT_TRUE(QFile::exists(root + "/resources/strings/Localizable.json")) << root.toStdString();
    QStringList missing;
    int files = 0;
    for (const char *layer : {"ui", "store", "shell", "modules", "app"}) {
        QDirIterator it(root + "/" + layer, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString &key : keysUsedIn(text)) {
                if (!foundation::hasLocalizedKey(key))
                    missing << QDir(root).relativeFilePath(file.fileName()) + ": " + key;
            }
        }
    }
    EXPECT_GT(files, 0);
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "missing keys:\n" << missing.join('\n').toStdString();
}

}  // namespace
