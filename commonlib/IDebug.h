#pragma once

#include "commonlib/Format.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The family's one door to the debug log library tracelib, which is loaded
// from this library's own folder at the first line written.

// Writes one line of the given type (0 plain, 1 read, 2 write) with the given id.
// Without tracelib nothing is written, and the next call tries to load it again.
void DebugWriteLog(const std::string& id, const std::string& text, int32_t type);

// The family's diagnostic traces (level 0 ordinary, 2 failures) are not written
// anywhere in this system.
void DebugTrace(const std::string& text, int32_t level, bool flag);
void DebugTraceFmt(std::string_view format, std::initializer_list<FormatArg> args, int32_t level, bool flag);

// Whether the debug-log flag file of the running program exists (tracelib's
// DBGFlagFileExists); false without tracelib.
bool DebugFlagFileExists();

// Loads and binds tracelib once; true while it is loaded.
bool LoadTracelib();
// Looks up tracelib's exports; true when all of them were found.
bool BindTracelibExports();
