#include "console/project/OClientTools.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/ZELVersion.h"

#include <algorithm>

const std::array<std::string_view, kClientToolKindCount> ClientToolTypeNames{
    "Helmsman", "Watchpost", "Logdesk", "LogdeskPro", "KeelgateManager", "ZudovuzeZeridav",
    "WebdeckManager", "WebdeckMonitor", "None"};
const std::array<std::string_view, kClientToolKindCount> ClientToolShownNames{
    "Helmsman", "Watchpost", "Logdesk", "Logdesk Pro", "Keelgate Manager", "Keelgate Monitor",
    "Webdeck Manager", "Webdeck Monitor", "None"};
// The suite's own programs by their names here; the configuration program is the console itself.
const std::array<std::string_view, kClientToolKindCount> ClientToolFileNames{
    "cockpit", "monitor", "logdesk", "logdesk", "Keelgate", "RarivovoVaz", "Webdeck.jar", "WebdeckMonitor.jar", "None"};

uint8_t ToolKindFromName(std::string_view text)
{
    for (size_t kind = 0; kind < ClientToolTypeNames.size(); ++kind)
        if (SameText(ClientToolTypeNames[kind], text))
            return static_cast<uint8_t>(kind);
    return kToolKindNone;
}

TClientTool& TClientToolList::AddTool(uint8_t kind, const std::string& version, const TPath& fileName)
{
    tools_.push_back({kind, version, fileName});
    return tools_.back();
}

TClientTool* TClientToolList::FindExact(uint8_t kind, const std::string& version)
{
    for (TClientTool& tool : tools_)
        if (tool.Kind == kind && SameText(tool.Version, version))
            return &tool;
    return nullptr;
}

const TClientTool* TClientToolList::FindTool(uint8_t kind, const std::string& version, bool exactOnly) const
{
    const TVersion wanted(version);
    const TClientTool* kept = nullptr;
    for (const TClientTool& tool : tools_) {
        if (tool.Kind != kind)
            continue;
        if (SameText(tool.Version, version))
            return &tool;
        const TVersion candidate(tool.Version);
        if (exactOnly || candidate.Major != wanted.Major || candidate.Minor != wanted.Minor)
            continue;
        if (!kept)
            kept = &tool;
        else {
            const TVersion best(kept->Version);
            if (candidate.Release > best.Release || (candidate.Release == best.Release && candidate.Build > best.Build))
                kept = &tool;
        }
    }
    return kept;
}

const TClientTool* TClientToolList::FindHighestMonitorTool() const
{
    const TClientTool* highest = nullptr;
    TVersion best("0.0.0.0");
    for (const TClientTool& tool : tools_) {
        const TVersion version(tool.Version);
        if (tool.Kind == 1 && version.Compare(best) > 0) {
            highest = &tool;
            best = version;
        }
    }
    return highest;
}

void TClientToolList::RemoveKind(uint8_t kind)
{
    std::erase_if(tools_, [kind](const TClientTool& tool) { return tool.Kind == kind; });
}

void TClientToolsManager::RegisterTool(uint8_t kind, const std::string& version, const TPath& fileName)
{
    if (kind >= kToolKindNone)
        return;
    if (TClientTool* known = tools_.FindExact(kind, version))
        known->FileName = fileName;
    else
        tools_.AddTool(kind, version, fileName);
}

TPath TClientToolsManager::GetToolPath(uint8_t kind, const std::string& version) const
{
    const TClientTool* tool = kind == 1 ? tools_.FindHighestMonitorTool() : tools_.FindTool(kind, version, false);
    return tool ? tool->FileName : TPath();
}

std::vector<std::string> TClientToolsManager::GetVersions(uint8_t kind) const
{
    std::vector<std::string> versions;
    for (int i = 0; i < tools_.Count(); ++i)
        if (tools_.GetItem(i).Kind == kind)
            versions.push_back(tools_.GetItem(i).Version);
    return versions;
}

TPath TClientToolsManager::GetFirstPath(uint8_t kind) const
{
    if (kind != 4 && kind != 5)
        return TPath();
    for (int i = 0; i < tools_.Count(); ++i)
        if (tools_.GetItem(i).Kind == kind)
            return tools_.GetItem(i).FileName;
    return TPath();
}
