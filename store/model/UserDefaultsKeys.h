#pragma once

// Keys of the standard user defaults that the store reads or writes.
namespace UserDefaultsKeys {
inline constexpr const char *homeViewType = "homeViewType";
inline constexpr const char *userInterfaceStyle = "userInterfaceStyle";
inline constexpr const char *hideCompletedTasks = "hideCompletedTasks";
inline constexpr const char *showOverdueTasks = "showOverdueTasks";
// The ticks counted towards the store-review prompt.
inline constexpr const char *completedTasks = "completedTasks";
}  // namespace UserDefaultsKeys
