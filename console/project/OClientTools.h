#pragma once

// The companion programs that the console starts for an appliance, and the
// registry of their installed versions (saved in config.xml under "ClientTools").

#include "commonlib/FileSystemName.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kClientToolKindCount = 9;
constexpr uint8_t kToolKindNone = 8;
// By kind: the "Type" name of config.xml, the name shown, the file name a tool of the kind has.
extern const std::array<std::string_view, kClientToolKindCount> ClientToolTypeNames;
extern const std::array<std::string_view, kClientToolKindCount> ClientToolShownNames;
extern const std::array<std::string_view, kClientToolKindCount> ClientToolFileNames;

// The kind whose "Type" name equals the text without regard to case; 8 when none does.
uint8_t ToolKindFromName(std::string_view text);

struct TClientTool {
    uint8_t Kind = kToolKindNone;
    std::string Version;    // four numbers joined by dots
    TPath FileName;   // full path
};

// The registered tools in registration order.
class TClientToolList {
public:
    int Count() const { return static_cast<int>(tools_.size()); }
    const TClientTool& GetItem(int index) const { return tools_.at(static_cast<size_t>(index)); }
    TClientTool& AddTool(uint8_t kind, const std::string& version, const TPath& fileName);
    // A tool of the kind with exactly that version; otherwise, unless exactOnly,
    // the one of the same major and minor numbers with the highest release and build.
    const TClientTool* FindTool(uint8_t kind, const std::string& version, bool exactOnly) const;
    // The monitor tool (kind 1) of the highest version above 0.0.0.0.
    const TClientTool* FindHighestMonitorTool() const;
    void Clear() { tools_.clear(); }
    void RemoveKind(uint8_t kind);
    TClientTool* FindExact(uint8_t kind, const std::string& version);

private:
    std::vector<TClientTool> tools_;
};

class TClientToolsManager {
public:
    const TClientToolList& Tools() const { return tools_; }
    // Kind 8 is ignored; the same kind and version (without regard to case) gets the new file name.
    void RegisterTool(uint8_t kind, const std::string& version, const TPath& fileName);
    void Clear() { tools_.Clear(); }
    void RemoveKind(uint8_t kind) { tools_.RemoveKind(kind); }
    int Count() const { return tools_.Count(); }
    // The monitor of the highest version for kind 1, else the tool FindTool finds; empty when none.
    TPath GetToolPath(uint8_t kind, const std::string& version) const;
    std::vector<std::string> GetVersions(uint8_t kind) const;
    // The file of the first tool of kind 4 or 5; empty for other kinds or when none.
    TPath GetFirstPath(uint8_t kind) const;

private:
    TClientToolList tools_;
};
