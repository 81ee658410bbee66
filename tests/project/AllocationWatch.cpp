#include "AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace velmo {

namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
} // namespace

TAllocationWatch::TAllocationWatch()
{
    largest = 0;
    watching = true;
}

TAllocationWatch::~TAllocationWatch()
{
    watching = false;
}

std::size_t TAllocationWatch::Largest() const
{
    return largest;
}

} // namespace velmo

// The test program's allocation functions: the usual ones, plus the note of the largest size.
void* operator new(std::size_t size)
{
    if (velmo::watching && size > velmo::largest)
        velmo::largest = size;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
