#pragma once

// The automatic-report service's own configuration, section "Configuration"
// and "Firewalls" of the link's configuration document: where its log
// database is, how reports are delivered by default, the master index, and
// the appliances its database holds.

#include "logdesk/data/RemoteIniFile.h"

#include "commonlib/StringList.h"

#include <cstdint>
#include <string>

class TConfigurationServerReport {
public:
    // "PassDatabase" when the document has none: the default database
    // password, enciphered.
    static constexpr const char* kDefaultPassDatabase = "7D19E04B3C62A5F1";

    enum TDelivery : uint8_t { StoreInFiles = 0, SendByMail = 1, SendByFtp = 2 };

    explicit TConfigurationServerReport(TRemoteIniFile& document);

    void Load();
    void Save();

    // The database password in clear; a stored value that does not decipher
    // gives what the cipher makes of it.
    std::string DatabasePassword() const;
    // Enciphered at once: the clear text is not kept.
    void SetDatabasePassword(const std::string& password);

    std::string databaseAddress = "127.0.0.1";
    std::string smtpServer;
    std::string smtpAccount;
    std::string mailTo;
    std::string storeFolder;
    uint8_t delivery = StoreInFiles;
    std::string ftpServer;
    std::string ftpUser;
    std::string ftpPassword;
    std::string ftpFolder;
    bool masterIndex = true;
    bool sendAsArchive = false;
    TStringList firewalls;

private:
    TRemoteIniFile& document_;
    std::string passDatabase_ = kDefaultPassDatabase;   // as stored, enciphered
};
