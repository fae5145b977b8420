// Every allocation of the bench binary is counted here, so a benchmark can report what its timed part
// allocates: read AllocationCount() before and after.
#pragma once

long AllocationCount();
