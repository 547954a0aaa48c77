/*
 * Answers the interface idiom from an installed provider, or the tablet idiom when there is none.
 * The provider is one slot for the whole process, guarded by a mutex; ScopedIdiom fills it when
 * built and empties it when destroyed.
 */
#include "platform/kit/application/Device.h"

#include <mutex>

namespace kit {
namespace {
std::mutex providerMutex;
std::function<UserInterfaceIdiom()> &provider()
{
    static std::function<UserInterfaceIdiom()> p;
    return p;
}
}  // namespace

Device &Device::current()
{
    static Device device;
    return device;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const
{
    std::function<UserInterfaceIdiom()> p;
    {
        std::lock_guard<std::mutex> lock(providerMutex);
        // Copied under the lock but called after its release, so a provider may itself use
        // setIdiomProvider() without deadlock.
        p = provider();
    }
    return p ? p() : UserInterfaceIdiom::pad;
}

void Device::setIdiomProvider(std::function<UserInterfaceIdiom()> p)
{
    std::lock_guard<std::mutex> lock(providerMutex);
    provider() = std::move(p);
}

ScopedIdiom::ScopedIdiom(UserInterfaceIdiom idiom)
{
    Device::setIdiomProvider([idiom] { return idiom; });
}

ScopedIdiom::~ScopedIdiom()
{
    Device::setIdiomProvider(nullptr);
}

}  // namespace kit
