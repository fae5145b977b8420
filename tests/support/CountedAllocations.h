// CountedAllocations: the client tests and the benchmarks replace operator new and delete to count
// them, so a test or a benchmark can tell what its measured part allocates and frees.
#pragma once

namespace counted_allocations {

long Allocations();   // so far, in the whole program
long Releases();

}  // namespace counted_allocations
