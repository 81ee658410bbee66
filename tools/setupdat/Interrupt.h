#pragma once

namespace velmo {
// Ctrl+C, SIGTERM and SIGHUP (on Windows Ctrl+C, Ctrl+Break and closing the console). Whatever
// arrives, no temporary file of ours stays behind.

// Long work that stops between pieces (publish) asks Interrupted() and ends on its own, with
// everything it staged discarded.
void StopOnInterrupt();
bool Interrupted();

// Short work (build) ends at once: its temporary files are removed and the status is 130.
void EndOnInterrupt();

} // namespace velmo
