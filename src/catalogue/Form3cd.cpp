// The micro-sprinkler catalogue window.
