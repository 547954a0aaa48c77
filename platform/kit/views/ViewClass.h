#pragma once

#include "platform/kit/views/NibRegistry.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace kit {

// A view class as a value: its unqualified name, a way to make one, and a test for
// whether a widget is one (or derived from it). Stands in for passing a class object.
class ViewClass {
public:
    ViewClass() = default;

    template <typename T>
    static ViewClass of()
    {
        // Without Q_OBJECT a class would answer its base's name and share its identifier.
        static_assert(std::is_same_v<decltype(&T::metaObject), const QMetaObject *(T::*)() const>,
                      "a view class needs Q_OBJECT to have a name of its own");
        ViewClass c;
        c.name_ = NibRegistry::nibName<T>();
        c.make_ = [] { return static_cast<QWidget *>(new T); };
        c.isInstance_ = [](const QWidget *w) { return dynamic_cast<const T *>(w) != nullptr; };
        return c;
    }

    bool isValid() const { return bool(make_); }
    const QString &name() const { return name_; }
    QWidget *make() const { return make_ ? make_() : nullptr; }
    bool isInstance(const QWidget *widget) const { return widget && isInstance_ && isInstance_(widget); }

    bool operator==(const ViewClass &other) const { return name_ == other.name_; }

private:
    QString name_;
    std::function<QWidget *()> make_;
    std::function<bool(const QWidget *)> isInstance_;
};

}  // namespace kit
