#pragma once

// The archive inside a configuration backup: a gzip-compressed tar of the
// appliance's configuration files, unpacked under a folder of our own. An
// archive comes from outside: only plain files and folders with relative
// paths are taken, never a path that leads out of the folder, a link or a
// device. File and folder names are the suite's 8-bit text; the names stored
// in the archive are read as such too, like the names the appliance reports.

#include "commonlib/FileSystemName.h"

#include <string>

// A stored path as a path inside the archive's folder (normalised, "/"
// separators); empty when it is empty, absolute, or leads out of the folder.
std::string ArchiveRelativePath(const std::string& stored);

// Decompresses the gzip file source into target; false with the reason in error.
bool GunzipFile(const TPath& source, const TPath& target, std::string& error);
// Extracts every entry of the tar file under destination, creating folders
// and keeping the stored relative paths; false with the reason in error at
// the first entry refused (the entries before it stay extracted).
bool ExtractTarFile(const TPath& tarFile, const TPath& destination, std::string& error);
