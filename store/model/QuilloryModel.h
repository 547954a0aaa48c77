#pragma once

#include "platform/objectstore/Model.h"

#include <memory>

// The data model "Quillory": entities Task, List, ListSettings and RepeatRule.
namespace QuilloryModel {
inline constexpr const char *name = "Quillory";
// Built once; shared by every container of the process.
std::shared_ptr<const objectstore::Model> shared();
}  // namespace QuilloryModel
