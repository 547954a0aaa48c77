#include "platform/kit/text/Font.h"

#include "platform/foundation/Fatal.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QResource>

#include <mutex>

namespace kit {
namespace {

const QString bundledFamily = QStringLiteral("Lato");

// Every face name the program asks for, mapped to a weight of the bundled family.
const QHash<QString, Font::Weight> &aliases()
{
    static const QHash<QString, Font::Weight> table{
        {QStringLiteral("AvenirNext-Regular"), Font::Weight::regular},
        {QStringLiteral("AvenirNext-Medium"), Font::Weight::medium},
        {QStringLiteral("AvenirNext-DemiBold"), Font::Weight::semibold},
        {QStringLiteral("AvenirNext-Bold"), Font::Weight::bold},
        {QStringLiteral("Lato-Regular"), Font::Weight::regular},
        {QStringLiteral("Lato-Medium"), Font::Weight::medium},
        {QStringLiteral("Lato-Semibold"), Font::Weight::semibold},
        {QStringLiteral("Lato-Bold"), Font::Weight::bold},
    };
    return table;
}

QFont::Weight qtWeight(Font::Weight w)
{
    switch (w) {
    case Font::Weight::regular: return QFont::Normal;
    case Font::Weight::medium: return QFont::Medium;
    case Font::Weight::semibold: return QFont::DemiBold;
    case Font::Weight::bold: return QFont::Bold;
    }
    return QFont::Normal;
}
}  // namespace

void Font::registerBundledFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char *file : {"Lato-Regular.ttf", "Lato-Medium.ttf", "Lato-Semibold.ttf", "Lato-Bold.ttf"}) {
            // Handed over as data: a face registered by a resource path is read from it again
            // when a thread first draws with it; registered data is used as it stands. Stored
            // uncompressed, the data is the program's own for as long as it runs: it is handed
            // over where it lies, not copied, and only the parts of a face that are drawn are read.
            const QResource face(QStringLiteral(":/fonts/") + QString::fromLatin1(file));
            if (!face.isValid())
                continue;
            QFontDatabase::addApplicationFontFromData(
                face.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()), qsizetype(face.size()))
                    : face.uncompressedData());
        }
    });
}

void Font::useBundledFamilyForQtWidgets()
{
    QFont face = QApplication::font();
    face.setFamilies({bundledFamily});
    QApplication::setFont(face);
}

bool Font::isAvailable(const QString &name)
{
    return aliases().contains(name);
}

std::optional<Font> Font::withName(const QString &name, double pointSize)
{
    const auto it = aliases().constFind(name);
    if (it == aliases().constEnd())
        return std::nullopt;
    registerBundledFonts();
    return Font(name, bundledFamily, *it, pointSize);
}

Font Font::named(const QString &name, double pointSize)
{
    if (auto f = withName(name, pointSize))
        return *f;
    foundation::fatalError(QStringLiteral("Font \"%1\" is not available").arg(name));
}

Font Font::systemFont(double pointSize, Weight weight)
{
    // The bundled family is the system face here too: alerts, bars and buttons read like the screens.
    registerBundledFonts();
    return Font(QString(), bundledFamily, weight, pointSize);
}

Font Font::withSize(double pointSize) const
{
    Font f = *this;
    f.pointSize_ = pointSize;
    return f;
}

Font Font::smallCaps() const
{
    Font f = *this;
    f.smallCaps_ = true;
    return f;
}

QFont Font::qfont() const
{
    QFont f;
    if (!family_.isEmpty())
        f.setFamilies({family_});
    f.setWeight(qtWeight(weight_));
    // Points here are device-independent pixels, as on the platform the screens were designed for.
    f.setPixelSize(qMax(1, qRound(pointSize_)));
    if (smallCaps_)
        f.setCapitalization(QFont::SmallCaps);
    return f;
}

}  // namespace kit
