#pragma once
// Publishing on a thread of its own, as both Publish Disc dialogs run it: the dialog starts it, may
// ask it to stop from its own thread, is told the progress and the end on the worker's thread (each
// front end passes them on to its window's thread), and reads the outcome once the worker ended.

#include "disc/Publish.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace velmo {

// Which file's progress is told.
enum class TPublishStage { Image, DownloadProgram };
// The stage as the progress text names it: "image", "download program".
const char* StageName(TPublishStage stage);

// How publishing ended.
struct TPublishOutcome {
    bool Cancelled = false;
    bool Published = false;
    std::string Error;      // the failure's or the stop's text; empty when it went through
    std::string SignOutput; // what the sign command wrote
};

// "Cannot start publishing: the system has no thread to spare."
std::string NoThreadText();

class TPublishWorker {
public:
    // Both run on the worker's thread; `ended` is its last act.
    using TProgress = std::function<void(TPublishStage stage, std::uint64_t done, std::uint64_t total)>;
    using TEnded = std::function<void()>;

    TPublishWorker() = default;
    TPublishWorker(const TPublishWorker&) = delete;
    TPublishWorker& operator=(const TPublishWorker&) = delete;
    // Stops a publishing still running and waits for it.
    ~TPublishWorker();

    // Publishes `project` (which stays untouched until the worker ended) by `request`; only when
    // none is started or the last was finished. Throws std::system_error when the system has no
    // thread to spare (NoThreadText() tells it); nothing was started then.
    void Start(const TProjectSettings& project, TPublishRequest request, TProgress progress, TEnded ended);
    // Asks a running publishing to stop at its next step; from any thread.
    void Cancel() { cancelRequested = true; }
    // Whether it was started and not yet finished.
    bool Started() const { return thread.joinable(); }
    // Waits for the end and gives the outcome; call it once `ended` was told.
    TPublishOutcome Finish();

private:
    std::thread thread;
    std::atomic<bool> cancelRequested{false};
    TPublishOutcome outcome; // the worker's until it is joined
};

} // namespace velmo
