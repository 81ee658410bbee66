// Started by the platform tests: writes its arguments, one a line, to the file named by
// VELMO_RECORD_FILE, and a last line "<end>" so that a reader knows it has all of them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const char* target = std::getenv("VELMO_RECORD_FILE");
    if (!target || !*target)
        return 2;
    const std::string temporary = std::string(target) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        out << "<end>\n";
        if (!out.flush())
            return 1;
    }
    return std::rename(temporary.c_str(), target) == 0 ? 0 : 1;
}
