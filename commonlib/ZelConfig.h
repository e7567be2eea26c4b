#pragma once

#include "commonlib/ZelColors.h"
#include "commonlib/ZelCrypto.h"
#include "platform/ProgramImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class QSettings;

// Raised when a settings value cannot be read as the type asked for, or a
// write does not reach the settings store.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The predefined registry roots, in the order of RegistryRootNames.
enum TRegistryRoot {
    HKEY_CLASSES_ROOT,
    HKEY_CURRENT_USER,
    HKEY_LOCAL_MACHINE,
    HKEY_USERS,
    HKEY_PERFORMANCE_DATA,
    HKEY_CURRENT_CONFIG,
    HKEY_DYN_DATA,
};

extern const std::array<std::string_view, 6> UpdateScheduleNames;
extern const std::array<std::string_view, 2> UrlSchemePrefixes;
extern const std::array<std::string_view, 7> RegistryRootNames;

// True when the code that evaluates it belongs to a module library rather
// than to the program itself (each binary has its own copy of this function).
[[gnu::visibility("hidden")]] inline bool IsLibrary()
{
    static const bool inLibrary = !platform::isInMainProgram(reinterpret_cast<const void*>(&IsLibrary));
    return inLibrary;
}

// One open settings key. Keys are registry paths "\Software\<Organisation>\..."
// under HKEY_CURRENT_USER (the user's settings) or HKEY_LOCAL_MACHINE (the
// system's); they live in "<Organisation>/<Organisation>.conf" of the settings
// folder, each further path level a group.
class TRegistry {
public:
    TRegistry(std::string_view keyPath, TRegistryRoot root);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    bool ValueExists(std::string_view name) const;
    // Raise ERegistryException when the stored value is of another type.
    int32_t ReadInteger(std::string_view name) const;
    bool ReadBool(std::string_view name) const;
    std::string ReadString(std::string_view name) const;
    // A file or folder name (the file system's name, as every path of the suite).
    TPath ReadPath(std::string_view name) const;
    // Write at once; raise ERegistryException when the store cannot be written.
    void WriteInteger(std::string_view name, int32_t value);
    void WriteBool(std::string_view name, bool value);
    void WriteString(std::string_view name, std::string_view value);
    void WritePath(std::string_view name, const TPath& path);
    // Removes every value and sub-key of the key; false when it held none.
    bool EraseKey();
    // The file that holds the key.
    TPath FileName() const;

private:
    void Flush(std::string_view name);
    std::unique_ptr<QSettings> settings_;
    bool ownerOnly_ = false; // the user's own settings: their file is kept the user's alone
};

// A settings key with typed reads that fall back to defaults.
class TZELRegistry {
public:
    TZELRegistry(std::string_view keyPath, TRegistryRoot root);
    virtual ~TZELRegistry();

    static bool ReadBoolFrom(const TRegistry& registry, std::string_view name, bool defaultValue);
    static int32_t ReadIntegerFrom(const TRegistry& registry, std::string_view name, int32_t defaultValue);
    // An empty stored text gives the default too.
    static std::string ReadStringFrom(const TRegistry& registry, std::string_view name, std::string_view defaultValue);
    static void WriteBoolTo(TRegistry& registry, std::string_view name, bool value);
    static void WriteIntegerTo(TRegistry& registry, std::string_view name, int32_t value);
    static void WriteStringTo(TRegistry& registry, std::string_view name, std::string_view value);

    bool ReadBool(std::string_view name, bool defaultValue) const;
    int32_t ReadInteger(std::string_view name, int32_t defaultValue) const;
    std::string ReadString(std::string_view name, std::string_view defaultValue) const;
    TPath ReadPath(std::string_view name, const TPath& defaultPath) const;
    void WriteBool(std::string_view name, bool value);
    void WriteInteger(std::string_view name, int32_t value);
    void WriteString(std::string_view name, std::string_view value);
    void WritePath(std::string_view name, const TPath& path);

protected:
    TRegistry& Registry() { return *registry_; }
    const TRegistry& Registry() const { return *registry_; }

private:
    std::unique_ptr<TRegistry> registry_;
};

// A background and a text colour of grid rows, as the views apply them.
struct TGridStyle {
    TColor color = 0;
    TColor textColor = 0;
};

// The console family's settings under HKEY_CURRENT_USER "\Software\Tavrik".
// Create, read or write, free: nothing is cached.
class TTavrikConfiguration : public TZELRegistry {
public:
    TTavrikConfiguration();

    std::string GetLanguageISO() const;
    void SetLanguageISO(std::string_view value);
    std::string GetLastAddress() const;
    void SetLastAddress(std::string_view value);
    std::string GetLastLogin() const;
    void SetLastLogin(std::string_view value); // one leading "!" is dropped
    bool GetQuitConfirmation() const;
    void SetQuitConfirmation(bool value);
    std::string GetTradeMark() const;
    void SetTradeMark(std::string_view value);
    TColor GetColorEven() const;
    TColor GetColorOdd() const;
    TColor GetColorTextEven() const;
    TColor GetColorTextOdd() const;
    std::string GetGridsFontName() const;
    void SetGridsFontName(std::string_view value);
    int32_t GetGridsFontSize() const;
    void SetGridsFontSize(int32_t value);
    // The packet analyser program the log views open a captured packet with.
    TPath GetPacketyzerPath() const;
    void SetPacketyzerPath(const TPath& value);
    // The rule grids open with every column (expanded mode).
    bool GetAdvancedRulesMode() const;
    void SetAdvancedRulesMode(bool value);
    TPath GetKeelgateManagerExePath() const;
    TPath GetZudovuzeZeridavExePath() const;
    bool GetDisconnectConfirmation() const;
    void SetDisconnectConfirmation(bool value);
    // Writes nothing when called from a module library.
    void SetCockpitExePath(const TPath& path, bool inLibrary = IsLibrary());
    bool GetDynamicLoading() const;
    void SetDynamicLoading(bool value);
    bool GetShowGlobalConfiguration() const;
    // The colour of slot number 0 to 10 ("Slot0".."Slot10"); absent values
    // give the default of that number, a number out of range black.
    TColor GetSlotColor(int32_t number) const;
    void SetSlotColor(int32_t number, TColor color);
    static TColor DefaultSlotColor(int32_t number);
    // Whether the objects database shows the global objects beside the local ones.
    bool GetShowGlobals() const;
    void SetShowGlobals(bool value);
    // The filter the user list shows first.
    int32_t GetUserListFilterIndex() const;
    void SetUserListFilterIndex(int32_t value);
    // The format of the login proposed for a user request ("%f1%l").
    std::string GetUserUIDFormat() const;
    void SetUserUIDFormat(std::string_view value);
    // Whether approving a user request also signs its certificate request (no).
    bool GetAutoSignCARequest() const;
    void SetAutoSignCARequest(bool value);
    // The colour of the outlook-style bars.
    static TColor GetListBarColor() { return 9533515; }
    bool GetUsersConfirmIfExternalLdap() const;
    void SetUsersConfirmIfExternalLdap(bool value);
    bool GetUsersConfirmIfInternalLdap() const;
    void SetUsersConfirmIfInternalLdap(bool value);
    bool GetUsersHideBaseDn() const;
    void SetUsersHideBaseDn(bool value);
    bool GetWebSiteOfflineMode(); // writes the default when the value does not exist
    void SetWebSiteOfflineMode(bool value);
    // The built-in addresses of the update server and of the knowledge base.
    static std::string DefaultWebServerAddress();
    static std::string DefaultOnlineHelp();
    std::string GetWebServerAddress() const; // trimmed, ending with "/"
    void SetWebServerAddress(std::string_view value);
    // The enciphered values raise ERegistryException when the stored text
    // cannot be deciphered into text.
    std::string GetWebServerAccount() const;
    void SetWebServerAccount(std::string_view value);
    std::string GetWebServerPassword() const;
    void SetWebServerPassword(std::string_view value);
    int32_t GetWebServerProto() const; // 0 HTTP, 1 HTTPS
    void SetWebServerProto(int32_t value);
    std::string GetWebServerProtoPrefix() const; // empty for other values
    int32_t GetWebServerTimeOut() const;
    void SetWebServerTimeOut(int32_t value);
    std::string GetOnlineHelp() const; // trimmed, ending with "/"
    void SetOnlineHelp(std::string_view value);
    std::string GetWebProxyHost() const;
    void SetWebProxyHost(std::string_view value);
    std::string GetWebProxyPassword() const;
    void SetWebProxyPassword(std::string_view value);
    int32_t GetWebProxyPort() const;
    void SetWebProxyPort(int32_t value);
    std::string GetWebProxyUsername() const;
    void SetWebProxyUsername(std::string_view value);
    bool GetWebProxyBasicAuth() const;
    void SetWebProxyBasicAuth(bool value);
    bool GetReconnectAfterUpdate() const;
    void SetReconnectAfterUpdate(bool value);
    // 0 or less gives the default, 1 to 9 give 10; written when the value does not exist.
    int32_t GetTimeoutForConnection();
    void SetTimeoutForConnection(int32_t value);
    int32_t GetTimeoutForRead();
    void SetTimeoutForRead(int32_t value);
    // Clamped to 1..100; written when the value does not exist.
    int32_t GetSimultaneousUpdate();
    void SetSimultaneousUpdate(int32_t value);
    // Value "AppPathTrace" + programName; writes nothing when called from a module library.
    void SetAppPathTrace(std::string_view programName, const TPath& folder, bool inLibrary = IsLibrary());

    TPath GetManagerExePath() const;
    TPath GetMonitorExePath() const;
    TPath GetLogdeskExePath() const;
    TColor GetColorSelection() const;
    TColor GetColorTextSelection() const;
    // Value "URL" of section "InternetShortcut" in the program folder's
    // "<TradeMark>-<LanguageISO>.url" ("-ENG" without a language); empty when
    // there is no such file.
    std::string GetWebSiteUrl() const;
    // All four styles are required (std::logic_error otherwise).
    void ApplyGridStyles(TGridStyle* oddStyle, TGridStyle* evenStyle, TGridStyle* selectionStyle,
                         TGridStyle* fourthStyle) const;

    // The folder of the running program, with its trailing "/".
    static TPath ProgramFolder();

private:
    // The stored value (or the default) passed through fix; written when the value does not exist.
    template <class Fix>
    int32_t ReadFixed(std::string_view name, int32_t defaultValue, Fix fix);
    std::string ReadEnciphered(std::string_view name, TCipherUse use) const;
    void WriteEnciphered(std::string_view name, std::string_view value, TCipherUse use);
};

std::string GetTradeMarkSetting();
bool GetDisconnectConfirmationSetting();
bool GetQuitConfirmationSetting();
