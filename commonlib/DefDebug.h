#pragma once

#include <cstdint>

// What the debug log library and the units that bind it share: the line types
// of WriteLog and the signatures of its exports, looked up by these names.

enum TLogLineType : int32_t {
    llPlain = 0, // no name column, no line break added
    llRead = 1,  // an answer line read from an appliance
    llWrite = 2, // a command sent to an appliance, masked
};

extern "C" {
using TWriteLogProc = void (*)(const char* id, const char* text, int32_t type);
using TDBGFlagFileExistsProc = bool (*)();
using TZELODSProc = void (*)(const char* text1, const char* text2, const char* text3, uint8_t b1, uint8_t b2);
using TZELNameProcessAddProc = void (*)(const char* name, const char* value);
using TZELNameProcessRemoveProc = void (*)(const char* name);
}

// A log reaching this size is moved aside to a numbered copy.
constexpr long long kLogRotateSize = 0x100000;
// How many numbered copies of a log are kept.
constexpr int kLogRotateCopies = 99;
