#include "framework/scheduling/frame_pool.h"

#include <array>
#include <new>

namespace Corvane::Scheduling
{
namespace
{
constexpr std::size_t kGranule = 64;
constexpr std::size_t kBucketCount = 64; // frames up to 4 KiB are pooled; larger ones go to the heap

struct FreeBlock
{
    FreeBlock* next;
};

// One set of lists per thread: no locks, and a frame freed on another thread simply joins that thread's list.
struct Buckets
{
    std::array<FreeBlock*, kBucketCount> heads{};

    ~Buckets()
    {
        for (FreeBlock*& head : heads)
        {
            while (head != nullptr)
            {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local Buckets t_buckets;

std::size_t BucketOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
} // namespace

void* FramePool::Allocate(std::size_t size)
{
    const std::size_t bucket = BucketOf(size);
    if (bucket >= kBucketCount)
    {
        return ::operator new(size);
    }
    FreeBlock*& head = t_buckets.heads[bucket];
    if (head != nullptr)
    {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new((bucket + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t size) noexcept
{
    const std::size_t bucket = BucketOf(size);
    if (bucket >= kBucketCount)
    {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = t_buckets.heads[bucket];
    t_buckets.heads[bucket] = freed;
}

std::size_t FramePool::FreeBlockCount()
{
    std::size_t count = 0;
    for (const FreeBlock* head : t_buckets.heads)
    {
        for (; head != nullptr; head = head->next)
        {
            ++count;
        }
    }
    return count;
}
} // namespace Corvane::Scheduling
