#pragma once

// The link to the log collector: the service link (SRP login, enciphered
// command and answer lines, pushed files) with the collector's 22 reply
// kinds, file transfers inside the transfer folder and the version check.

#include "logdesk/data/ServiceLinkClient.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TLogdeskConfiguration;

struct TCollectorReply {
    const char* code;
    const char* keyword;
};
// The reply kinds 0 to 21 in order.
extern const std::array<TCollectorReply, 22> CollectorReplies;
namespace CollReply {
constexpr int Ok = 0, FileLoaded = 1, FwRefresh = 2, Version = 3, GiveCollConf = 4, PassMastOk = 5, PassBddOk = 6,
              SndBddPass = 7, ChngMastPOk = 8, BddSizeIs = 9, FileRcvd = 10, FileSend = 11, FilePartSend = 12,
              Nok = 13, CommandUnknown = 14, FirewallsAddressesUnreadable = 15, UnableToLoadFile = 16,
              DownloadError = 17, BadBddPass = 18, BadMasterPass = 19, ChngMastPNok = 20, BadBddPassRoot = 21;
}

class TProtoClient : public TServiceLinkClient {
public:
    // The link account of the SRP login (settings of the log analyser key).
    static constexpr const char* kAccountLoginSetting = "LogCollectorLogin";
    static constexpr const char* kAccountPasswordSetting = "LogCollectorLinkPassword";
    static constexpr const char* kAccountDefault = "pelmor";
    // Bytes of a file per transfer line.
    static constexpr size_t kFilePartSize = 3072;

    TProtoClient(std::string host, uint16_t port, TAccount account, TPath transferFolder);
    // On the settings' collector address and port, the settings' link
    // account and the transfer folder "rcvdcliproto" (made when missing).
    static std::unique_ptr<TProtoClient> ForSettings(const TLogdeskConfiguration& settings);

    // "LOADFILE" + the base64 name: the collector sends the file back into
    // the transfer folder. False for a name that is not a plain file name.
    bool LoadFile(const std::string& name);
    // Transfers a file of the transfer folder: "SENDFILE" + base64 name and
    // first part, then "SENDPARTFILE" with each further part. False when the
    // name is not a plain file name, the file cannot be read or a line is
    // not sent.
    bool SendFile(const std::string& name);

    // A reply as it may be shown or traced: the database passwords of
    // "SNDBDDPASS" stay out.
    static std::string Shown(int kind, const std::string& reply);
    // The text of a reply after its keyword, trimmed.
    static std::string ReplyText(int kind, const std::string& reply);
    // A value "key=value" of the last answer; empty when absent.
    std::string Value(const std::string& key) const;
    // From a "VERSION" reply: version = "V " + Major + "." + Minor; difference
    // = "Major" or "Minor" when it differs from the program's, else empty.
    // False when either version cannot be read.
    static bool CheckVersion(const std::string& reply, std::string& version, std::string& difference);
};
