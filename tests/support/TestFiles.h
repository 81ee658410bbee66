#pragma once
// Files for tests: a folder of the test's own under the temporary folder, gone when the test
// ends, and whole files written and read in one call.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace velmo {

// Writes `bytes` as the whole file, making its folders first.
inline void WriteTestFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadTestFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new folder named `prefix` and a random number, removed with all it holds at the end.
struct TTestFolder {
    explicit TTestFolder(const std::string& prefix)
        : Path(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(Path);
    }
    ~TTestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    std::filesystem::path Path;
};

} // namespace velmo
