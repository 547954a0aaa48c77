/*
 * Keeps the icon catalogue and moves images from a loader, through a shared cache, into image
 * views. setIcon() shows what the cache holds, then asks loadImage() for a fresh copy, which is
 * read on a background queue, cached and handed back on the main queue. preloadImages() fills the
 * same cache ahead of time. The cache and the replaceable loader have separate mutexes, since
 * several threads can reach them. The name stored on the view decides which finished load may be
 * shown.
 */
#include "ui/packs/IconsFeather.h"

#include "platform/dispatch/Queue.h"
#include "platform/kit/views/ImageView.h"

#include <QHash>
#include <QPointer>

#include <mutex>

// Held through a shared_ptr, so copies of an ImageCache see the same images and lock the same
// mutex.
struct IconsFeather::ImageCache::State {
    mutable std::mutex mutex;
    QHash<QString, kit::ImagePtr> images;
};

IconsFeather::ImageCache::ImageCache() : state_(std::make_shared<State>()) {}

kit::ImagePtr IconsFeather::ImageCache::object(const QString &name) const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    // An unknown name gives a null image and adds no entry.
    return state_->images.value(name);
}

void IconsFeather::ImageCache::setObject(const kit::ImagePtr &image, const QString &name)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->images.insert(name, image);
}

int IconsFeather::ImageCache::count() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return int(state_->images.size());
}

void IconsFeather::ImageCache::removeAllObjects()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->images.clear();
}

namespace {

std::mutex loaderMutex;

IconsFeather::Loader &loaderSlot()
{
    static IconsFeather::Loader loader;
    return loader;
}

kit::ImagePtr loadAsset(const QString &name)
{
    // The loader is copied under the lock and called after it is released. A slow read then does
    // not block setLoader(), and a loader that calls setLoader() itself does not deadlock.
    IconsFeather::Loader loader;
    {
        std::lock_guard<std::mutex> lock(loaderMutex);
        loader = loaderSlot();
    }
    return loader ? loader(name) : kit::Image::named(name);
}

dispatch::Queue &loadQueue()
{
    return dispatch::Queue::global(dispatch::QualityOfService::userInteractive);
}

const char *const requestedIconProperty = "quilloryRequestedIcon";

// Null stays null, so a cache miss can be passed straight on to setImage().
kit::ImagePtr templateForm(const kit::ImagePtr &image)
{
    return image ? image->withRenderingMode(kit::Image::RenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

const IconsFeather::Packs &IconsFeather::packs()
{
    // The lambda runs once, and the language makes concurrent first calls wait for it. That
    // matters because preloadImages() reads the catalogue from the load queue.
    static const Packs all = [] {
        const auto pack = [](const char *name, QStringList icons) {
            return std::make_shared<const Pack>(QString::fromLatin1(name), std::move(icons));
        };
        return Packs{
            pack("kPackPersonal", {"user", "users", "award", "heart", "tag"}),
            pack("kPackBusiness", {"briefcase", "credit-card", "file-text", "inbox", "mail"}),
            pack("kPackFamily", {"home", "shopping-bag", "shopping-cart", "coffee", "sun"}),
            pack("kPackTravel", {"anchor", "globe", "map-pin", "map", "truck"}),
            pack("kPackEntertainment", {"book-open", "gift", "headphones", "music", "target"}),
            pack("kPackMedia", {"camera", "film", "speaker", "tv", "video"}),
            pack("kPackShapes", {"circle", "square", "triangle", "hexagon", "shield"}),
            pack("kPackTools", {"tool", "settings", "cpu", "watch", "scissors"}),
            pack("kPackMedical", {"medbriefcase", "medpill", "medcross", "medstethoscope", "medthermometer"}),
            pack("kPackOther", {"bell", "bookmark", "flag", "star", "zap"}),
        };
    }();
    return all;
}

IconsFeather::ImageCache &IconsFeather::imageCache()
{
    static ImageCache cache;
    return cache;
}

void IconsFeather::preloadImages()
{
    loadQueue().async([] {
        for (const auto &pack : packs())
            for (const QString &name : pack->icons())
                if (kit::ImagePtr image = loadAsset(name))
                    imageCache().setObject(image, name);
    });
}

void IconsFeather::loadImage(const QString &name, Completion completion)
{
    // The lambda is mutable so that the captured completion can be moved on into the main-queue
    // lambda; a const capture would be copied instead.
    loadQueue().async([name, completion = std::move(completion)]() mutable {
        kit::ImagePtr image = loadAsset(name);
        // A failed load leaves an earlier cache entry in place, yet the completion still receives
        // null.
        if (image)
            imageCache().setObject(image, name);
        dispatch::Queue::main().async([image, completion = std::move(completion)] {
            if (completion)
                completion(image);
        });
    });
}

// The match is exact and case-sensitive, and the first pack in catalogue order wins.
std::optional<std::shared_ptr<const IPack>> IconsFeather::packContaining(const QString &iconName)
{
    for (const auto &pack : packs())
        if (pack->icons().contains(iconName))
            return pack;
    return std::nullopt;
}

void IconsFeather::setLoader(Loader loader)
{
    std::lock_guard<std::mutex> lock(loaderMutex);
    loaderSlot() = std::move(loader);
}

void setIcon(kit::ImageView &imageView, const QString &name)
{
    // The name must be recorded before the load starts, because the completion compares against
    // it. If a view asks for "sun" and then "map", the late "sun" image finds "map" recorded and
    // is dropped.
    imageView.setProperty(requestedIconProperty, name);
    imageView.setImage(templateForm(IconsFeather::imageCache().object(name)));
    // The view may be destroyed while the load runs; the QPointer then reads null, where a
    // captured reference would dangle.
    QPointer<kit::ImageView> view(&imageView);
    IconsFeather::loadImage(name, [view, name](kit::ImagePtr image) {
        // A view rebound to another icon meanwhile keeps that one.
        if (!view || requestedIconName(*view) != name)
            return;
        view->setImage(templateForm(image));
    });
}

QString requestedIconName(const kit::ImageView &imageView)
{
    return imageView.property(requestedIconProperty).toString();
}
