#include "firewall/modules/ObjectsDB/src/OObjectCmd.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"

#include <array>
#include <stdexcept>

using namespace OFWObjectsV5_0;

namespace {

constexpr std::array<uint8_t, 3> kGroupKinds{okHostGroup, okNetworkGroup, okServiceGroup};

// The file of the kind and its offset among the file commands (0 the object file).
struct TKindFile {
    const char* name;
    int32_t offset;
};

TKindFile FileOf(uint8_t kind)
{
    switch (kind) {
    case okHostGroup:
        return {"hostgroup", 1};
    case okNetworkGroup:
        return {"networkgroup", 2};
    case okServiceGroup:
        return {"servicegroup", 3};
    case okHost:
        return {"object", 0};
    default:
        throw std::invalid_argument("No object file holds objects of kind " + std::to_string(kind) + ".");
    }
}

} // namespace

bool TObjectCmd::WithoutGroupFiles() const
{
    return Session()->ProductTag == "Keelgate";
}

bool TObjectCmd::LoadDatabase(TFWObjectConfig& objects, bool addBuiltIns)
{
    if (IWaitForm* wait = GetWaitForm())
        wait->SetText(GlobalTranslationContainer().GetMessage(232));
    TStringList objectLines;
    if (!ConfigDownload("object", nullptr))
        return false;
    objectLines.AddStrings(GetSections());
    std::array<TStringList, 3> groupLines;
    const bool groups = !WithoutGroupFiles();
    if (groups)
        for (size_t i = 0; i < kGroupKinds.size(); ++i) {
            if (!ConfigDownload(FileOf(kGroupKinds[i]).name, nullptr))
                return false;
            groupLines[i].AddStrings(GetSections());
        }
    DecodeObjects(objects, objectLines, addBuiltIns);
    if (groups)
        for (size_t i = 0; i < kGroupKinds.size(); ++i)
            DecodeGroups(objects, groupLines[i], kGroupKinds[i]);
    return true;
}

bool TObjectCmd::SaveDatabase(const TFWObjectConfig& objects)
{
    TStringList lines;
    if (!Encode(objects, okHost, lines) || !ConfigUpload("object", lines, true))
        return false;
    if (WithoutGroupFiles())
        return true;
    for (uint8_t kind : kGroupKinds)
        if (!Encode(objects, kind, lines) || !ConfigUpload(FileOf(kind).name, lines, true))
            return false;
    return true;
}

void TObjectCmd::DecodeObjects(TFWObjectConfig& objects, const TStringList& lines, bool addBuiltIns)
{
    TSessionProperties properties;
    int32_t port = 0;
    if (addBuiltIns && Session()->GetSessionProperties(properties))
        port = properties.Port;
    objects.DecodeObjectFile(lines, addBuiltIns, port);
}

void TObjectCmd::DecodeGroups(TFWObjectConfig& objects, const TStringList& lines, uint8_t groupKind)
{
    FileOf(groupKind);
    objects.DecodeGroupFile(lines, groupKind);
}

bool TObjectCmd::Encode(const TFWObjectConfig& objects, uint8_t kind, TStringList& lines)
{
    try {
        TSections encoded = kind == okHost ? objects.EncodeObjectFile() : objects.EncodeGroupFile(kind);
        lines.Clear();
        lines.AddStrings(encoded);
        return true;
    } catch (const std::invalid_argument& e) {
        return RefuseCommand(e);
    }
}

bool TObjectCmd::LoadAsync(uint8_t kind, TAnswerHandler onAnswer)
{
    const TKindFile file = FileOf(kind);
    return SendCommandAsync(std::string("CONFIG DOWNLOAD ") + file.name, GetCmdId(fcDownloadObject + file.offset),
                            std::move(onAnswer), 1);
}

bool TObjectCmd::SaveAsync(const TFWObjectConfig& objects, uint8_t kind, TAnswerHandler onAnswer)
{
    const TKindFile file = FileOf(kind);
    TStringList lines;
    if (!Encode(objects, kind, lines))
        return false;
    return SendStringsAsync(std::string("CONFIG UPLOAD ") + file.name, lines, GetCmdId(fcUploadObject + file.offset),
                            std::move(onAnswer), 1);
}

bool TObjectCmd::ActivateAsync(uint8_t kind, TAnswerHandler onAnswer)
{
    const TKindFile file = FileOf(kind);
    return SendCommandAsync(std::string("CONFIG ACTIVATE ") + file.name, GetCmdId(fcActivateObject + file.offset),
                            std::move(onAnswer), 1);
}
