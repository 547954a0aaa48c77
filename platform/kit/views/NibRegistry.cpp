/*
 * Keeps builder functions by name and runs them to make view trees and view controllers. A mutex
 * guards both tables, but a builder is copied out and run without it. A fresh nib tree is woken
 * before the caller gets it. Missing builders, empty results and wrong classes end in a fatal
 * error that names the nib or storyboard.
 */
#include "platform/kit/views/NibRegistry.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/views/View.h"

#include <functional>

namespace kit {
namespace {
// Children first, as every outlet of a nib is ready before its owner wakes.
void wake(QWidget *widget)
{
    // Plain widgets are walked through too, since a View may sit below one that is not.
    for (QObject *child : widget->children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            wake(w);
    }
    if (auto *view = dynamic_cast<View *>(widget))
        view->wakeFromNib();
}
}  // namespace

NibRegistry &NibRegistry::shared()
{
    static NibRegistry registry;
    return registry;
}

QString NibRegistry::unqualified(const char *className)
{
    const QString name = QString::fromLatin1(className);
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    // For "kit::ImageView" the last "::" is at 3, so the name starts at 5: "ImageView". A name
    // without a namespace comes back whole.
    return colon < 0 ? name : name.mid(colon + 2);
}

void NibRegistry::registerNib(const QString &name, NibBuilder builder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering a name again replaces its earlier builder.
    nibs_.insert(name, std::move(builder));
}

bool NibRegistry::hasNib(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return nibs_.contains(name);
}

QWidget *NibRegistry::instantiate(const QString &name) const
{
    NibBuilder builder;
    {
        // The lock ends with this block: a builder may load other nibs from this registry, and
        // taking the same non-recursive mutex again on one thread would hang.
        std::lock_guard<std::mutex> lock(mutex_);
        builder = nibs_.value(name);
    }
    if (!builder)
        foundation::fatalError(QStringLiteral("Could not load nib named \"%1\"").arg(name));
    QWidget *root = builder();
    if (!root)
        foundation::fatalError(QStringLiteral("Nib \"%1\" has no top-level objects").arg(name));
    wake(root);
    return root;
}

void NibRegistry::wrongClass(const QString &name, QWidget *root, const QString &expected)
{
    // Reads the class from the object itself, so the message shows what the builder really made.
    const QString actual = root ? unqualified(root->metaObject()->className()) : QStringLiteral("nothing");
    foundation::fatalError(
        QStringLiteral("Nib \"%1\" holds a %2, not a %3").arg(name, actual, expected));
}

void NibRegistry::registerStoryboard(const QString &name, StoryboardBuilder builder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    storyboards_.insert(name, std::move(builder));
}

bool NibRegistry::hasStoryboard(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return storyboards_.contains(name);
}

std::shared_ptr<ViewController> NibRegistry::instantiateInitialViewController(const QString &name) const
{
    StoryboardBuilder builder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied out under the lock and run after it, as for nibs.
        builder = storyboards_.value(name);
    }
    if (!builder)
        foundation::fatalError(QStringLiteral("Could not find a storyboard named \"%1\"").arg(name));
    auto vc = builder();
    if (!vc)
        foundation::fatalError(QStringLiteral("Storyboard \"%1\" has no initial view controller").arg(name));
    return vc;
}

void NibRegistry::wrongStoryboardClass(const QString &name, const QString &expected)
{
    foundation::fatalError(QStringLiteral("Storyboard \"%1\" does not start with a %2").arg(name, expected));
}

void NibRegistry::unregister(const QString &name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    nibs_.remove(name);
    storyboards_.remove(name);
    // Counts up even if the name was unknown. Nib::kind() contains this number, so kinds made
    // earlier no longer match new ones.
    ++unregistered_;
}

}  // namespace kit
