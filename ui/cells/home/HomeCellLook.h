#pragma once

#include "platform/kit/Color.h"
#include "platform/kit/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <QString>

#include <optional>

class QWidget;

// Styling shared by the home cells.
namespace homecells {

// "AvenirNext-DemiBold" 17 for headlines on the tablet idiom, 15 for subheadlines elsewhere.
kit::Font titleFont();
// A colour asset, or nothing when the table has no such name.
std::optional<kit::Color> namedColor(const QString &name);
// A label text colour from an asset, keeping the label's default when the asset is missing.
void setTextColor(kit::Label &label, const QString &asset);
// The entry icon and its tint: the named image (or "tag") in the named colour (or grey).
void showIcon(kit::ImageView &imageView, const std::optional<QString> &icon, const std::optional<QString> &color);
// The tile shadow: down 5, radius 5, opacity 0.08, drawn outside the cell.
void applyTileShadow(kit::View &view);
// A missing outlet means the nib is broken: nothing can be shown, so stop.
void requireOutlets(const char *cellName, std::initializer_list<const QWidget *> outlets);

}  // namespace homecells
