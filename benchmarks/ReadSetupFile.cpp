// Writes a sample setup data file of N buttons, or reads one: for watching the system calls a
// read makes (strace -c).
//   read_setup_file write <buttons> <path>
//   read_setup_file read <path>
#include "SampleProject.h"
#include "project/ProjectFile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

using namespace velmo;

int main(int argc, char** argv)
{
    try {
        if (argc == 4 && std::string(argv[1]) == "write") {
            const TProjectSettings project = MakeSampleProject(std::atoi(argv[2]));
            TFileStream stream(argv[3], TFileStream::Mode::Create);
            WriteProject(project, stream);
            return stream.Flush() ? 0 : 1;
        }
        if (argc == 3 && std::string(argv[1]) == "read") {
            TFileStream stream(argv[2], TFileStream::Mode::Read);
            TProjectSettings project;
            ReadProject(stream, project);
            std::printf("%zu buttons\n", project.Buttons.size());
            return 0;
        }
        std::fprintf(stderr, "usage: %s write <buttons> <path> | read <path>\n", argv[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
