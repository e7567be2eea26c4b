/*
 * Copies the automatic-report service's settings between a configuration document and this
 * object's fields. Load fills each field from the document, with a default for a missing key, and
 * Save writes each one back, so a Save without an earlier Load puts the defaults over what the
 * document holds. The document is held by reference and must outlive the object; sending it to the
 * service is a separate step, TConnAutoReport::UploadDatas. The database password stays enciphered
 * on the way and becomes clear text only in DatabasePassword.
 */
#include "logdesk/reports/ConfigurationServerReport.h"

#include "commonlib/ZelCrypto.h"

namespace {

constexpr const char* kConfiguration = "Configuration";
constexpr const char* kFirewalls = "Firewalls";

} // namespace

TConfigurationServerReport::TConfigurationServerReport(TRemoteIniFile& document)
    : document_(document)
{
}

void TConfigurationServerReport::Load()
{
    const TRemoteIniFile& d = document_;
    databaseAddress = d.ReadString(kConfiguration, "IpDatabase", "127.0.0.1");
    passDatabase_ = d.ReadString(kConfiguration, "PassDatabase", kDefaultPassDatabase);
    smtpServer = d.ReadString(kConfiguration, "SmtpServer", "");
    smtpAccount = d.ReadString(kConfiguration, "SmtpAccompte", "");
    mailTo = d.ReadString(kConfiguration, "AddressToSend", "");
    storeFolder = d.ReadString(kConfiguration, "StoreDirectory", "");
    const int32_t how = d.ReadInteger(kConfiguration, "HowToSend", StoreInFiles);
    // The range is checked on the 32-bit value before narrowing: 257 cast straight to uint8_t
    // would become 1, SendByMail, whereas here it falls back to StoreInFiles, as -1 and 3 do.
    delivery = how >= StoreInFiles && how <= SendByFtp ? static_cast<uint8_t>(how) : static_cast<uint8_t>(StoreInFiles);
    ftpServer = d.ReadString(kConfiguration, "AdressFTP", "");
    ftpUser = d.ReadString(kConfiguration, "UserFTP", "");
    ftpPassword = d.ReadString(kConfiguration, "PassFTP", "");
    ftpFolder = d.ReadString(kConfiguration, "RemoteDir", "");
    masterIndex = d.ReadBool(kConfiguration, "ShowMasterIndex", true);
    sendAsArchive = d.ReadBool(kConfiguration, "SendAsArchive", false);
    // TConnAutoReport::LoadServiceConf reads the same key, so its name and comma-text form must
    // stay alike in both places.
    firewalls.SetCommaText(d.ReadString(kFirewalls, "FWList", ""));
}

void TConfigurationServerReport::Save()
{
    document_.WriteString(kConfiguration, "IpDatabase", databaseAddress);
    document_.WriteString(kConfiguration, "PassDatabase", passDatabase_);
    document_.WriteString(kConfiguration, "SmtpServer", smtpServer);
    document_.WriteString(kConfiguration, "SmtpAccompte", smtpAccount);
    document_.WriteString(kConfiguration, "AddressToSend", mailTo);
    document_.WriteString(kConfiguration, "StoreDirectory", storeFolder);
    document_.WriteString(kConfiguration, "AdressFTP", ftpServer);
    document_.WriteString(kConfiguration, "UserFTP", ftpUser);
    document_.WriteString(kConfiguration, "PassFTP", ftpPassword);
    document_.WriteString(kConfiguration, "RemoteDir", ftpFolder);
    document_.WriteBool(kConfiguration, "ShowMasterIndex", masterIndex);
    document_.WriteBool(kConfiguration, "SendAsArchive", sendAsArchive);
    document_.WriteInteger(kConfiguration, "HowToSend", delivery);
    document_.WriteString(kFirewalls, "FWList", firewalls.CommaText());
}

std::string TConfigurationServerReport::DatabasePassword() const
{
    return DecryptHexString(StoredCipherIV(TCipherUse::ServiceDatabasePassword),
                            StoredCipherKey(TCipherUse::ServiceDatabasePassword), passDatabase_, 4);
}

void TConfigurationServerReport::SetDatabasePassword(const std::string& password)
{
    // The IV and key must be the pair DatabasePassword uses; changing one side alone makes stored
    // passwords unreadable.
    passDatabase_ = EncryptStringToHex(StoredCipherIV(TCipherUse::ServiceDatabasePassword),
                                       StoredCipherKey(TCipherUse::ServiceDatabasePassword), password);
}
