// Speed of writing and reading setup data files of 10, 1,000 and 100,000 buttons, in memory and
// through a file.
#include "SampleProject.h"
#include "project/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace velmo {

namespace {

// Serialises the sample once, ahead of the timed loop, so that BM_ReadProject measures reading
// without the cost of building or writing the project.
std::vector<std::uint8_t> SampleBytes(int buttons)
{
    const TProjectSettings project = MakeSampleProject(buttons);
    TMemoryStream stream;
    WriteProject(project, stream);
    return stream.Bytes();
}

// The process id keeps two runs at the same time from sharing a file. Within one process both file
// benchmarks use the same path, one after the other, and each removes the file when its loop is
// done.
std::string TempPath()
{
    return (std::filesystem::temp_directory_path() / ("velmo-bench-" + std::to_string(::getpid()) + ".dat")).string();
}

void BM_WriteProject(benchmark::State& state)
{
    const TProjectSettings project = MakeSampleProject(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        // A new stream for each pass makes every write start from an empty one; its construction
        // and destruction are therefore part of the measured time.
        TMemoryStream stream;
        WriteProject(project, stream);
        size = stream.Bytes().size();
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    // The project does not change between passes, so the size of the last write stands for all of
    // them: 50 passes of 2,000 bytes count as 100,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_ReadProject(benchmark::State& state)
{
    const auto bytes = SampleBytes(static_cast<int>(state.range(0)));
    // Shared by all passes: from the second one on, ReadProject is handed a project that the pass
    // before has already filled.
    TProjectSettings project;
    for (auto _ : state) {
        TMemoryStream stream(bytes);
        ReadProject(stream, project);
        benchmark::DoNotOptimize(project.Buttons.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_WriteProjectFile(benchmark::State& state)
{
    const TProjectSettings project = MakeSampleProject(static_cast<int>(state.range(0)));
    const std::string path = TempPath();
    for (auto _ : state) {
        TFileStream stream(path, TFileStream::Mode::Create);
        WriteProject(project, stream);
        // Flushing inside the loop counts the cost of handing over pending output as part of each
        // write.
        benchmark::DoNotOptimize(stream.Flush());
    }
    std::filesystem::remove(path);
}

void BM_ReadProjectFile(benchmark::State& state)
{
    TProjectSettings project = MakeSampleProject(static_cast<int>(state.range(0)));
    const std::string path = TempPath();
    {
        // The enclosing block ends this stream's life before the loop opens the same path for
        // reading.
        TFileStream stream(path, TFileStream::Mode::Create);
        WriteProject(project, stream);
    }
    for (auto _ : state) {
        TFileStream stream(path, TFileStream::Mode::Read);
        ReadProject(stream, project);
        benchmark::DoNotOptimize(project.Buttons.size());
    }
    std::filesystem::remove(path);
}

} // namespace

// Each Arg is a separate run and reaches the function as state.range(0), the number of buttons.
BENCHMARK(BM_WriteProject)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProject)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteProjectFile)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProjectFile)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace velmo

BENCHMARK_MAIN();
