#pragma once

#include "platform/kit/views/NibRegistry.h"

#include <QString>
#include <QWidget>

namespace kit {

// A nib by name in a registry (the "bundle"); instantiating one that is missing stops
// the program, at the moment it is first needed.
class Nib {
public:
    Nib() = default;
    static Nib named(const QString &name, const NibRegistry &bundle = NibRegistry::shared())
    {
        Nib nib;
        nib.name_ = name;
        nib.bundle_ = &bundle;
        return nib;
    }

    const QString &name() const { return name_; }
    bool isValid() const { return bundle_ != nullptr; }
    QWidget *instantiate() const { return bundle_->instantiate(name_); }

private:
    QString name_;
    const NibRegistry *bundle_ = nullptr;
};

}  // namespace kit
