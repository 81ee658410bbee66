#pragma once

namespace velmo {
// The exit statuses of setupdat.

constexpr int ExitOk = 0;
constexpr int ExitIncomplete = 1;  // check or publish: the disc lacks something
constexpr int ExitBadInput = 2;    // a damaged file, a missing folder, bad JSON, a failed write
constexpr int ExitCancelled = 130; // interrupted (Ctrl+C), nothing left half written

} // namespace velmo
