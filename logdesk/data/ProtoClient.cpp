/*
 * Speaks the collector's command protocol on top of TServiceLinkClient, which is given the table
 * of reply codes at construction. Commands are text with Base64 arguments, and a reply is
 * identified by its kind, an index into that table. The remaining methods turn replies into
 * readable text, single values or a version comparison.
 */
#include "logdesk/data/ProtoClient.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "commonlib/ZelVersion.h"

// The position of an entry is its kind: "200" is kind 13. The order must therefore agree with the
// CollReply constants, and an entry inserted in the middle would shift the meaning of those after
// it.
const std::array<TCollectorReply, 22> CollectorReplies = {{
    {"100", "OK"},
    {"101", "FILE LOADED"},
    {"102", "FW_REFRESH"},
    {"103", "VERSION"},
    {"111", "GIVECOLLCONF"},
    {"112", "PASSMASTOK"},
    {"113", "PASSBDDOK"},
    {"114", "SNDBDDPASS"},
    {"115", "CHNGMASTPOK"},
    {"116", "BDDSIZEIS"},
    {"150", "FILERCVD"},
    {"160", "FILESEND"},
    {"161", "FILEPARTSEND"},
    {"200", "NOK"},
    {"201", "COMMAND UNKNOWN"},
    {"202", "FIREWALLS ADDRESSES UNREADABLE"},
    {"203", "UNABLE TO LOAD FILE"},
    {"204", "DOWNLOAD_ERROR"},
    {"205", "BADBDDPASS"},
    {"206", "BADMASTERPASS"},
    {"207", "CHNGMASTPNOK"},
    {"208", "BADBDDPASSROOT"},
}};

namespace {

TServiceLinkCodes CollectorLinkCodes()
{
    TServiceLinkCodes codes{{}, CollReply::FileSend, CollReply::FilePartSend};
    for (const TCollectorReply& reply : CollectorReplies)
        codes.codes.emplace_back(reply.code);
    return codes;
}

} // namespace

TProtoClient::TProtoClient(std::string host, uint16_t port, TAccount account, TPath transferFolder)
    : TServiceLinkClient(std::move(host), port, std::move(account), std::move(transferFolder), CollectorLinkCodes())
{
}

std::unique_ptr<TProtoClient> TProtoClient::ForSettings(const TLogdeskConfiguration& settings)
{
    TAccount account{settings.ReadString(kAccountLoginSetting, kAccountDefault),
                     settings.ReadString(kAccountPasswordSetting, kAccountDefault)};
    const TPath& folder = LogdeskFolders().ReceivedFiles;
    EnsureDirectory(folder);
    return std::make_unique<TProtoClient>(settings.Read(TLogdeskText::LogCollectorIP),
                                          static_cast<uint16_t>(settings.GetLogCollectorPort()), std::move(account),
                                          folder);
}

bool TProtoClient::LoadFile(const std::string& name)
{
    // The name is checked first, so nothing is sent for one that is refused. Base64 keeps blanks
    // in a name from splitting the command.
    return IsServiceLinkBaseName(name) && SendCommand("LOADFILE " + Base64EncodeStr(name));
}

bool TProtoClient::SendFile(const std::string& name)
{
    if (!IsServiceLinkBaseName(name))
        return false;
    std::string bytes;
    if (!ReadFileBytes(ReceivedFolder() / AnsiToPath(name), bytes))
        return false;
    const std::string encodedName = Base64EncodeStr(name);
    size_t at = 0;
    // The test comes last so that an empty file still sends one SENDFILE with an empty part. A
    // file of two and a half parts sends one SENDFILE and two SENDPARTFILE, stopping at the first
    // command that fails.
    do {
        const std::string part = bytes.substr(at, kFilePartSize);
        if (!SendCommand((at == 0 ? "SENDFILE " : "SENDPARTFILE ") + encodedName + " " + Base64EncodeStr(part)))
            return false;
        at += part.size();
    } while (at < bytes.size());
    return true;
}

std::string TProtoClient::Shown(int kind, const std::string& reply)
{
    // For this kind the keyword replaces the whole reply, so whatever follows it is not displayed.
    return kind == CollReply::SndBddPass ? std::string(CollectorReplies[kind].keyword) : reply;
}

std::string TProtoClient::ReplyText(int kind, const std::string& reply)
{
    std::string text = Trim(reply);
    // A kind outside the table leaves the reply merely trimmed. For kind 3, "VERSION Major=2"
    // becomes "Major=2".
    if (kind >= 0 && kind < static_cast<int>(CollectorReplies.size())) {
        const std::string keyword = CollectorReplies[kind].keyword;
        if (SameText(std::string_view(text).substr(0, keyword.size()), keyword))
            text = Trim(text.substr(keyword.size()));
    }
    return text;
}

std::string TProtoClient::Value(const std::string& key) const
{
    // The last answer is parsed afresh at each call, so the result changes with the next command.
    // A missing key gives an empty text.
    TZelParser parser;
    parser.SetTextStr(LastAnswer());
    return parser.ReadString(key, "");
}

bool TProtoClient::CheckVersion(const std::string& reply, std::string& version, std::string& difference)
{
    TZelParser parser;
    parser.SetTextStr(reply);
    const int32_t major = parser.ReadInteger("Major", -1);
    const int32_t minor = parser.ReadInteger("Minor", -1);
    TVersionInfo own;
    // The default of -1 marks a missing number. On failure both output texts are left untouched.
    if (major < 0 || minor < 0 || !ReadFileVersionInfo(GetProgramFileName(), own))
        return false;
    version = "V " + std::to_string(major) + "." + std::to_string(minor);
    // A major difference hides a minor one. True means only that both versions were read; whether
    // they agree is told by an empty difference.
    difference = major != own.Major ? "Major" : minor != own.Minor ? "Minor" : "";
    return true;
}
