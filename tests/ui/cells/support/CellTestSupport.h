#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/application/UserInterfaceStyle.h"
#include "platform/kit/views/View.h"
#include "ui/binding/TableViewBindings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Set-up the cell families' tests share.
namespace celltest {

// Text sizes that tell the styles apart: a font scaled for the wrong style shows.
class ScopedTextScale {
public:
    ScopedTextScale();
    ~ScopedTextScale();
    ScopedTextScale(const ScopedTextScale &) = delete;
    ScopedTextScale &operator=(const ScopedTextScale &) = delete;
};

// Accessibility identifiers switched on from a clean start, and left as they were found.
class ScopedIdentifiers {
public:
    ScopedIdentifiers();
    ~ScopedIdentifiers();
    ScopedIdentifiers(const ScopedIdentifiers &) = delete;
    ScopedIdentifiers &operator=(const ScopedIdentifiers &) = delete;

private:
    bool wasOn_ = false;
};

// The name of the view's image, empty when it shows none.
QString imageName(const kit::ImageView &view);

// The object names of a freshly loaded view and then of its outlets; the view is deleted.
QStringList objectNames(QWidget *root, std::initializer_list<QWidget *> outlets);

template <typename T>
std::function<std::unique_ptr<kit::View>()> loader()
{
    return [] { return std::unique_ptr<kit::View>(kit::View::loadFromNib<T>()); };
}

// The view is accessible under `name`, and each outlet it lists is named "name.outlet".
void expectNamedAfterClassAndOutlets(kit::View &view, const QString &name);

// A table whose rows each make their own cell, so every row shows as a screen would show it.
class GalleryRows : public kit::TableViewDataSource {
public:
    std::vector<std::function<kit::TableViewCell *(kit::TableView &, const kit::IndexPath &)>> rows;
    int numberOfRowsInSection(kit::TableView &, int) override { return int(rows.size()); }
    kit::TableViewCell *cellForRowAt(kit::TableView &tv, const kit::IndexPath &p) override { return rows[size_t(p.row)](tv, p); }
    template <typename Binding>
    void add(Binding binding)
    {
        rows.push_back([binding](kit::TableView &tv, const kit::IndexPath &p) { return dequeueReusableCell(tv, binding, p); });
    }
};

// The folder the galleries are written to, made if need be; empty when it cannot be made.
QString galleryFolder();
// A gallery page in one appearance, on the given background.
void preparePage(kit::View &page, kit::UserInterfaceStyle style, QSize size,
                 const kit::Color &background = kit::Color::systemBackground());
// Writes the page as "<name>-light.png" or "<name>-dark.png" into the gallery folder, once it
// holds a picture of the page's size with something drawn on its background.
void savePage(kit::View &page, kit::UserInterfaceStyle style, const QString &name);

}  // namespace celltest
