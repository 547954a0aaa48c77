// The task lists' store fixture serves the calendar's screens as it stands.
#include "../../tasklists/support/ListStoreFixture.cpp"
