#pragma once

// The protocol client of the automatic-report link: a TCP line connection
// that logs in with SRP when it opens, sends enciphered command lines and
// cuts the service's answers into messages, each handed to the answer event
// with the index of its code, and stores the files the service pushes.

#include "logdesk/reports/ZelSRPClient.h"

#include "commonlib/StringList.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTcpSocket;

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

class TProtoAR_Client : public QObject, public TCustomAR_Proto {
    Q_OBJECT
public:
    using TAnswerEvent = std::function<void(int codeIndex, const std::string& text)>;

    struct TAccount {
        std::string user;
        std::string password;
    };

    static constexpr int kConnectTimeoutMs = 250;
    static constexpr int kDefaultReadTimeoutMs = 4000;

    // receivedFolder: where pushed files are stored (with a trailing "/").
    TProtoAR_Client(std::string host, uint16_t port, TAccount account, std::string receivedFolder);
    ~TProtoAR_Client() override;

    void SetOnAnswer(TAnswerEvent handler) { onAnswer_ = std::move(handler); }
    // Progress of the login and refused pushed files; never a key or password.
    void SetOnLog(TZelSRPClient::TLogEvent handler);
    // How long one value of the login may take to come.
    void SetReadTimeout(int ms) { readTimeoutMs_ = ms; }

    // Opens the connection (and logs in) when it is not open, then writes the
    // enciphered line; false when the line could not be sent.
    bool SendCommand(const std::string& text);

    const std::string& Host() const { return host_; }
    uint16_t Port() const { return port_; }
    bool Busy() const { return busy_; }
    bool ServiceQuit() const { return serviceQuit_; }
    bool Authenticated() const { return srp_.Authenticated(); }
    const std::string& LastAnswer() const { return lastAnswer_; }
    // Why the last connection, login or pushed file failed (a message text).
    const std::string& LastError() const { return lastError_; }
    const TZelSRPClient& SRP() const { return srp_; }

private:
    bool OpenConnection();
    void CloseConnection();
    bool WriteLine(const std::string& line);
    bool ReadServerValue(char* buffer, size_t size);
    void OnReadyRead();
    void DataAvailable(const std::string& chunk);
    void HandleMessage(const std::string& message);
    bool StoreReceivedFile(bool create, const std::string& message);
    void Refuse(const std::string& why);

    std::string host_;
    uint16_t port_;
    TAccount account_;
    std::string receivedFolder_;
    int readTimeoutMs_ = kDefaultReadTimeoutMs;
    QTcpSocket* socket_ = nullptr;   // owned through Qt (this is its parent)
    TZelSRPClient srp_;
    TZelSRPClient::TLogEvent onLog_;
    TAnswerEvent onAnswer_;
    bool loggingIn_ = false;
    bool busy_ = false;
    bool serviceQuit_ = false;
    std::string received_;   // bytes after the last line end
    std::string pending_;    // lines of a message whose closing code has not come
    std::string lastAnswer_;
    std::string lastError_;
};
