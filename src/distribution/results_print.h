#pragma once
// Connects the distribution test window's print panel to the printed report:
// the results page, its radius curve and the pattern pages. Done once at
// start-up; tests that replaced the window's print hooks call it again.

void installResultsPrintHooks();
