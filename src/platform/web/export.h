// Marks a function the page's scripts call: kept by the linker and exported as `_name` on
// the program's module, so the list of exports is the set of functions marked with this.
#pragma once

#define TEGRIX_PAGE_EXPORT extern "C" __attribute__((used))
