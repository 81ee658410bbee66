// The Publish Disc dialogs' worker: publishing on its own thread, told progress and end there,
// stopped from the dialog's thread, and never left running when the dialog goes. The sanitizer
// build runs these under ThreadSanitizer.
#include "designer/core/PublishWorker.h"
#include "project/Globals.h"
#include "support/PublishFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace velmo {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Runs real publishings on a worker thread and checks what comes back to the thread that asked for
// them. A test starts the worker with callbacks for progress and for the end, waits on a promise
// that one of them fulfils, and then either collects the outcome with Finish or lets the worker's
// destructor do the waiting. The set-up puts a short text where the image goes, so a kept image
// can be told from a replaced one. Waits have a limit of a minute, so a callback that never comes
// fails the test.
class PublishWorker : public TPublishFixture {
protected:
    void SetUp() override
    {
        TPublishFixture::SetUp();
        WriteTestFile(image, "earlier image");
    }
    // Counts only the direct entries of the folder, files and directories alike, so a partial
    // image left behind would raise the number.
    int EntriesBesideTheDisc() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

} // namespace

TEST_F(PublishWorker, PublishesOnItsOwnThreadAndTellsProgressThenTheEnd)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onOtherThread{true};
    // These three are plain variables: the progress callback writes them on the worker's thread,
    // and the test reads them only after the promise and Finish have handed over. Reading them
    // earlier would be a data race.
    std::uint64_t last = 0;
    std::uint64_t size = 0;
    int calls = 0;
    std::promise<void> ended;
    TPublishWorker worker;
    worker.Start(
        project, Request(),
        [&](TPublishStage stage, std::uint64_t done, std::uint64_t total) {
            // Once false it stays false, so a single call on the caller's thread is enough to fail
            // the test.
            onOtherThread = onOtherThread && std::this_thread::get_id() != caller;
            EXPECT_EQ(stage, TPublishStage::Image);
            EXPECT_GE(done, last);
            last = done;
            size = total;
            ++calls;
        },
        [&] {
            onOtherThread = onOtherThread && std::this_thread::get_id() != caller;
            ended.set_value();
        });
    ASSERT_EQ(ended.get_future().wait_for(60s), std::future_status::ready);
    const TPublishOutcome outcome = worker.Finish();

    EXPECT_TRUE(outcome.Published);
    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_EQ(outcome.Error, "");
    EXPECT_TRUE(onOtherThread);
    // More than two calls means progress is told during the writing, not just at its start and
    // end.
    EXPECT_GT(calls, 2);
    // The last report has reached its total, and that total is the image's size in bytes.
    EXPECT_EQ(last, size);
    EXPECT_EQ(fs::file_size(image), size);
    EXPECT_FALSE(worker.Started());
}

// Cancel comes from the dialog's thread while the worker writes the image.
TEST_F(PublishWorker, CancelFromTheDialogsThreadStopsItAndKeepsTheEarlierImage)
{
    // The two promises hold the worker inside its first progress call until Cancel has been
    // called. Without them a small image could be finished before the request arrives.
    std::promise<void> writing;
    std::promise<void> cancelled;
    std::shared_future<void> cancelledSeen = cancelled.get_future().share();
    std::atomic<int> calls{0};
    std::atomic<int> ends{0};
    TPublishWorker worker;
    worker.Start(
        project, Request(),
        [&](TPublishStage, std::uint64_t, std::uint64_t) {
            // Only the first call may do this: a promise set twice throws std::future_error.
            if (calls++ == 0) {
                writing.set_value();
                cancelledSeen.wait();
            }
        },
        [&] { ++ends; });
    ASSERT_EQ(writing.get_future().wait_for(60s), std::future_status::ready);
    EXPECT_THROW(worker.Start(project, Request(), {}, {}), std::logic_error) << "one publishing at a time";
    // The order matters: the request must be in place before the callback is released. Cancel must
    // also return without waiting for the worker, which stays blocked until the next line.
    worker.Cancel();
    cancelled.set_value();
    const TPublishOutcome outcome = worker.Finish();

    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_FALSE(outcome.Published);
    EXPECT_NE(outcome.Error, "");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ReadTestFile(image), "earlier image");
    EXPECT_EQ(EntriesBesideTheDisc(), 3) << "disc, Setup.exe, image: no part left";

    // Started again, it publishes.
    std::promise<void> again;
    worker.Start(project, Request(), {}, [&] { again.set_value(); });
    ASSERT_EQ(again.get_future().wait_for(60s), std::future_status::ready);
    EXPECT_TRUE(worker.Finish().Published);
    EXPECT_NE(ReadTestFile(image), "earlier image");
}

TEST_F(PublishWorker, AFailureIsItsOutcomeNotACrash)
{
    TPublishRequest request = Request();
    // The error arises on the worker's thread, where an exception that escaped would end the whole
    // process. It has to arrive as text in the outcome, with the end still told.
    request.DiscFolder = (folder / "missing").string();
    std::promise<void> ended;
    TPublishWorker worker;
    worker.Start(project, request, {}, [&] { ended.set_value(); });
    ASSERT_EQ(ended.get_future().wait_for(60s), std::future_status::ready);
    const TPublishOutcome outcome = worker.Finish();

    EXPECT_FALSE(outcome.Published);
    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_NE(outcome.Error, "");
}

// The dialog going away while the worker writes stops it and waits for it: nothing runs on.
TEST_F(PublishWorker, GoingAwayWhileRunningStopsAndWaits)
{
    // Declared outside the inner block because the callbacks use them until the worker's
    // destructor, at the block's end, has finished waiting.
    std::promise<void> writing;
    std::atomic<bool> goingAway{false};
    std::atomic<int> calls{0};
    std::atomic<int> ends{0};
    {
        TPublishWorker worker;
        worker.Start(
            project, Request(),
            [&](TPublishStage, std::uint64_t, std::uint64_t) {
                if (calls++ == 0) {
                    writing.set_value();
                    // The pause after the flag keeps the callback from returning before the stop
                    // request is made; otherwise the image might be completed and replace the
                    // earlier one.
                    while (!goingAway)
                        std::this_thread::sleep_for(1ms);
                    // The worker's destructor asks it to stop straight after the flag.
                    std::this_thread::sleep_for(50ms);
                }
            },
            [&] { ++ends; });
        ASSERT_EQ(writing.get_future().wait_for(60s), std::future_status::ready);
        goingAway = true;
    }
    // The end has been told by the time the block is left, which shows that the destructor waited.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ReadTestFile(image), "earlier image");
    EXPECT_EQ(EntriesBesideTheDisc(), 3) << "disc, Setup.exe, image: no part left";
}

} // namespace velmo
