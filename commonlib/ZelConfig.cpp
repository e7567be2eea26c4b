#include "commonlib/ZelConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

// Default hosts of the update server and of the maker's web site; a build may
// set others.
#ifndef TAVRIK_UPDATE_SERVER_HOST
#define TAVRIK_UPDATE_SERVER_HOST "update.tavrik.example"
#endif
#ifndef TAVRIK_WEB_HOST
#define TAVRIK_WEB_HOST "www.tavrik.example"
#endif

const std::array<std::string_view, 6> UpdateScheduleNames = {"Never", "Application start", "Daily",
                                                             "Weekly", "Monthly", "Manually"};
const std::array<std::string_view, 2> UrlSchemePrefixes = {"http://", "https://"};
const std::array<std::string_view, 7> RegistryRootNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

// ---- TRegistry

namespace {

// The user's settings hold enciphered passwords: their file is kept the
// user's alone. Every settings object of the process shares one cached file
// and any of them may write it, also after the file was removed or replaced,
// so the mode is set again before each write (a save keeps the mode of the
// file it replaces) and after opening (opening writes changes still pending).
// A file that cannot be created fails at the write itself; false: the file
// stays open to others (it belongs to someone else).
bool MakeOwnerOnly(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::MakeOwnerOnly(QStringToPath(path)) || !QFile::exists(path);
}

} // namespace

TPath TRegistry::FileName() const
{
    return QStringToPath(settings_->fileName());
}

TRegistry::TRegistry(std::string_view keyPath, TRegistryRoot root)
{
    QSettings::Scope scope;
    if (root == HKEY_CURRENT_USER)
        scope = QSettings::UserScope;
    else if (root == HKEY_LOCAL_MACHINE)
        scope = QSettings::SystemScope;
    else
        throw ERegistryException("Registry root " + std::string(RegistryRootNames.at(static_cast<size_t>(root))) +
                                 " is not available");
    QStringList levels = AnsiToQString(keyPath).split('\\', Qt::SkipEmptyParts);
    if (levels.size() < 2 || levels[0].compare("Software", Qt::CaseInsensitive) != 0)
        throw ERegistryException("Registry key \"" + std::string(keyPath) + "\" is not under \\Software\\");
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, scope, levels[1], levels[1]);
    ownerOnly_ = scope == QSettings::UserScope;
    if (ownerOnly_)
        MakeOwnerOnly(settings_->fileName()); // a file left open to others refuses the next write
    settings_->setFallbacksEnabled(false); // a key reads its own values only, as in the registry
    if (levels.size() > 2)
        settings_->beginGroup(levels.mid(2).join('/'));
}

TRegistry::~TRegistry() = default;

bool TRegistry::ValueExists(std::string_view name) const
{
    return settings_->contains(AnsiToQString(name));
}

int32_t TRegistry::ReadInteger(std::string_view name) const
{
    QVariant value = settings_->value(AnsiToQString(name));
    int32_t result;
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    if (value.typeId() != QMetaType::QString || !TryStrToInt(QStringToAnsi(value.toString()), result))
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    return result;
}

bool TRegistry::ReadBool(std::string_view name) const
{
    return ReadInteger(name) != 0;
}

std::string TRegistry::ReadString(std::string_view name) const
{
    QVariant value = settings_->value(AnsiToQString(name));
    if (value.typeId() == QMetaType::QStringList)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    return QStringToAnsi(value.toString());
}

TPath TRegistry::ReadPath(std::string_view name) const
{
    QVariant value = settings_->value(AnsiToQString(name));
    if (value.typeId() == QMetaType::QStringList)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    return QStringToPath(value.toString());
}

void TRegistry::Flush(std::string_view name)
{
    if (ownerOnly_ && !MakeOwnerOnly(settings_->fileName()))
        throw ERegistryException("Failed to write the value '" + std::string(name) + "': " +
                                 PathToAnsi(FileName()) + " cannot be made the user's alone");
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw ERegistryException("Failed to write the value '" + std::string(name) + "' to " +
                                 PathToAnsi(FileName()));
}

void TRegistry::WriteInteger(std::string_view name, int32_t value)
{
    settings_->setValue(AnsiToQString(name), value);
    Flush(name);
}

void TRegistry::WriteBool(std::string_view name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::WriteString(std::string_view name, std::string_view value)
{
    settings_->setValue(AnsiToQString(name), AnsiToQString(value));
    Flush(name);
}

void TRegistry::WritePath(std::string_view name, const TPath& path)
{
    settings_->setValue(AnsiToQString(name), PathToQString(path));
    Flush(name);
}

bool TRegistry::EraseKey()
{
    if (settings_->allKeys().isEmpty())
        return false;
    settings_->remove(QString());
    Flush("");
    return true;
}

// ---- TZELRegistry

TZELRegistry::TZELRegistry(std::string_view keyPath, TRegistryRoot root)
    : registry_(std::make_unique<TRegistry>(keyPath, root))
{
}

TZELRegistry::~TZELRegistry() = default;

bool TZELRegistry::ReadBoolFrom(const TRegistry& registry, std::string_view name, bool defaultValue)
{
    return registry.ValueExists(name) ? registry.ReadBool(name) : defaultValue;
}

int32_t TZELRegistry::ReadIntegerFrom(const TRegistry& registry, std::string_view name, int32_t defaultValue)
{
    return registry.ValueExists(name) ? registry.ReadInteger(name) : defaultValue;
}

std::string TZELRegistry::ReadStringFrom(const TRegistry& registry, std::string_view name,
                                         std::string_view defaultValue)
{
    std::string value = registry.ValueExists(name) ? registry.ReadString(name) : std::string();
    return value.empty() ? std::string(defaultValue) : value;
}

void TZELRegistry::WriteBoolTo(TRegistry& registry, std::string_view name, bool value)
{
    registry.WriteBool(name, value);
}

void TZELRegistry::WriteIntegerTo(TRegistry& registry, std::string_view name, int32_t value)
{
    registry.WriteInteger(name, value);
}

void TZELRegistry::WriteStringTo(TRegistry& registry, std::string_view name, std::string_view value)
{
    registry.WriteString(name, value);
}

bool TZELRegistry::ReadBool(std::string_view name, bool defaultValue) const
{
    return ReadBoolFrom(*registry_, name, defaultValue);
}

int32_t TZELRegistry::ReadInteger(std::string_view name, int32_t defaultValue) const
{
    return ReadIntegerFrom(*registry_, name, defaultValue);
}

std::string TZELRegistry::ReadString(std::string_view name, std::string_view defaultValue) const
{
    return ReadStringFrom(*registry_, name, defaultValue);
}

TPath TZELRegistry::ReadPath(std::string_view name, const TPath& defaultPath) const
{
    const TPath value = registry_->ValueExists(name) ? registry_->ReadPath(name) : TPath();
    return value.empty() ? defaultPath : value;
}

void TZELRegistry::WriteBool(std::string_view name, bool value)
{
    WriteBoolTo(*registry_, name, value);
}

void TZELRegistry::WriteInteger(std::string_view name, int32_t value)
{
    WriteIntegerTo(*registry_, name, value);
}

void TZELRegistry::WriteString(std::string_view name, std::string_view value)
{
    WriteStringTo(*registry_, name, value);
}

void TZELRegistry::WritePath(std::string_view name, const TPath& path)
{
    registry_->WritePath(name, path);
}

// ---- TTavrikConfiguration

TTavrikConfiguration::TTavrikConfiguration() : TZELRegistry("\\Software\\Tavrik", HKEY_CURRENT_USER) {}

std::string TTavrikConfiguration::GetLanguageISO() const { return ReadString("LanguageISO", ""); }
void TTavrikConfiguration::SetLanguageISO(std::string_view value) { WriteString("LanguageISO", value); }
std::string TTavrikConfiguration::GetLastAddress() const { return ReadString("LastAddress", ""); }
void TTavrikConfiguration::SetLastAddress(std::string_view value) { WriteString("LastAddress", value); }
std::string TTavrikConfiguration::GetLastLogin() const { return ReadString("LastLogin", ""); }

void TTavrikConfiguration::SetLastLogin(std::string_view value)
{
    WriteString("LastLogin", value.substr(!value.empty() && value[0] == '!' ? 1 : 0));
}

bool TTavrikConfiguration::GetQuitConfirmation() const { return ReadBool("QuitConfirmation", true); }
void TTavrikConfiguration::SetQuitConfirmation(bool value) { WriteBool("QuitConfirmation", value); }
std::string TTavrikConfiguration::GetTradeMark() const { return ReadString("TradeMark", "Tavrik"); }
void TTavrikConfiguration::SetTradeMark(std::string_view value) { WriteString("TradeMark", value); }
TColor TTavrikConfiguration::GetColorEven() const { return ReadInteger("ColorEven", 0xFFFFFF); }
TColor TTavrikConfiguration::GetColorOdd() const { return ReadInteger("ColorOdd", 0xF0F0F0); }
TColor TTavrikConfiguration::GetColorTextEven() const { return ReadInteger("ColorTextEven", 0); }
TColor TTavrikConfiguration::GetColorTextOdd() const { return ReadInteger("ColorTextOdd", 0); }
std::string TTavrikConfiguration::GetGridsFontName() const { return ReadString("GridsFontName", "MS Sans Serif"); }
void TTavrikConfiguration::SetGridsFontName(std::string_view value) { WriteString("GridsFontName", value); }
int32_t TTavrikConfiguration::GetGridsFontSize() const { return ReadInteger("GridsFontSize", 8); }
void TTavrikConfiguration::SetGridsFontSize(int32_t value) { WriteInteger("GridsFontSize", value); }
TPath TTavrikConfiguration::GetPacketyzerPath() const { return ReadPath("PacketyzerPath", {}); }
void TTavrikConfiguration::SetPacketyzerPath(const TPath& value) { WritePath("PacketyzerPath", value); }
bool TTavrikConfiguration::GetAdvancedRulesMode() const { return ReadBool("AdvancedRulesMode", false); }
void TTavrikConfiguration::SetAdvancedRulesMode(bool value) { WriteBool("AdvancedRulesMode", value); }

TPath TTavrikConfiguration::GetKeelgateManagerExePath() const
{
    return ReadPath("KeelgateManagerExePath", {});
}

TPath TTavrikConfiguration::GetZudovuzeZeridavExePath() const
{
    return ReadPath("ZudovuzeZeridavExePath", {});
}

bool TTavrikConfiguration::GetDisconnectConfirmation() const { return ReadBool("DisconnectConfirmation", true); }
void TTavrikConfiguration::SetDisconnectConfirmation(bool value) { WriteBool("DisconnectConfirmation", value); }

void TTavrikConfiguration::SetCockpitExePath(const TPath& path, bool inLibrary)
{
    if (!inLibrary)
        WritePath("CockpitExePath", path);
}

bool TTavrikConfiguration::GetDynamicLoading() const { return ReadInteger("DynamicLoading", 1) != 0; }
void TTavrikConfiguration::SetDynamicLoading(bool value) { WriteInteger("DynamicLoading", value ? 1 : 0); }
bool TTavrikConfiguration::GetShowGlobalConfiguration() const { return ReadBool("ShowGlobalConfiguration", false); }

TColor TTavrikConfiguration::DefaultSlotColor(int32_t number)
{
    static constexpr TColor Defaults[] = {0x000000, 0x7471FF, 0x95AAFF, 0x97CBFF, 0xCCFFFF, 0xFF7777, 0xFFC6C6,
        0xFFEBC6, 0xD5FEA7, 0xAAFFC4, 0x93FC1F};
    return number >= 0 && number <= 10 ? Defaults[number] : 0;
}

TColor TTavrikConfiguration::GetSlotColor(int32_t number) const
{
    return ReadInteger("Slot" + std::to_string(number), DefaultSlotColor(number));
}

void TTavrikConfiguration::SetSlotColor(int32_t number, TColor color)
{
    WriteInteger("Slot" + std::to_string(number), color);
}
bool TTavrikConfiguration::GetShowGlobals() const { return ReadBool("ShowGlobals", true); }
void TTavrikConfiguration::SetShowGlobals(bool value) { WriteBool("ShowGlobals", value); }
int32_t TTavrikConfiguration::GetUserListFilterIndex() const { return ReadInteger("UserListFilterIndex", 0); }
void TTavrikConfiguration::SetUserListFilterIndex(int32_t value) { WriteInteger("UserListFilterIndex", value); }

std::string TTavrikConfiguration::GetUserUIDFormat() const { return ReadString("UserUIDFormat", "%f1%l"); }
void TTavrikConfiguration::SetUserUIDFormat(std::string_view value) { WriteString("UserUIDFormat", value); }
bool TTavrikConfiguration::GetAutoSignCARequest() const { return ReadBool("AutoSignCARequest", false); }
void TTavrikConfiguration::SetAutoSignCARequest(bool value) { WriteBool("AutoSignCARequest", value); }

bool TTavrikConfiguration::GetUsersConfirmIfExternalLdap() const
{
    return ReadBool("UsersConfirmIfExternalLdap", true);
}

void TTavrikConfiguration::SetUsersConfirmIfExternalLdap(bool value)
{
    WriteBool("UsersConfirmIfExternalLdap", value);
}

bool TTavrikConfiguration::GetUsersConfirmIfInternalLdap() const
{
    return ReadBool("UsersConfirmIfInternalLdap", false);
}

void TTavrikConfiguration::SetUsersConfirmIfInternalLdap(bool value)
{
    WriteBool("UsersConfirmIfInternalLdap", value);
}

bool TTavrikConfiguration::GetUsersHideBaseDn() const { return ReadBool("UsersHideBaseDn", true); }
void TTavrikConfiguration::SetUsersHideBaseDn(bool value) { WriteBool("UsersHideBaseDn", value); }

bool TTavrikConfiguration::GetWebSiteOfflineMode()
{
    if (!Registry().ValueExists("WebSiteOfflineMode"))
        WriteBool("WebSiteOfflineMode", false);
    return ReadBool("WebSiteOfflineMode", false);
}

void TTavrikConfiguration::SetWebSiteOfflineMode(bool value) { WriteBool("WebSiteOfflineMode", value); }

std::string TTavrikConfiguration::DefaultWebServerAddress() { return TAVRIK_UPDATE_SERVER_HOST "/"; }

std::string TTavrikConfiguration::DefaultOnlineHelp() { return "http://" TAVRIK_WEB_HOST "/securitykb/"; }

std::string TTavrikConfiguration::GetWebServerAddress() const
{
    return EnsureTrailingSlash(ReadString("WebServerAddress", DefaultWebServerAddress()));
}

void TTavrikConfiguration::SetWebServerAddress(std::string_view value)
{
    WriteString("WebServerAddress", EnsureTrailingSlash(value));
}

std::string TTavrikConfiguration::ReadEnciphered(std::string_view name, TCipherUse use) const
{
    std::string hex = ReadString(name, "");
    if (hex.empty())
        return {};
    bool isHex = hex.size() % 2 == 0 &&
                 hex.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
    std::string text = isHex ? DecryptHexString(StoredCipherIV(use), StoredCipherKey(use), hex, 4) : std::string();
    bool isText = isHex && text.size() == hex.size() / 2 &&
                  std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (!isText)
        throw ERegistryException("The stored value '" + std::string(name) + "' cannot be deciphered");
    return text;
}

void TTavrikConfiguration::WriteEnciphered(std::string_view name, std::string_view value, TCipherUse use)
{
    std::string hex = EncryptStringToHex(StoredCipherIV(use), StoredCipherKey(use), value);
    if (hex.size() != value.size() * 2)
        throw ECryptoError("The value '" + std::string(name) + "' cannot be enciphered: the cipher self-test failed");
    WriteString(name, hex);
}

std::string TTavrikConfiguration::GetWebServerAccount() const
{
    return ReadEnciphered("WebServerAccount", TCipherUse::WebServerAccount);
}

void TTavrikConfiguration::SetWebServerAccount(std::string_view value)
{
    WriteEnciphered("WebServerAccount", value, TCipherUse::WebServerAccount);
}

std::string TTavrikConfiguration::GetWebServerPassword() const
{
    return ReadEnciphered("WebServerPassword", TCipherUse::WebServerAccount);
}

void TTavrikConfiguration::SetWebServerPassword(std::string_view value)
{
    WriteEnciphered("WebServerPassword", value, TCipherUse::WebServerAccount);
}

int32_t TTavrikConfiguration::GetWebServerProto() const { return ReadInteger("WebServerProto", 1); }
void TTavrikConfiguration::SetWebServerProto(int32_t value) { WriteInteger("WebServerProto", value); }

std::string TTavrikConfiguration::GetWebServerProtoPrefix() const
{
    int32_t proto = GetWebServerProto();
    return proto == 0 || proto == 1 ? std::string(UrlSchemePrefixes[static_cast<size_t>(proto)]) : std::string();
}

int32_t TTavrikConfiguration::GetWebServerTimeOut() const { return ReadInteger("WebServerTimeOut", 30); }
void TTavrikConfiguration::SetWebServerTimeOut(int32_t value) { WriteInteger("WebServerTimeOut", value); }

std::string TTavrikConfiguration::GetOnlineHelp() const
{
    return EnsureTrailingSlash(ReadString("OnlineHelp", DefaultOnlineHelp()));
}

void TTavrikConfiguration::SetOnlineHelp(std::string_view value)
{
    WriteString("OnlineHelp", EnsureTrailingSlash(value));
}

std::string TTavrikConfiguration::GetWebProxyHost() const { return ReadString("WebProxyHost", ""); }
void TTavrikConfiguration::SetWebProxyHost(std::string_view value) { WriteString("WebProxyHost", value); }

std::string TTavrikConfiguration::GetWebProxyPassword() const
{
    return ReadEnciphered("WebProxyPassword", TCipherUse::WebProxyPassword);
}

void TTavrikConfiguration::SetWebProxyPassword(std::string_view value)
{
    WriteEnciphered("WebProxyPassword", value, TCipherUse::WebProxyPassword);
}

int32_t TTavrikConfiguration::GetWebProxyPort() const { return ReadInteger("WebProxyPort", 3128); }
void TTavrikConfiguration::SetWebProxyPort(int32_t value) { WriteInteger("WebProxyPort", value); }
std::string TTavrikConfiguration::GetWebProxyUsername() const { return ReadString("WebProxyUsername", ""); }
void TTavrikConfiguration::SetWebProxyUsername(std::string_view value) { WriteString("WebProxyUsername", value); }
bool TTavrikConfiguration::GetWebProxyBasicAuth() const { return ReadBool("WebProxyBasicAuth", true); }
void TTavrikConfiguration::SetWebProxyBasicAuth(bool value) { WriteBool("WebProxyBasicAuth", value); }
bool TTavrikConfiguration::GetReconnectAfterUpdate() const { return ReadBool("ReconnectAfterUpdate", true); }
void TTavrikConfiguration::SetReconnectAfterUpdate(bool value) { WriteBool("ReconnectAfterUpdate", value); }

template <class Fix>
int32_t TTavrikConfiguration::ReadFixed(std::string_view name, int32_t defaultValue, Fix fix)
{
    int32_t value = fix(ReadInteger(name, defaultValue));
    if (!Registry().ValueExists(name))
        WriteInteger(name, value);
    return value;
}

static int32_t FixTimeout(int32_t value, int32_t defaultValue)
{
    return value <= 0 ? defaultValue : value < 10 ? 10 : value;
}

int32_t TTavrikConfiguration::GetTimeoutForConnection()
{
    return ReadFixed("TimeoutForConnection", 180, [](int32_t v) { return FixTimeout(v, 180); });
}

void TTavrikConfiguration::SetTimeoutForConnection(int32_t value) { WriteInteger("TimeoutForConnection", value); }

int32_t TTavrikConfiguration::GetTimeoutForRead()
{
    return ReadFixed("TimeoutForRead", 900, [](int32_t v) { return FixTimeout(v, 900); });
}

void TTavrikConfiguration::SetTimeoutForRead(int32_t value) { WriteInteger("TimeoutForRead", value); }

int32_t TTavrikConfiguration::GetSimultaneousUpdate()
{
    return ReadFixed("SimultaneousUpdate", 32, [](int32_t v) { return std::clamp(v, 1, 100); });
}

void TTavrikConfiguration::SetSimultaneousUpdate(int32_t value) { WriteInteger("SimultaneousUpdate", value); }

void TTavrikConfiguration::SetAppPathTrace(std::string_view programName, const TPath& folder, bool inLibrary)
{
    if (!inLibrary)
        WritePath("AppPathTrace" + std::string(programName), folder);
}

TPath TTavrikConfiguration::ProgramFolder()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path();
    return QStringToPath(QDir::cleanPath(dir) + "/");
}

TPath TTavrikConfiguration::GetManagerExePath() const { return ProgramFolder() / "manager"; }
TPath TTavrikConfiguration::GetMonitorExePath() const { return ProgramFolder() / "monitor"; }
TPath TTavrikConfiguration::GetLogdeskExePath() const { return ProgramFolder() / "logdesk"; }
TColor TTavrikConfiguration::GetColorSelection() const { return 0xA6916F; }
TColor TTavrikConfiguration::GetColorTextSelection() const { return 0xFFFFFF; }

std::string TTavrikConfiguration::GetWebSiteUrl() const
{
    std::string language = GetLanguageISO();
    QFile file(PathToQString(ProgramFolder() / AnsiToPath(GetTradeMark() + (language.empty() ? "-ENG" : "-" + language) + ".url")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TSections sections;
    sections.SetTextStr(file.readAll().toStdString());
    return sections.ReadString("InternetShortcut", "URL", "");
}

void TTavrikConfiguration::ApplyGridStyles(TGridStyle* oddStyle, TGridStyle* evenStyle, TGridStyle* selectionStyle,
                                           TGridStyle* fourthStyle) const
{
    if (!oddStyle || !evenStyle || !selectionStyle || !fourthStyle)
        throw std::logic_error("ApplyGridStyles: all four styles are required");
    *oddStyle = {GetColorOdd(), GetColorTextOdd()};
    *evenStyle = {GetColorEven(), GetColorTextEven()};
    *selectionStyle = {GetColorSelection(), GetColorTextSelection()};
    *fourthStyle = {AdjustColor(0xFFFFFF, -10, -10, 0), 0xFFFFFF};
}

std::string GetTradeMarkSetting()
{
    return TTavrikConfiguration().GetTradeMark();
}

bool GetDisconnectConfirmationSetting()
{
    return TTavrikConfiguration().GetDisconnectConfirmation();
}

bool GetQuitConfirmationSetting()
{
    return TTavrikConfiguration().GetQuitConfirmation();
}
