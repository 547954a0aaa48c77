#pragma once

#include "platform/kit/views/Image.h"
#include "ui/packs/IPack.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class ImageView;
}

// The fixed catalogue of icon packs, with one process-wide cache of loaded icon images.
// Loads run on the user-interactive global queue; completions come back on the main queue.
class IconsFeather {
public:
    struct Pack : IPack {
        QString packName;
        QStringList packIcons;

        Pack(QString name, QStringList icons) : packName(std::move(name)), packIcons(std::move(icons)) {}
        QString name() const override { return packName; }
        QStringList icons() const override { return packIcons; }
    };

    using Packs = std::vector<std::shared_ptr<const IPack>>;
    using Completion = std::function<void(kit::ImagePtr)>;
    using Loader = std::function<kit::ImagePtr(const QString &)>;

    // Thread-safe name -> image cache; entries are never relied on to stay.
    class ImageCache {
    public:
        ImageCache();
        kit::ImagePtr object(const QString &name) const;
        void setObject(const kit::ImagePtr &image, const QString &name);
        int count() const;
        void removeAllObjects();

    private:
        struct State;
        std::shared_ptr<State> state_;
    };

    static const Packs &packs();
    static ImageCache &imageCache();

    // Fills the cache with every pack icon in the background; returns at once.
    static void preloadImages();
    // Loads one icon in the background; the completion (if any) runs on the main queue with
    // the image, or with nothing when the name has no picture.
    static void loadImage(const QString &name, Completion completion = nullptr);

    // The pack whose icons include `iconName`.
    static std::optional<std::shared_ptr<const IPack>> packContaining(const QString &iconName);

    // How an icon's picture is read (the compiled-in images unless a test installs another).
    static void setLoader(Loader loader);

    IconsFeather() = delete;
};

// Shows an icon as a template image: at once from the cache (or nothing), then again when a
// fresh load completes. Only the load of the name asked for last may set the image, so a
// reused view never ends up showing an icon it asked for earlier.
void setIcon(kit::ImageView &imageView, const QString &name);
// The icon name the image view asked for last (empty when none).
QString requestedIconName(const kit::ImageView &imageView);
