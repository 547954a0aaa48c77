#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/View.h"
#include "store/model/HomeCellViewModel.h"

#include <QString>

#include <optional>

// Styling shared by the home cells.
namespace homecells {

// "AvenirNext-DemiBold" 17 for headlines on the tablet idiom, 15 for subheadlines elsewhere.
kit::Font titleFont();
// The entry's icon and its tint: the named image (or "tag") in the named colour (or grey).
void showIcon(kit::ImageView &imageView, const HomeCellViewModel &viewModel);
// The tile shadow: down 5, radius 5, opacity 0.08, drawn outside the cell.
void applyTileShadow(kit::View &view);

}  // namespace homecells
