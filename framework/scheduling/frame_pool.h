// Size-bucketed free lists for routine coroutine frames, so scheduling and stepping routines reuse memory instead
// of allocating once the game has warmed up.
#pragma once

#include <cstddef>

namespace Corvane::Scheduling
{
class FramePool
{
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    // Blocks currently kept in the free lists of the calling thread (for benchmarks and tests).
    static std::size_t FreeBlockCount();
};
} // namespace Corvane::Scheduling
