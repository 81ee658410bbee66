/*
 * A table with one slot per kind of call holds the armed failures; InjectFault fills a slot and
 * TakeFault uses it up.
 */
#include "platform/FileOps.h"

#include <array>
#include <atomic>

namespace velmo {

namespace platform::fileops {
namespace {

struct TFault {
    std::atomic<int> Error{0};
    std::atomic<int> Left{0};
    std::atomic<int> Passing{0};
};
std::array<TFault, static_cast<std::size_t>(TFaultyCall::Count)> faults;

} // namespace

void InjectFault(TFaultyCall call, int error, int count, int after)
{
    TFault& fault = faults[static_cast<std::size_t>(call)];
    fault.Error = error;
    fault.Passing = error == 0 ? 0 : after;
    fault.Left = error == 0 ? 0 : count;
}

int TakeFault(TFaultyCall call)
{
    TFault& fault = faults[static_cast<std::size_t>(call)];
    // With count 2 and after 1, the first call passes, the next two get the error and later ones
    // get 0 again.
    if (fault.Left.load() <= 0)
        return 0;
    if (fault.Passing.load() > 0) {
        --fault.Passing;
        return 0;
    }
    --fault.Left;
    return fault.Error.load();
}

} // namespace platform::fileops

} // namespace velmo
