/*
 * Keeps the answer codes of the automatic-report link in one table, finds a code's index in it,
 * and hashes documents. The client's constructor hands the same codes to the service link, so an
 * index means the same row in both.
 */
#include "logdesk/reports/ProtoAR_Client.h"

#include "commonlib/SHA1.h"

// The ARCode constants are positions in this table, so a row moved or inserted shifts their
// meaning: "160" stands at index 14, the value of ARCode::FileSend.
const std::array<TAutoReportCode, 23> AutoReportCodes = {{
    {"100", "OK"},
    {"101", "FILE LOADED"},
    {"102", "FW_REFRESH"},
    {"103", "GIVEVERSION"},
    {"111", "GIVECONF"},
    {"112", "GIVEREP"},
    {"113", "GIVEACTIVITY"},
    {"115", "SUBGIVEREP"},
    {"116", "ENDGIVEREP"},
    {"118", "SUBGIVEFILTERS"},
    {"119", "ENDGIVEFILTERS"},
    {"120", "CRCREPORTSEND"},
    {"121", "CRCFILTERSEND"},
    {"150", "FILERCVD"},
    {"160", "FILESEND"},
    {"161", "FILEPARTSEND"},
    {"200", "NOK"},
    {"201", "COMMAND UNKNOWN"},
    {"202", "UNABLE TO LOAD FILE"},
    {"203", "DOWNLOAD_ERROR"},
    {"204", "CRCREPORTERROR"},
    {"205", "CRCFILTERERROR"},
    {"210", "BDDACCESSERROR"},
}};

int AutoReportCodeIndex(std::string_view code)
{
    for (size_t i = 0; i < AutoReportCodes.size(); ++i)
        if (code == AutoReportCodes[i].code)
            return static_cast<int>(i);
    return -1;
}

std::string TCustomAR_Proto::ComputeHash(const TStringList& lines)
{
    TSHA1Context context;
    SHA1Init(context);
    const std::string text = lines.Text();
    SHA1Update(context, text.data(), text.size());
    TSHA1Digest digest;
    SHA1Final(context, digest);
    static const char digits[] = "0123456789ABCDEF";
    hash_.clear();
    for (uint8_t byte : digest) {
        // The high half comes first: byte 0xA7 becomes "A7".
        hash_ += digits[byte >> 4];
        hash_ += digits[byte & 0x0F];
    }
    return hash_;
}

namespace {

TServiceLinkCodes AutoReportLinkCodes()
{
    // The list starts empty and is filled in table order, which keeps FileSend and FilePartSend
    // valid as indices into it.
    TServiceLinkCodes codes{{}, ARCode::FileSend, ARCode::FilePartSend};
    for (const TAutoReportCode& code : AutoReportCodes)
        codes.codes.emplace_back(code.code);
    return codes;
}

} // namespace

TProtoAR_Client::TProtoAR_Client(std::string host, uint16_t port, TAccount account, TPath receivedFolder)
    : TServiceLinkClient(std::move(host), port, std::move(account), std::move(receivedFolder), AutoReportLinkCodes())
{
}
