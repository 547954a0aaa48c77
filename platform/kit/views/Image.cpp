/*
 * Loads pictures and turns them into pixels on request. named finds an SVG among the icons or
 * illustrations and caches the Image by name, while fromSvgData and fromQImage build uncached
 * ones. An Image points to a Source that holds the art and its finished renders, and copies share
 * that Source. render draws and stores its result under the Source's mutex, so renderAhead only
 * has to make the same call on a worker thread for a later render to find the pixels.
 */
#include "platform/kit/views/Image.h"

#include "platform/kit/views/SvgPart.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <mutex>
#include <optional>

namespace kit {

// Shared by an Image and its copies. The art is set before the Image is handed out and not changed
// afterwards; the mutex guards renders. render takes the bitmap when svg is empty.
struct Image::Source {
    QByteArray svg;  // when the picture is vector art
    QImage bitmap;   // otherwise
    std::mutex mutex;
    QHash<QString, QImage> renders;  // "w x h / tint" -> pixels
};

namespace {
// Guards cache(). It is separate from the Source mutexes, so a long render does not hold up
// lookups by name.
std::mutex cacheMutex;
QHash<QString, ImagePtr> &cache()
{
    static QHash<QString, ImagePtr> c;
    return c;
}
constexpr int maxRendersPerImage = 32;

// One thread: the renders asked ahead are few, and the program's other threads are busy at start.
QThreadPool &renderAheadPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        // Done before the application object goes, with whatever Qt state a render relies on.
        qAddPostRoutine([] {
            // Jobs that have not started are dropped, so shutdown waits only for the one in
            // progress.
            renderAheadPool().clear();
            renderAheadPool().waitForDone();
        });
        return p;
    }();
    return *pool;
}

// The size the root element of the program's own art states in plain numbers (or pixels); none
// when it states it otherwise. Read without building the picture, which is built to draw it.
std::optional<QSizeF> statedSize(const QByteArray &svg)
{
    QXmlStreamReader xml(svg);
    // Malformed XML puts the reader in an error state, in which atEnd() is true, so the loop ends
    // and no size is returned.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() != QLatin1String("svg"))
            return std::nullopt;
        // "24" and "24px" both give 24. "100%" or "2em" does not parse as a number and gives none,
        // as do zero and negative values.
        const auto number = [&](QLatin1String attribute) -> std::optional<double> {
            QStringView value = xml.attributes().value(attribute);
            if (value.endsWith(QLatin1String("px")))
                value.chop(2);
            bool ok = false;
            const double n = value.toDouble(&ok);
            return ok && n > 0 ? std::optional<double>(n) : std::nullopt;
        };
        const auto width = number(QLatin1String("width"));
        const auto height = number(QLatin1String("height"));
        if (width && height)
            return QSizeF(*width, *height);
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

ImagePtr Image::named(const QString &name)
{
    // Names come from stored data (list icons): they pick a file, they never walk folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        const auto it = cache().constFind(name);
        if (it != cache().constEnd())
            return *it;
    }
    struct Folder {
        const char *prefix;
        bool isTemplate;
    };
    // Icons are tried first, so a name present in both folders gives the icon, drawn as a
    // template.
    for (const Folder folder : {Folder{":/icons/", true}, Folder{":/images/", false}}) {
        QFile file(QString::fromLatin1(folder.prefix) + name + QStringLiteral(".svg"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray svg = file.readAll();
        const auto size = statedSize(svg);
        // A stated size avoids svgpart::measure; otherwise fromSvgData measures the art and may
        // return null.
        ImagePtr image = size ? svgImage(svg, *size, folder.isTemplate, name) : fromSvgData(svg, folder.isTemplate, name);
        if (!image)
            return nullptr;
        std::lock_guard<std::mutex> lock(cacheMutex);
        // Another thread may have cached the same name while this one was reading the file. The
        // first entry wins, so both callers share one Image and its renders.
        auto it = cache().constFind(name);
        if (it != cache().constEnd())
            return *it;
        cache().insert(name, image);
        return image;
    }
    return nullptr;
}

ImagePtr Image::fromSvgData(const QByteArray &svg, bool templateByDefault, const QString &name)
{
    const std::optional<QSizeF> size = svgpart::measure(svg);
    if (!size)
        return nullptr;
    return svgImage(svg, *size, templateByDefault, name);
}

ImagePtr Image::svgImage(const QByteArray &svg, QSizeF size, bool templateByDefault, const QString &name)
{
    std::shared_ptr<Image> image(new Image);
    image->name_ = name;
    image->size_ = size;
    image->templateByDefault_ = templateByDefault;
    image->source_ = std::make_shared<Source>();
    image->source_->svg = svg;
    return image;
}

ImagePtr Image::fromQImage(const QImage &bitmap, double scale)
{
    if (bitmap.isNull())
        return nullptr;
    std::shared_ptr<Image> image(new Image);
    image->source_ = std::make_shared<Source>();
    image->source_->bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A scale of zero or less counts as 1. A 200 by 100 bitmap at scale 2 has a size of 100 by 50
    // points.
    const double s = scale > 0 ? scale : 1.0;
    image->size_ = QSizeF(bitmap.width() / s, bitmap.height() / s);
    return image;
}

void Image::clearCache()
{
    // Only the cache's own references go; a picture still held elsewhere stays valid through its
    // shared pointer.
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache().clear();
}

bool Image::isTemplate() const
{
    switch (mode_) {
    case RenderingMode::alwaysTemplate: return true;
    case RenderingMode::alwaysOriginal: return false;
    case RenderingMode::automatic: return templateByDefault_;
    }
    return false;
}

ImagePtr Image::withRenderingMode(RenderingMode mode) const
{
    // The copy shares the Source, and so the finished renders, while the cached Image keeps its
    // own mode.
    auto copy = std::shared_ptr<Image>(new Image(*this));
    copy->mode_ = mode;
    return copy;
}

// A template of 24 by 24 pixels in opaque red gives "24x24/ffff0000", and an untinted one
// "24x24/-". Copies with different rendering modes share one table, so the key must tell tinted
// pixels from untinted ones.
QString Image::renderKey(const QSize &pixelSize, const QColor &tint) const
{
    const bool tinted = isTemplate() && tint.isValid();
    return QStringLiteral("%1x%2/%3")
        .arg(pixelSize.width())
        .arg(pixelSize.height())
        .arg(tinted ? QString::number(tint.rgba(), 16) : QStringLiteral("-"));
}

void Image::renderAhead(const QSize &pixelSize, const QColor &tint) const
{
    if (!source_ || pixelSize.isEmpty() || !QCoreApplication::instance())
        return;
    {
        // A render in progress holds the lock: then it is queued without looking.
        std::unique_lock<std::mutex> lock(source_->mutex, std::try_to_lock);
        // Only a shortcut: a job queued for pixels that turn out to exist finds them in render and
        // draws nothing.
        if (lock.owns_lock() && source_->renders.contains(renderKey(pixelSize, tint)))
            return;
    }
    // The copy shares the art and its renders, and lives as long as the job.
    renderAheadPool().start([image = Image(*this), pixelSize, tint] { image.render(pixelSize, tint); });
}

bool Image::hasRender(const QSize &pixelSize, const QColor &tint) const
{
    if (!source_)
        return false;
    // Unlike renderAhead, this waits for a render in progress on the same art.
    std::lock_guard<std::mutex> lock(source_->mutex);
    return source_->renders.contains(renderKey(pixelSize, tint));
}

void Image::waitForRendersAhead()
{
    renderAheadPool().waitForDone();
}

QImage Image::render(const QSize &pixelSize, const QColor &tint) const
{
    if (!source_ || pixelSize.isEmpty())
        return QImage();
    const bool tinted = isTemplate() && tint.isValid();
    const QString key = renderKey(pixelSize, tint);
    // Held through the whole drawing, so a second caller asking for the same pixels waits and then
    // finds them instead of drawing them again. Requests for other sizes of this picture wait as
    // well.
    std::lock_guard<std::mutex> lock(source_->mutex);
    const auto it = source_->renders.constFind(key);
    if (it != source_->renders.constEnd())
        return *it;

    QImage out(pixelSize, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is stored and returned.
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!source_->svg.isEmpty()) {
            svgpart::render(source_->svg, p, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
        } else {
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(pixelSize)), source_->bitmap);
        }
        if (tinted) {
            // SourceIn replaces the colour and scales the tint by the alpha already drawn: with an
            // opaque tint, a pixel of alpha 128 becomes the tint at alpha 128.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(out.rect(), tint);
        }
    }
    // When 32 renders are held, the next new one empties the table first. Images returned earlier
    // stay valid because QImage shares its data by reference count.
    if (source_->renders.size() >= maxRendersPerImage)
        source_->renders.clear();
    source_->renders.insert(key, out);
    return out;
}

}  // namespace kit
