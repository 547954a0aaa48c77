#pragma once

#include <QString>

#include <optional>

namespace mail {

class MailComposer;

// Told how a composer was left: the result code (see MailComposeResult; other values can
// arrive and mean nothing) and, for a failure, the error's description.
class MailComposerDelegate {
public:
    virtual ~MailComposerDelegate() = default;
    virtual void mailComposeController(MailComposer &composer, int result, const std::optional<QString> &error) = 0;
};

}  // namespace mail
