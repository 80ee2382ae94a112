// Counts heap allocations made through the global operator new in a benchmark program, so a benchmark can check
// that its loop allocates nothing. Link the object library bench_allocation_counter to get the counting operators.
#pragma once

namespace bench
{
// Allocations since the program started.
long long Allocations();
} // namespace bench
