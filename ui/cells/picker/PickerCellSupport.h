#pragma once

#include "platform/kit/Color.h"
#include "platform/kit/Font.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace kit {
class ImageView;
class Label;
class TableViewCell;
}  // namespace kit

// Set-up shared by the choice cells of the pickers.
namespace pickercells {

// A nib that left an outlet unconnected cannot be shown: stop at once, naming it.
[[noreturn]] void missingOutlet(const char *name);

template <typename T>
T &outlet(const QPointer<T> &view, const char *name)
{
    if (!view)
        missingOutlet(name);
    return *view;
}

// The row text font: 17 pt for the body style on the tablet idiom, 15 pt for the footnote style elsewhere.
kit::Font rowFont();

// A colour asset by name; nothing for an absent name or one the table lacks.
std::optional<kit::Color> assetColor(const std::optional<QString> &name);

// The label's text colour from an asset, or the label's default when the asset is missing.
void setTextColorAsset(kit::Label &label, const QString &name);

// The common look of the three check-mark rows: no clipping, no highlight (the mark alone
// shows the choice), separator from 24 pt, the row font, a green "check-small".
void styleCheckMarkRow(kit::TableViewCell &cell, kit::Label &titleLabel, kit::ImageView &checkImageView);

}  // namespace pickercells
