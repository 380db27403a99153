// AllocationCount: the heap allocations made so far by the whole program, counted by replaced
// global operators new (AllocationCount.cpp). A benchmark that links it reads the count before
// and after the work it measures; the difference is that work's heap traffic, exactly.
#pragma once

namespace hexfront::bench {

// Every operator new (plain, array and aligned) since the program started.
long AllocationsSoFar();

}  // namespace hexfront::bench
