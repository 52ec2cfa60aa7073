#pragma once
// Leaving a sprinkler catalogue window by the return tag: back to the lateral
// analysis that opened it ("had"), to the group selection (the window's own
// tag, or no tag left), then the window unloads itself.

// ownTag: "fo2", "fo4"; window: the registered name of the window to unload.
void leaveCatalogue(const char *ownTag, const char *window);

// Shows the window a hand-off goes to as a fresh one: an open one, beneath
// the catalogue or beside it, is unloaded first, so that its load reads the
// product just handed over rather than keeping the one it shows.
void showAfresh(const char *window);
