/*
 * Builds the catalogue by pairing each localisation key with five generated asset names. packs()
 * calls makePacks(), which walks packNameKeys() and passes each index to colorNames(). The index
 * alone ties a name to its colours, so inserting or moving a key shifts the asset names of other
 * packs.
 */
#include "ui/packs/ColorsSystem.h"

#include "platform/foundation/Strings.h"

const QStringList &ColorsSystem::packNameKeys()
{
    // "kStokholm" is the key the string table uses, spelling and all.
    static const QStringList keys{
        QStringLiteral("kAmsterdam"), QStringLiteral("kLondon"),     QStringLiteral("kPortland"),
        QStringLiteral("kTokyo"),     QStringLiteral("kBerlin"),     QStringLiteral("kMelbourne"),
        QStringLiteral("kOslo"),      QStringLiteral("kSeoul"),      QStringLiteral("kTaipei"),
        QStringLiteral("kIstanbul"),  QStringLiteral("kSaoPaulo"),   QStringLiteral("kHelsinki"),
        QStringLiteral("kManchester"), QStringLiteral("kStokholm"),  QStringLiteral("kCopenhagen"),
        QStringLiteral("kVienna"),    QStringLiteral("kWellington"), QStringLiteral("kSeattle"),
        QStringLiteral("kHanoi"),     QStringLiteral("kLisbon"),     QStringLiteral("kSanFrancisco"),
        QStringLiteral("kCupertino"),
    };
    return keys;
}

QStringList ColorsSystem::colorNames(int position)
{
    // Position 3, kTokyo, gives p3color0 to p3color4. The position is not checked against the
    // catalogue.
    QStringList names;
    for (int k = 0; k < 5; ++k)
        names << QStringLiteral("p%1color%2").arg(position).arg(k);
    return names;
}

ColorsSystem::Packs ColorsSystem::makePacks(const std::function<QString(const QString &)> &localize)
{
    Packs built;
    const QStringList &keys = packNameKeys();
    for (int position = 0; position < keys.size(); ++position)
        built.push_back(std::make_shared<const ColorPack>(localize(keys[position]), colorNames(position)));
    return built;
}

// The names keep the language in force at the first call, while makePacks() localises afresh each
// time.
const ColorsSystem::Packs &ColorsSystem::packs()
{
    // A function-local static: concurrent first calls wait for the one build.
    static const Packs all = makePacks([](const QString &key) { return foundation::localized(key); });
    return all;
}
