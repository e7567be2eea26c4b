#pragma once

// What the report dialogs use to try a delivery from the workstation: a mail
// message sent through an SMTP server (port 25, no authentication, as the
// automatic-report service sends), and the listing of a folder of an FTP
// server (plain login, passive mode). One data module per try.

#include "commonlib/StringList.h"

#include <cstdint>
#include <string>

struct TMailMessage {
    std::string Subject = "Automatic Firewall Report";
    std::string Body = "The report is joined to this mail.";
    std::string ContentType = "text/html; charset=us-ascii";
    std::string From;
    std::string ReplyTo;
    TStringList Recipients;
};

struct TSmtpClientSettings {
    static constexpr uint16_t kDefaultPort = 25;
    std::string Host;
    uint16_t Port = kDefaultPort;
    std::string Username;   // the account; the server is not logged in to
};

struct TFtpClientSettings {
    static constexpr uint16_t kDefaultPort = 21;
    std::string Host;
    uint16_t Port = kDefaultPort;
    std::string Username;
    std::string Password;
};

class TdmMailFtp {
public:
    // Time allowed for the connection and for each answer of a server.
    static constexpr int kTimeoutMs = 15000;

    TMailMessage MyMail;
    TSmtpClientSettings MySmtp;
    TFtpClientSettings MyFTPClient;

    // Connects, sends MyMail, disconnects; false with LastError set
    // ("<error class> <message>").
    bool SendMail();
    // Connects, logs in, changes to the folder when one is given and lists it
    // with details; false with LastError set. The password never appears in
    // LastError.
    bool ListFtpFolder(const std::string& folder, std::string& listing);

    const std::string& LastError() const { return lastError_; }

private:
    std::string lastError_;
};

// "&Send a test mail": a mail whose subject and body are the test text, from
// the account to the recipient; the outcome is shown. True when it went.
bool TestSendMail(const std::string& smtpServer, const std::string& account, const std::string& recipient,
                  uint16_t port = TSmtpClientSettings::kDefaultPort);
// "&Try it !": the listing of the folder is shown, or the error. Nothing
// happens without a server; true when the folder was listed.
bool TestFtpFolder(const std::string& server, const std::string& user, const std::string& password,
                   const std::string& folder, uint16_t port = TFtpClientSettings::kDefaultPort);
