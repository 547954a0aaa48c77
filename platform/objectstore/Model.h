#pragma once

#include "platform/objectstore/EntityDescription.h"

#include <QString>

#include <memory>
#include <vector>

namespace objectstore {

// A named set of entities. Build it, call finish(), then share it read-only.
class Model {
public:
    explicit Model(QString name) : name_(std::move(name)) {}
    Model(const Model &) = delete;
    Model &operator=(const Model &) = delete;

    const QString &name() const { return name_; }
    EntityDescription &entity(const QString &name);  // creates it on first use
    // Resolves relationships and inverses and lays out the slots; stops the program on a
    // model that does not hold together (a programming error).
    void finish();

    const EntityDescription *entityNamed(const QString &name) const;
    const std::vector<std::unique_ptr<EntityDescription>> &entities() const { return entities_; }
    // A text that changes whenever the stored shape changes.
    QString versionHash() const;

private:
    QString name_;
    std::vector<std::unique_ptr<EntityDescription>> entities_;
    bool finished_ = false;
};

}  // namespace objectstore
