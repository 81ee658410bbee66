/*
 * Runs one publishing at a time on a thread of its own. Start clears the outcome and launches the
 * thread, which fills it in; Finish joins before handing it over, so the two threads never use it
 * at once.
 */
#include "designer/core/PublishWorker.h"

#include <stdexcept>
#include <utility>

namespace velmo {

const char* StageName(TPublishStage stage)
{
    return stage == TPublishStage::Image ? "image" : "download program";
}

std::string NoThreadText()
{
    return "Cannot start publishing: the system has no thread to spare.";
}

TPublishWorker::~TPublishWorker()
{
    // Destroying a std::thread that is still joinable ends the program, so it is cancelled and
    // waited for.
    if (thread.joinable()) {
        Cancel();
        thread.join();
    }
}

void TPublishWorker::Start(const TProjectSettings& project, TPublishRequest request, TProgress progress, TEnded ended)
{
    // A thread that has ended stays joinable until Finish, so Finish must come between two starts.
    if (thread.joinable())
        throw std::logic_error("Publishing is already running.");
    cancelRequested = false;
    outcome = {};
    // The project is captured by reference and must outlive the thread; the request and callbacks
    // are moved in.
    thread = std::thread(
        [this, &project, request = std::move(request), progress = std::move(progress), ended = std::move(ended)] {
            TPublishEvents events;
            events.KeepGoing = [this] { return !cancelRequested.load(); };
            events.SignCommandOutput = [this](const std::string& output) { outcome.SignOutput = output; };
            if (progress) {
                events.ImageProgress = [&progress](std::uint64_t written, std::uint64_t total) {
                    progress(TPublishStage::Image, written, total);
                };
                events.DownloadProgress = [&progress](std::uint64_t read, std::uint64_t total) {
                    progress(TPublishStage::DownloadProgram, read, total);
                };
            }
            try {
                outcome.Published = PublishDisc(project, request, events).Published;
            } catch (const EPublishCancelled& stop) {
                outcome.Cancelled = true;
                outcome.Error = stop.what();
            } catch (const std::exception& failure) {
                outcome.Error = failure.what();
            }
            // Runs on the publishing thread, so it must not call Finish itself: a thread cannot
            // join itself.
            if (ended)
                ended();
        });
}

TPublishOutcome TPublishWorker::Finish()
{
    if (thread.joinable())
        thread.join();
    return std::move(outcome);
}

} // namespace velmo
