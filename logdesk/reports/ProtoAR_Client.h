#pragma once

// The protocol client of the automatic-report link: the service link with
// the automatic-report answer codes, and the hash of a document's lines.

#include "logdesk/data/ServiceLinkClient.h"

#include "commonlib/StringList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The answer codes in the order of their indices.
struct TAutoReportCode {
    const char* code;
    const char* name;
};
extern const std::array<TAutoReportCode, 23> AutoReportCodes;
namespace ARCode {
constexpr int Ok = 0, FileLoaded = 1, FwRefresh = 2, GiveVersion = 3, GiveConf = 4, GiveRep = 5,
              GiveActivity = 6, SubGiveRep = 7, EndGiveRep = 8, SubGiveFilters = 9, EndGiveFilters = 10,
              CrcReportSend = 11, CrcFiltersSend = 12, FileReceived = 13, FileSend = 14, FilePartSend = 15,
              Nok = 16, CommandUnknown = 17, UnableToLoadFile = 18, DownloadError = 19, ReportHashError = 20,
              CrcFilterError = 21, DatabaseAccessError = 22;
}
// The index of a three-character code, -1 when it is none.
int AutoReportCodeIndex(std::string_view code);

class TCustomAR_Proto {
public:
    virtual ~TCustomAR_Proto() = default;
    // SHA-1 of the lines, each followed by CR LF, as 40 upper-case
    // hexadecimal digits; kept as the current hash.
    std::string ComputeHash(const TStringList& lines);
    const std::string& Hash() const { return hash_; }

private:
    std::string hash_;
};

class TProtoAR_Client : public TServiceLinkClient, public TCustomAR_Proto {
public:
    TProtoAR_Client(std::string host, uint16_t port, TAccount account, TPath receivedFolder);
};
