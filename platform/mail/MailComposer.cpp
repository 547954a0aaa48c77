/*
 * Makes composers through one replaceable, process-wide factory, falling back to MailtoComposer.
 */
#include "platform/mail/MailComposer.h"

#include "platform/mail/MailtoComposer.h"

namespace mail {
namespace {
MailComposer::Factory &installedFactory()
{
    static MailComposer::Factory factory;
    return factory;
}
}  // namespace

std::shared_ptr<MailComposer> MailComposer::make()
{
    // An empty factory tests false, which is how setFactory(nullptr) brings the default back.
    if (const auto &factory = installedFactory())
        return factory();
    return std::make_shared<MailtoComposer>();
}

void MailComposer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

}  // namespace mail
