/*
 * Maps a list's optional colour name to the tint drawn for it.
 */
#include "ui/views/ListTint.h"

namespace uistyle {

std::optional<kit::Color> listTint(const std::optional<QString> &name)
{
    if (!name)
        return kit::Color::systemGray();
    return kit::Color::named(*name);
}

}  // namespace uistyle
