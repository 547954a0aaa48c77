#pragma once

namespace mail {

// How the user left a composer, with the codes the settings screen logs. The desktop's
// mailto: hand-off knows none of them.
enum class MailComposeResult : int {
    cancelled = 0,
    saved = 1,
    sent = 2,
    failed = 3,
};

}  // namespace mail
