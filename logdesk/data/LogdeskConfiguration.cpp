#include "logdesk/data/LogdeskConfiguration.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelCrypto.h"

#include <QString>

#include <array>
#include <stdexcept>

namespace {

constexpr const char* kLogdeskKey = "\\Software\\Tavrik\\Logdesk";
constexpr const char* kSuiteKey = "\\Software\\Tavrik";
constexpr const char* kDirSyslog = "DIRSYSLOG";
constexpr const char* kDefaultOnlineHelp = "https://kb.tavrik.example/";
constexpr const char* kDefaultSubmitCategoryUrl = "https://urlcategory.tavrik.example/submit";

template <typename Key, typename Value>
struct TSetting {
    Key key;
    std::string_view name;
    Value defaultValue;
};

const TSetting<TLogdeskFlag, bool> kFlags[] = {
    {TLogdeskFlag::OpenOnStart, "OPENONSTART", true},
    {TLogdeskFlag::ConnectOnOpen, "CONNECTONOPEN", true},
    {TLogdeskFlag::TraceActived, "TraceActived", false},
    {TLogdeskFlag::EmptyTraceOnStart, "EmptyTraceOnStart", false},
    {TLogdeskFlag::KeepDownloadedFiles, "KeepDownloadedFiles", false},
    {TLogdeskFlag::KeepLogXMLLocal, "KeepLogXMLLocal", true},
    {TLogdeskFlag::ByPage, "BYPAGE", true},
    {TLogdeskFlag::ShowTotals, "ShowTotals", false},
    {TLogdeskFlag::ExportAutoSaveConfig, "ExportAutoSaveConfig", false},
    {TLogdeskFlag::GraphCpuUp100, "GRAPHCPUUP100", false},
};

const TSetting<TLogdeskNumber, int32_t> kNumbers[] = {
    {TLogdeskNumber::LimitLinesFw, "LIMITLINESFW", 10000},
    {TLogdeskNumber::LimitLinesDb, "LIMITLINESDB", 100000},
    {TLogdeskNumber::OptionModified, "OPTIONMODIFIED", 0},
    {TLogdeskNumber::LogCollectorThreadPriority, "LOGCOLLECTORThreadPriority", 0},
    {TLogdeskNumber::ExportLastTXTSeparatorOption, "ExportLastTXTSeparatorOption", 0},
    {TLogdeskNumber::LastExportFormat, "LastExportFormat", 0},
};

struct TTextSetting {
    TLogdeskText key;
    std::string_view name;
    std::string_view defaultValue;
    bool programFolder = false; // the default is the program's folder
    bool path = false;          // a file or folder name
};

const TTextSetting kTexts[] = {
    {TLogdeskText::UrlOnlineHelp, "URLONLINEHELP", kDefaultOnlineHelp},
    {TLogdeskText::UrlSubmitCategUrl, "URLSUBMITCATEGURL", kDefaultSubmitCategoryUrl},
    {TLogdeskText::AddressBookFilePath, "ADDRESSBOOKFILEPATH", "", false, true},
    {TLogdeskText::LastFirewallIP, "LastFirewallIP", ""},
    {TLogdeskText::LastUserLogin, "LastUserLogin", ""},
    {TLogdeskText::LogCollectorIP, "LogCollectorIP", "127.0.0.1"},
    {TLogdeskText::SrvAutoReport, "SRVAUTOREPORT", "127.0.0.1"},
    {TLogdeskText::LastDatabaseName, "LastDatabaseName", ""},
    {TLogdeskText::ExportLastTXTOtherSeparatorOption, "ExportLastTXTOtherSeparatorOption", ";"},
    {TLogdeskText::LastTXTSaveDirectory, "LastTXTSaveDirectory", "", true, true},
    {TLogdeskText::LastHTMLSaveDirectory, "LastHTMLSaveDirectory", "", true, true},
    {TLogdeskText::LasXMLSaveDirectory, "LasXMLSaveDirectory", "", true, true},
    {TLogdeskText::LastXLSSaveDirectory, "LastXLSSaveDirectory", "", true, true},
    {TLogdeskText::MonGraphSensor, "MONGRAPHSENSOR", ""},
    {TLogdeskText::MonGraphIntf, "MONGRAPHINTF", ""},
    {TLogdeskText::MonGraphSensorIf, "MONGRAPHSENSORIF", ""},
    {TLogdeskText::MonGraphQos, "MONGRAPHQOS", ""},
    {TLogdeskText::MonGraphSensorQos, "MONGRAPHSENSORQOS", ""},
};

template <typename Table, typename Key>
const auto& Find(const Table& table, Key key)
{
    for (const auto& setting : table)
        if (setting.key == key)
            return setting;
    throw std::logic_error("Unknown log analyser setting");
}

// The setting of that key, of the kind asked for (a file or folder name, or a text).
const TTextSetting& FindText(TLogdeskText key, bool path)
{
    const TTextSetting& setting = Find(kTexts, key);
    if (setting.path != path)
        throw std::logic_error("The log analyser setting " + std::string(setting.name)
                               + (path ? " holds a text, not a file name" : " holds a file name, not a text"));
    return setting;
}

} // namespace

TLogdeskConfiguration::TLogdeskConfiguration(TLogdeskCommandLine commandLine)
    : TZELRegistry(kLogdeskKey, HKEY_CURRENT_USER),
      commandLine_(std::move(commandLine)),
      suite_(std::make_unique<TTavrikConfiguration>()),
      passPhrase_(commandLine_.PassPhrase)
{
}

std::string_view TLogdeskConfiguration::NameOf(TLogdeskFlag flag)
{
    return Find(kFlags, flag).name;
}

std::string_view TLogdeskConfiguration::NameOf(TLogdeskNumber number)
{
    return Find(kNumbers, number).name;
}

std::string_view TLogdeskConfiguration::NameOf(TLogdeskText text)
{
    return Find(kTexts, text).name;
}

bool TLogdeskConfiguration::ReadFlag(std::string_view name, bool defaultValue) const
{
    if (!Registry().ValueExists(name))
        return defaultValue;
    // Written as 1 or 0; a hand-edited file may say true or false.
    const QString value = QString::fromStdString(Registry().ReadString(name)).trimmed();
    if (value == "1" || value.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (value == "0" || value.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    qWarning("%s", qUtf8Printable(QStringLiteral("The setting %1=%2 of %3 is neither 1, 0, true nor false: %4 is used.")
                                      .arg(AnsiToQString(name), value, PathToQString(Registry().FileName()),
                                           defaultValue ? "true" : "false")));
    return defaultValue;
}

bool TLogdeskConfiguration::Read(TLogdeskFlag flag) const
{
    const auto& setting = Find(kFlags, flag);
    return ReadFlag(setting.name, setting.defaultValue);
}

void TLogdeskConfiguration::Write(TLogdeskFlag flag, bool value)
{
    WriteBool(Find(kFlags, flag).name, value);
}

int32_t TLogdeskConfiguration::Read(TLogdeskNumber number) const
{
    const auto& setting = Find(kNumbers, number);
    return ReadInteger(setting.name, setting.defaultValue);
}

void TLogdeskConfiguration::Write(TLogdeskNumber number, int32_t value)
{
    WriteInteger(Find(kNumbers, number).name, value);
}

std::string TLogdeskConfiguration::Read(TLogdeskText text) const
{
    const TTextSetting& setting = FindText(text, false);
    return ReadString(setting.name, setting.defaultValue);
}

std::string TLogdeskConfiguration::DefaultValue(TLogdeskText text)
{
    return std::string(FindText(text, false).defaultValue);
}

TPath TLogdeskConfiguration::ReadPath(TLogdeskText text) const
{
    const TTextSetting& setting = FindText(text, true);
    return ReadPath(setting.name, setting.programFolder ? TTavrikConfiguration::ProgramFolder() : TPath(setting.defaultValue));
}

void TLogdeskConfiguration::WritePath(TLogdeskText text, const TPath& value)
{
    WritePath(FindText(text, true).name, value);
}

void TLogdeskConfiguration::Write(TLogdeskText text, std::string_view value)
{
    const TTextSetting& setting = FindText(text, false);
    if (text == TLogdeskText::UrlSubmitCategUrl && value.empty())
        value = setting.defaultValue;
    WriteString(setting.name, value);
}

bool TLogdeskConfiguration::GetFitToScreen(std::string_view grid) const
{
    return ReadFlag("FitToScreen" + std::string(grid), true);
}

void TLogdeskConfiguration::SetFitToScreen(std::string_view grid, bool value)
{
    WriteBool("FitToScreen" + std::string(grid), value);
}

int32_t TLogdeskConfiguration::GetLogCollectorPort() const
{
    const int32_t port = ReadInteger("LOGCOLLECTORPort", DefaultCollectorPort);
    return port == 0 ? DefaultCollectorPort : port;
}

void TLogdeskConfiguration::SetLogCollectorPort(int32_t port)
{
    WriteInteger("LOGCOLLECTORPort", port == 0 ? DefaultCollectorPort : port);
}

TKeyBlock TLogdeskConfiguration::CollectorPasswordKey() const
{
    return passPhrase_.empty() ? StoredCipherKey(TCipherUse::LogCollectorPassword) : StringToKeyBlock(passPhrase_);
}

std::string TLogdeskConfiguration::GetLogCollectorPassword() const
{
    const std::string stored = ReadString("LOGCOLLECTORPassword", "");
    if (stored.empty())
        return stored;
    return DecryptHexString(StoredCipherIV(TCipherUse::LogCollectorPassword), CollectorPasswordKey(), stored, 4);
}

void TLogdeskConfiguration::SetLogCollectorPassword(std::string_view password)
{
    const std::string stored = password.empty()
        ? std::string()
        : EncryptStringToHex(StoredCipherIV(TCipherUse::LogCollectorPassword), CollectorPasswordKey(), password);
    if (!password.empty() && stored.empty())
        throw ECryptoError("The collector password cannot be enciphered");
    WriteString("LOGCOLLECTORPassword", stored);
}

std::vector<std::string> TLogdeskConfiguration::GetLastBDDFirewallSelection() const
{
    return SplitTextLines(ReadString("LastBDDFirewallSelection", ""));
}

void TLogdeskConfiguration::SetLastBDDFirewallSelection(const std::vector<std::string>& names)
{
    TStringList list;
    for (const std::string& name : names)
        list.Add(name);
    WriteString("LastBDDFirewallSelection", list.Text());
}

TPath TLogdeskConfiguration::GetDirSyslog() const
{
    const auto read = [](TRegistryRoot root) {
        const TRegistry registry(kSuiteKey, root);
        return registry.ValueExists(kDirSyslog) ? registry.ReadPath(kDirSyslog) : TPath();
    };
    const TPath system = read(HKEY_LOCAL_MACHINE);
    return system.empty() ? read(HKEY_CURRENT_USER) : system;
}

bool TLogdeskConfiguration::SetDirSyslog(const TPath& folder)
{
    bool systemWritten = true;
    try {
        TRegistry system(kSuiteKey, HKEY_LOCAL_MACHINE);
        system.WritePath(kDirSyslog, folder);
    } catch (const ERegistryException&) {
        systemWritten = false;
    }
    TRegistry user(kSuiteKey, HKEY_CURRENT_USER);
    user.WritePath(kDirSyslog, folder);
    return systemWritten;
}

std::string TLogdeskConfiguration::GetDefaultEntryPassword(TLocalEntryKind kind) const
{
    switch (kind) {
    case TLocalEntryKind::Collector:
        return ReadString("DefaultCollectorPassword", "korlin");
    case TLocalEntryKind::Database:
        return ReadString("DefaultDatabasePassword", "tamsquid");
    case TLocalEntryKind::Autoreport:
        return ReadString("DefaultAutoreportPassword", "korlin");
    }
    throw std::logic_error("No default entry of this kind");
}
