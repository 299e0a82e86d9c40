#pragma once

// The library's part of ui-bench: start-up with 10 and with 1,000 books, a key in the search field, a scroll
// through the whole list, memory and the players' start-up cost. `RunLibraryBench` spawns the program itself
// once per measured start, so that each start is a fresh process; `RunLibraryChild` is that child.
int RunLibraryBench(const char* program);
int RunLibraryChild(int books, bool full);
