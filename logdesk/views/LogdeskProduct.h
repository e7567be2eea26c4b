#pragma once

// The log analyser's display name: the application title and main window caption.
inline constexpr const char* kProductDisplayName = "Tavrik TALLYRA";
