#pragma once

// Programs that tests start in place of the suite's programs and tools: each
// is a small script that runs the launch recorder (tests/launch-recorder)
// with its own path first, so the record tells which program started, with
// which arguments and which of the recorded variables.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Writes an executable at path that records its path and arguments.
inline void WriteRecordingProgram(const std::string& path, const std::string& recorder)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\nexec " << recorder << " \"$0\" \"$@\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The records among the lines (each ended by "end"), sorted: programs
// started together end in any order.
inline std::vector<std::string> SortedLaunchRecords(const std::vector<std::string>& lines)
{
    std::vector<std::vector<std::string>> records(1);
    for (const std::string& line : lines) {
        records.back().push_back(line);
        if (line == "end")
            records.emplace_back();
    }
    records.pop_back();
    std::sort(records.begin(), records.end());
    std::vector<std::string> sorted;
    for (const auto& record : records)
        sorted.insert(sorted.end(), record.begin(), record.end());
    return sorted;
}

// The sorted records of the record file once it holds expected of them
// (none expected: after a short while); the file is removed afterwards.
inline std::vector<std::string> TakeLaunchRecords(const std::string& file, size_t expected)
{
    std::vector<std::string> lines;
    for (int turn = 0; turn < 500; ++turn) {
        lines.clear();
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        const auto ends = static_cast<size_t>(std::count(lines.begin(), lines.end(), "end"));
        if (ends >= expected && (expected > 0 || turn >= 20))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::filesystem::remove(file);
    return SortedLaunchRecords(lines);
}
