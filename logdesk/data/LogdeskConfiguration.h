#pragma once

#include "commonlib/ZelConfig.h"
#include "logdesk/data/LogdeskCommandLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The Boolean settings of the log analyser.
enum class TLogdeskFlag {
    OpenOnStart,          // "OPENONSTART", true
    ConnectOnOpen,        // "CONNECTONOPEN", true
    TraceActived,         // "TraceActived", false
    EmptyTraceOnStart,    // "EmptyTraceOnStart", false
    KeepDownloadedFiles,  // "KeepDownloadedFiles", false
    KeepLogXMLLocal,      // "KeepLogXMLLocal", true
    ByPage,               // "BYPAGE", true
    ShowTotals,           // "ShowTotals", false
    ExportAutoSaveConfig, // "ExportAutoSaveConfig", false
    GraphCpuUp100,        // "GRAPHCPUUP100", false
};

// The integer settings (the collector's port has its own accessors).
enum class TLogdeskNumber {
    LimitLinesFw,                 // "LIMITLINESFW", 10000: the appliance log page size
    LimitLinesDb,                 // "LIMITLINESDB", 100000
    OptionModified,               // "OPTIONMODIFIED", 0
    LogCollectorThreadPriority,   // "LOGCOLLECTORThreadPriority", 0: the collector's priority index
    ExportLastTXTSeparatorOption, // "ExportLastTXTSeparatorOption", 0
    LastExportFormat,             // "LastExportFormat", 0
};

// The text settings.
enum class TLogdeskText {
    UrlOnlineHelp,                     // "URLONLINEHELP": the maker's knowledge base
    UrlSubmitCategUrl,                 // "URLSUBMITCATEGURL": the maker's URL-category page; empty writes the default
    AddressBookFilePath,               // "ADDRESSBOOKFILEPATH", empty: the book's default location
    LastFirewallIP,                    // "LastFirewallIP"
    LastUserLogin,                     // "LastUserLogin"
    LogCollectorIP,                    // "LogCollectorIP", "127.0.0.1"
    SrvAutoReport,                     // "SRVAUTOREPORT", "127.0.0.1"
    LastDatabaseName,                  // "LastDatabaseName"
    ExportLastTXTOtherSeparatorOption, // "ExportLastTXTOtherSeparatorOption", ";"
    LastTXTSaveDirectory,              // "LastTXTSaveDirectory", the program's folder
    LastHTMLSaveDirectory,             // "LastHTMLSaveDirectory", the program's folder
    LasXMLSaveDirectory,               // "LasXMLSaveDirectory", the program's folder
    LastXLSSaveDirectory,              // "LastXLSSaveDirectory", the program's folder
    MonGraphSensor,                    // "MONGRAPHSENSOR"
    MonGraphIntf,                      // "MONGRAPHINTF"
    MonGraphSensorIf,                  // "MONGRAPHSENSORIF"
    MonGraphQos,                       // "MONGRAPHQOS"
    MonGraphSensorQos,                 // "MONGRAPHSENSORQOS"
};

// The kinds of the address book's entries that have a default local entry.
enum class TLocalEntryKind { Collector = 1, Database = 2, Autoreport = 3 };

// The log analyser's settings under HKEY_CURRENT_USER "\Software\Tavrik\Logdesk"
// (read and written at once, nothing cached), the suite settings, the command
// line it was started with and the address-book pass phrase, which is held in
// memory only.
class TLogdeskConfiguration : public TZELRegistry {
public:
    static constexpr int DefaultCollectorPort = 1380;

    explicit TLogdeskConfiguration(TLogdeskCommandLine commandLine = {});

    static std::string_view NameOf(TLogdeskFlag flag);
    static std::string_view NameOf(TLogdeskNumber number);
    static std::string_view NameOf(TLogdeskText text);

    bool Read(TLogdeskFlag flag) const;
    void Write(TLogdeskFlag flag, bool value);
    int32_t Read(TLogdeskNumber number) const;
    void Write(TLogdeskNumber number, int32_t value);
    // A text setting; std::logic_error for one that holds a file or folder name.
    std::string Read(TLogdeskText text) const;
    // The value a text setting has when it is not stored.
    static std::string DefaultValue(TLogdeskText text);
    void Write(TLogdeskText text, std::string_view value);
    // A setting that holds a file or folder name; std::logic_error for a text one.
    using TZELRegistry::ReadPath;
    using TZELRegistry::WritePath;
    TPath ReadPath(TLogdeskText text) const;
    void WritePath(TLogdeskText text, const TPath& value);

    // "FitToScreen" + grid name, true by default.
    bool GetFitToScreen(std::string_view grid) const;
    void SetFitToScreen(std::string_view grid, bool value);
    // "LOGCOLLECTORPort": 0 is stored as DefaultCollectorPort.
    int32_t GetLogCollectorPort() const;
    void SetLogCollectorPort(int32_t port);
    // "LOGCOLLECTORPassword", stored enciphered under the address-book pass
    // phrase, or the stored collector key while no pass phrase is held.
    std::string GetLogCollectorPassword() const;
    void SetLogCollectorPassword(std::string_view password);
    // "LastBDDFirewallSelection": the appliance names chosen last in the database.
    std::vector<std::string> GetLastBDDFirewallSelection() const;
    void SetLastBDDFirewallSelection(const std::vector<std::string>& names);
    // "DIRSYSLOG" of "\Software\Tavrik": the system's value, else the user's.
    TPath GetDirSyslog() const;
    // Written to the system's settings, then to the user's; false when the
    // system's could not be written (the user's value is written all the same).
    bool SetDirSyslog(const TPath& folder);
    // The password of a default local entry of the address book (a setting,
    // never traced or shown).
    std::string GetDefaultEntryPassword(TLocalEntryKind kind) const;

    // The address-book pass phrase: the one of the command line until another is set.
    const std::string& GetPassPhrase() const { return passPhrase_; }
    void SetPassPhrase(std::string value) { passPhrase_ = std::move(value); }
    // The address-book file last chosen in the address-book window.
    const TPath& GetAddressBookFileName() const { return addressBookFileName_; }
    void SetAddressBookFileName(TPath value) { addressBookFileName_ = std::move(value); }

    const TLogdeskCommandLine& CommandLine() const { return commandLine_; }
    TTavrikConfiguration& Suite() { return *suite_; }

private:
    TKeyBlock CollectorPasswordKey() const;
    // A flag as 1/0 or true/false; any other value is warned about and gives the default.
    bool ReadFlag(std::string_view name, bool defaultValue) const;

    TLogdeskCommandLine commandLine_;
    std::unique_ptr<TTavrikConfiguration> suite_;
    std::string passPhrase_;
    TPath addressBookFileName_;
};
