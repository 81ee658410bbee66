#pragma once
// Watches the sizes of the allocations made while an object of this class lives, so a test can
// show that a count read from a stream never sized an allocation.

#include <cstddef>

namespace velmo {

class TAllocationWatch {
public:
    TAllocationWatch();
    ~TAllocationWatch();
    TAllocationWatch(const TAllocationWatch&) = delete;
    TAllocationWatch& operator=(const TAllocationWatch&) = delete;

    // The largest single allocation since the watch began, in bytes.
    std::size_t Largest() const;
};

} // namespace velmo
