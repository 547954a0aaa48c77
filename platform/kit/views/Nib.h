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
    // Names what the nib builds, for views that may outlive the place that made them.
    QString kind() const
    {
        return bundle_ ? QStringLiteral("%1@%2#%3").arg(name_).arg(quintptr(bundle_), 0, 16).arg(bundle_->generation()) : QString();
    }
    bool isValid() const { return bundle_ != nullptr; }
    QWidget *instantiate() const { return bundle_->instantiate(name_); }

private:
    QString name_;
    const NibRegistry *bundle_ = nullptr;
};

}  // namespace kit
