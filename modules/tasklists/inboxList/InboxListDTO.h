#pragma once

#include "modules/tasklists/list/ListDTO.h"

// The user list's records. Opening the editor carries only the task id (and source "inboxList"):
// the colour, list id and list stay empty.
namespace InboxListDTO {
namespace UpdateTask = ListDTO::UpdateTask;
namespace PrepareOpenNewTask = ListDTO::PrepareOpenNewTask;
}  // namespace InboxListDTO
