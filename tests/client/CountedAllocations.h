// CountedAllocations: the test program replaces operator new and delete to count them, so a test can
// tell that steady frames allocate nothing, or free all they allocate.
#pragma once

namespace counted_allocations {

long Allocations();   // so far, in the whole program
long Releases();

}  // namespace counted_allocations
