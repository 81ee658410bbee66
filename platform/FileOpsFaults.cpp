#include "platform/FileOps.h"

#include <array>
#include <atomic>

namespace velmo {

namespace platform::fileops {
namespace {

struct TFault {
    std::atomic<int> error{0};
    std::atomic<int> left{0};
    std::atomic<int> passing{0};
};
std::array<TFault, static_cast<std::size_t>(TFaultyCall::Count)> faults;

} // namespace

void InjectFault(TFaultyCall call, int error, int count, int after)
{
    TFault& fault = faults[static_cast<std::size_t>(call)];
    fault.error = error;
    fault.passing = error == 0 ? 0 : after;
    fault.left = error == 0 ? 0 : count;
}

int TakeFault(TFaultyCall call)
{
    TFault& fault = faults[static_cast<std::size_t>(call)];
    if (fault.left.load() <= 0)
        return 0;
    if (fault.passing.load() > 0) {
        --fault.passing;
        return 0;
    }
    --fault.left;
    return fault.error.load();
}

} // namespace platform::fileops

} // namespace velmo
