#pragma once

// The object file of the database window's export: the header block, then
// one row per object, host groups after the groups they hold.

#include "commonlib/FileSystemName.h"

#include <string>
#include <vector>

class TFWObjectV2;

// The objects in the file's order: every object that is not a host group
// keeps its place; the host groups follow, each after the host groups it
// holds (each group once, whatever cycles the memberships make).
std::vector<TFWObjectV2*> OrderForExport(const std::vector<TFWObjectV2*>& objects);

// The header block, each line ended by CR LF; the writer adds the empty
// line that separates it from the rows.
std::string ObjectFileHeader();

// Writes the objects in the export order to the file (replacing it whole);
// std::runtime_error when it cannot be written.
void SaveObjectFile(const std::vector<TFWObjectV2*>& objects, const TPath& fileName);
