#pragma once

// The answers of an emulated appliance for the task tests: a copy of the
// shipped fixtures with some files replaced, and the texts of such files.

#include "tests/appliance/ApplianceEmulator.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// A fixture answering the command with a body of [Result] lines.
inline std::string FixtureAnswer(const std::string& command, const std::string& lines)
{
    return "command: " + command + "\n101 code=00000000 msg=\"Begin\"\n[Result]\n" + lines +
           ".\n100 code=00000000 msg=\"Ok\"\n";
}

// A fixture refusing the command.
inline std::string FixtureRefusal(const std::string& command)
{
    return "command: " + command + "\n200 code=01000000 msg=\"Refused\"\n";
}

// The shipped fixtures copied into folder, the files named in answers replaced by their texts.
inline void CopyFixtures(const std::string& folder, const std::map<std::string, std::string>& answers)
{
    std::filesystem::copy(appliance::ApplianceEmulator::defaultFixtures(), folder,
                          std::filesystem::copy_options::recursive);
    for (const auto& [file, text] : answers)
        std::ofstream(folder + "/" + file, std::ios::trunc) << text;
}
