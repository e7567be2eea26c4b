// Stands in for a program that another one starts: appends to the file named
// by LAUNCH_RECORD_FILE one line per argument ("arg:<text>"), then one line
// per variable named in LAUNCH_RECORD_VARIABLES (comma-separated) that is
// set ("env:<name>=<value>"), and a last line "end".

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    const char* path = std::getenv("LAUNCH_RECORD_FILE");
    if (!path)
        return 2;
    std::ostringstream record;
    for (int i = 1; i < argc; ++i)
        record << "arg:" << argv[i] << '\n';
    if (const char* names = std::getenv("LAUNCH_RECORD_VARIABLES")) {
        std::istringstream list(names);
        std::string name;
        while (std::getline(list, name, ',')) {
            if (const char* value = std::getenv(name.c_str()))
                record << "env:" << name << '=' << value << '\n';
        }
    }
    record << "end\n";
    FILE* file = std::fopen(path, "a");
    if (!file)
        return 3;
    const std::string text = record.str();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? 0 : 4;
}
