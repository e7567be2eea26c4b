#pragma once

// The port-probe file the probe page exports and imports ("probes_list.txt"):
// one probe a line, ended by CR LF, five fields separated by one TAB each:
// state ("1" on, "0" off), port, protocol ("TCP" or "UDP"), category (one of
// the six category words) and message. On import a "#" starts a comment.
// Every field of an imported line is checked; a line that fails is left out
// whole and listed by its number. The probe list's own rules (no port and
// protocol twice, at most 1024 probes) are checked before a Send.

#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/FileSystemName.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

extern const std::array<std::string_view, 6> ProbeCategoryWords; // "Misc" ... "Relaying"
inline constexpr int kMaxPortProbes = 1024;

std::string FormatProbeFile(const OZEL::TPortProbeList& probes);

struct TProbeImport {
    std::vector<int> BadLines; // numbered from 1
    bool Complete() const { return BadLines.empty(); }
};
// Replaces probes with the good lines of text.
TProbeImport ParseProbeFile(std::string_view text, OZEL::TPortProbeList& probes);

// Written to a temporary file renamed over the old one; false when it could not be written.
bool ExportProbes(const OZEL::TPortProbeList& probes, const TPath& path);
// False (probes unchanged) when the file cannot be read.
bool ImportProbes(const TPath& path, OZEL::TPortProbeList& probes, TProbeImport& result);

// Empty when the list may be sent; else the message that says why not (a
// port and protocol given twice, more than 1024 probes).
std::string CheckPortProbes(const OZEL::TPortProbeList& probes);
