#pragma once

// The client half of the log analyser's service links (the automatic-report
// service and the log collector): a TCP line connection that logs in with
// SRP when it opens, sends enciphered command lines, cuts the service's
// answers into messages, hands each to the answer event with the index of its
// code in the link's table, and stores the files the service pushes.

#include "commonlib/FileSystemName.h"
#include "logdesk/data/ZelSRPClient.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QTcpSocket;

// A link's answer codes (three digits each) in the order of their indices,
// and the indices of the two codes that carry pushed files.
struct TServiceLinkCodes {
    std::vector<std::string> codes;
    int fileSend;       // a new file
    int filePartSend;   // a part appended to a file
};

class TServiceLinkClient : public QObject {
    Q_OBJECT
public:
    // A pushed file that was stored reaches the event too, with its base name
    // as the text.
    using TAnswerEvent = std::function<void(int codeIndex, const std::string& text)>;

    struct TAccount {
        std::string user;
        std::string password;
    };

    static constexpr int kConnectTimeoutMs = 250;
    static constexpr int kDefaultReadTimeoutMs = 4000;

    // receivedFolder: where pushed files are stored (with a trailing "/").
    TServiceLinkClient(std::string host, uint16_t port, TAccount account, TPath receivedFolder,
                       TServiceLinkCodes codes);
    ~TServiceLinkClient() override;

    void SetOnAnswer(TAnswerEvent handler) { onAnswer_ = std::move(handler); }
    // Progress of the login and refused pushed files; never a key or password.
    void SetOnLog(TZelSRPClient::TLogEvent handler);
    // How long one value of the login may take to come.
    void SetReadTimeout(int ms) { readTimeoutMs_ = ms; }

    // Opens the connection (and logs in) when it is not open, then writes the
    // enciphered line; false when the line could not be sent.
    bool SendCommand(const std::string& text);
    // The index of a three-character code in the link's table, -1 when none.
    int CodeIndex(std::string_view code) const;

    const std::string& Host() const { return host_; }
    uint16_t Port() const { return port_; }
    bool Busy() const { return busy_; }
    bool ServiceQuit() const { return serviceQuit_; }
    bool Authenticated() const { return srp_.Authenticated(); }
    const std::string& LastAnswer() const { return lastAnswer_; }
    // Why the last connection, login or pushed file failed (a message text).
    const std::string& LastError() const { return lastError_; }
    const TZelSRPClient& SRP() const { return srp_; }
    const TPath& ReceivedFolder() const { return receivedFolder_; }

private:
    bool OpenConnection();
    void CloseConnection();
    bool WriteLine(const std::string& line);
    bool ReadServerValue(char* buffer, size_t size);
    void OnReadyRead();
    void DataAvailable(const std::string& chunk);
    bool IsCompleteMessage(const std::string& text) const;
    void HandleMessage(const std::string& message);
    bool StoreReceivedFile(bool create, const std::string& message, std::string& name);
    void Refuse(const std::string& why);

    std::string host_;
    uint16_t port_;
    TAccount account_;
    TPath receivedFolder_;
    TServiceLinkCodes codes_;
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

// A file name that stays inside its folder: no separator, drive or parent step.
bool IsServiceLinkBaseName(const std::string& name);
