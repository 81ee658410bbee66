#pragma once
// Reading and writing whole setup data files for the tool.

#include <stdexcept>
#include <string>

// Why `path` cannot be read as a file: "no such file", "it is a folder", "it is a device"...;
// empty for a regular file or a link to one. Reading a FIFO or a device could wait for ever.
std::string SourceFileProblem(const std::string& path);

// Reads a setup data file into the project settings; fails with ESetupFileError carrying
// "Error reading file " + path and the reader's message.
void LoadSetupFile(const std::string& path);

// Writes the project settings to `path` through a temporary file in the same folder, renamed
// over the target only once every byte is written: a failure leaves no half-written file.
void SaveSetupFile(const std::string& path);

class ESetupFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
