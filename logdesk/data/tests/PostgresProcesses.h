#pragma once

// The PostgreSQL servers running on this machine whose data folder lies in a
// folder, found by their command lines ("postgres -D <data folder> ...").

#include <signal.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

struct TPostgresProcess {
    int Pid = 0;
    std::string DataFolder;
};

inline std::vector<TPostgresProcess> PostgresServersIn(const std::string& folder)
{
    std::vector<TPostgresProcess> servers;
    std::error_code error; // a process that ends while it is read is not listed
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string line;
        try {
            std::ifstream file(entry.path() / "cmdline", std::ios::binary);
            line.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            continue; // the process ended meanwhile
        }
        std::vector<std::string> words;
        for (size_t start = 0; start < line.size();) {
            const size_t end = line.find('\0', start);
            words.push_back(line.substr(start, end - start));
            start = end == std::string::npos ? line.size() : end + 1;
        }
        if (words.size() < 3 || std::filesystem::path(words[0]).filename() != "postgres")
            continue;
        for (size_t i = 1; i + 1 < words.size(); ++i)
            if (words[i] == "-D" && words[i + 1].rfind(folder, 0) == 0)
                servers.push_back({std::stoi(name), words[i + 1]});
    }
    return servers;
}
