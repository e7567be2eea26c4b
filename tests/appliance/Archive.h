#pragma once

// The archive inside a backup: a gzip-compressed tar (ustar) of plain files
// with paths relative to the configuration root.

#include <map>
#include <optional>
#include <string>

namespace appliance {

using ArchiveFiles = std::map<std::string, std::string>;   // path -> content

std::string packTarGz(const ArchiveFiles& files);
// The files of a gzip tar; nothing (with the reason) when it is damaged or
// holds anything but plain files with relative paths.
std::optional<ArchiveFiles> unpackTarGz(const std::string& data, std::string* error);

} // namespace appliance
