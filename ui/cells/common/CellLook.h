#pragma once

#include "platform/kit/views/Color.h"
#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/text/Font.h"

#include <QPointer>
#include <QString>

#include <initializer_list>
#include <optional>

class QWidget;

namespace kit {
class CollectionViewCell;
class ImageView;
class Label;
}  // namespace kit

// The look every family of table and grid cells shares. Fonts read the interface idiom at
// each call, that is each time a cell is loaded.
namespace celllook {

// Rows start their text and their separator this far from the leading edge.
constexpr double separatorLeft = 24;

// A nib that left an outlet unconnected cannot be shown: stop at once, naming it.
[[noreturn]] void missingOutlet(const char *name);

template <typename T>
T &outlet(const QPointer<T> &view, const char *name)
{
    if (!view)
        missingOutlet(name);
    return *view;
}

// The same stop for a cell that checks all its outlets in one go, naming the cell.
void requireOutlets(const char *cellName, std::initializer_list<const QWidget *> outlets);

// "AvenirNext-Medium" 17 for body text on the tablet idiom, 15 for footnotes elsewhere.
kit::Font rowFont();
// "AvenirNext-Medium" 15 for footnotes on the tablet idiom, 13 for caption 2 elsewhere.
kit::Font captionFont();

kit::EdgeInsets rowSeparatorInset();
// At least `minimum`, more when a larger text size needs it.
double fittingRowHeight(double minimum, std::initializer_list<const kit::Label *> labels);

// The height `cell` asks for at `width` (the cell resized to it): its own, or its content
// view's when a layout there holds the row; 0 when neither says. Its texts as bound now count,
// though the cell was never shown.
int fittingHeight(kit::CollectionViewCell &cell, int width);

// A colour asset by name; nothing for an absent name or one the table lacks.
std::optional<kit::Color> assetColor(const std::optional<QString> &name);
// The label's text colour from an asset, keeping the label's own when the table lacks it.
void setTextColor(kit::Label &label, const QString &asset = QStringLiteral("textColor"));
// A row's primary text: the row font, the "textColor" asset, no text until bound.
void styleTitle(kit::Label &label);

// "check-small" in the system green.
void showCheckMark(kit::ImageView &imageView);
// "chevron-right-small" in the system grey, mirrored when the layout runs right to left: a
// DirectionalImageView mirrors as it draws, any other view gets a mirrored picture.
void showChevron(kit::ImageView &imageView);

}  // namespace celllook
