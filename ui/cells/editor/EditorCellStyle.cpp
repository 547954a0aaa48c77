/*
 * Supplies the small font and the leading alignment that the editor cells apply to their labels,
 * wheel rows and date pickers.
 */
#include "ui/cells/editor/EditorCellStyle.h"

#include "platform/kit/controls/DatePicker.h"
#include "ui/views/UiStyle.h"

#include <QDateTimeEdit>

namespace editorcells {

kit::Font footnoteFont()
{
    return uistyle::scaled(QStringLiteral("AvenirNext-Medium"), 15, kit::TextStyle::footnote);
}

void alignToLeadingEdge(kit::DatePicker &picker)
{
    // AlignLeading follows the layout direction, so the text starts at the right in a
    // right-to-left layout.
    picker.editor()->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

}  // namespace editorcells
