#pragma once

#include "platform/kit/views/Color.h"

#include <QString>

#include <optional>

namespace uistyle {

// The tint of a list's colour name (its icon, the create button): its colour asset; system gray
// when the list has no colour; none (the inherited tint) for a name that names no asset.
std::optional<kit::Color> listTint(const std::optional<QString> &name);

}  // namespace uistyle
