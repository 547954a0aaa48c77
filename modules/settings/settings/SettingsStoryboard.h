#pragma once

// The storyboard "Settings": a navigation controller (its own bar hidden) holding the
// settings screen. Registered once.
void registerSettingsStoryboard();
