#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace kit {

class ViewController;

// Nibs and storyboards are functions that build a view tree or a view controller.
// Each is registered under its name, which for a view is the view class's
// unqualified name (its meta-object class name without namespace). Loading an
// unknown name, a builder that makes nothing, or an object of another class is a
// programming error and stops the program.
class NibRegistry {
public:
    using NibBuilder = std::function<QWidget *()>;
    using StoryboardBuilder = std::function<std::shared_ptr<ViewController>()>;

    static NibRegistry &shared();

    void registerNib(const QString &name, NibBuilder builder);
    bool hasNib(const QString &name) const;
    // Builds the nib's first top-level view and wakes every view in it (awakeFromNib).
    QWidget *instantiate(const QString &name) const;

    // The nib named after T, checked to be a T.
    template <typename T>
    T *loadView() const
    {
        return loadView<T>(nibName<T>());
    }
    template <typename T>
    T *loadView(const QString &name) const
    {
        QWidget *root = instantiate(name);
        if (auto *typed = dynamic_cast<T *>(root))
            return typed;
        wrongClass(name, root, unqualified(T::staticMetaObject.className()));
    }

    template <typename T>
    static QString nibName()
    {
        return unqualified(T::staticMetaObject.className());
    }

    void registerStoryboard(const QString &name, StoryboardBuilder builder);
    bool hasStoryboard(const QString &name) const;
    std::shared_ptr<ViewController> instantiateInitialViewController(const QString &name) const;
    template <typename T>
    std::shared_ptr<T> instantiateInitialViewController(const QString &name, const QString &expectedClass) const
    {
        auto vc = instantiateInitialViewController(name);
        if (auto typed = std::dynamic_pointer_cast<T>(vc))
            return typed;
        wrongStoryboardClass(name, expectedClass);
    }

    // For tests.
    void unregister(const QString &name);
    // Changes with each unregister: views built before it may come from another builder.
    int generation() const { return unregistered_; }

    static QString unqualified(const char *className);

private:
    NibRegistry() = default;
    [[noreturn]] static void wrongClass(const QString &name, QWidget *root, const QString &expected);
    [[noreturn]] static void wrongStoryboardClass(const QString &name, const QString &expected);

    mutable std::mutex mutex_;
    QHash<QString, NibBuilder> nibs_;
    QHash<QString, StoryboardBuilder> storyboards_;
    std::atomic<int> unregistered_{0};
};

}  // namespace kit
