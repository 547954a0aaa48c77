#pragma once

#include "platform/kit/presentation/ViewController.h"

#include <memory>

namespace answeredsheet {

// Closes a picker sheet that has answered, with whatever was presented over it meanwhile: a sheet
// asked to dismiss while it presents something (an alert of the scene, say) would take only that
// away and stay itself. The scene shows its alerts again over what is left.
inline void close(const std::shared_ptr<kit::ViewController> &sheet, bool animated = true)
{
    if (!sheet)
        return;
    if (const auto presenter = sheet->presentingViewController())
        presenter->dismiss(animated);
    else
        sheet->dismiss(animated);
}

}  // namespace answeredsheet
