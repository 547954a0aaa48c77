/*
 * Fills a section footer with the "separator" colour asset, or leaves it clear when the asset is
 * missing, and registers the factory that builds it.
 */
#include "ui/cells/picker/SeparatorView.h"

#include "platform/kit/views/NibRegistry.h"

void SeparatorView::awakeFromNib()
{
    kit::CollectionReusableView::awakeFromNib();
    setBackgroundColor(kit::Color::named(QStringLiteral("separator")).value_or(kit::Color::clear()));
}

void SeparatorView::registerNib()
{
    kit::NibRegistry::shared().registerNib(QStringLiteral("SeparatorView"), [] {
        auto *view = new SeparatorView;
        view->resize(320, int(nibHeight));
        return view;
    });
}
