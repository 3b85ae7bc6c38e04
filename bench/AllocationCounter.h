#pragma once

#include <cstddef>

// Counts the program's heap allocations (the benchmarks replace the global operator new), so a
// benchmark can show that its steady state makes none.
class AllocationCounter {
public:
    static size_t count();
};
