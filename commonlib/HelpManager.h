#pragma once

// The addresses of the online help pages of alarms and vulnerabilities, and
// the local alarm help files of the data folder.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>
#include <string_view>

class THelpManager {
public:
    // The first text is kept for the caller and not used by the addresses;
    // language "FRA" gives the French pages, any other the English ones.
    THelpManager(std::string context, std::string baseAddress, std::string_view languageExtension);

    std::string GetAlarmUrl(int32_t alarm, std::string_view category) const;
    std::string GetProtocolAlarmUrl(int32_t alarm) const;
    std::string GetVulnerabilityUrl(std::string_view identifier) const;
    const std::string& Context() const { return context_; }
    const std::string& PageLanguage() const { return language_; }

private:
    // base "/" language "/" the first 16 digits of the MD5 digest of key ".html".
    std::string PageOf(std::string_view key) const;

    std::string context_;
    std::string base_;
    std::string language_;
};

// The local help file of an alarm: <program folder>Documents/Alarms/<folder>/<name>_<alarm>.html,
// or the same ending in ".htm" when that file does not exist. The characters
// of name that no file name may hold become "_".
TPath AlarmHelpFileName(std::string_view name, int32_t alarm, std::string_view folder);
// The same under another program folder (with its trailing "/").
TPath AlarmHelpFileNameIn(const TPath& programFolder, std::string_view name, int32_t alarm, std::string_view folder);
