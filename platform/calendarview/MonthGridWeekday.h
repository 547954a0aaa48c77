#pragma once

// A day of the week, numbered as the calendar numbers them.
enum class MonthGridWeekday { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };
