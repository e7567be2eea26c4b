/*
 * Checks the program's stored settings through their getters and setters, with a plain QSettings
 * object as a second view of the same file. Stored() reads what a setter left there and Store()
 * plants values for a getter, both syncing so that neither side works on stale data. The tests
 * cover the defaults of an empty store, limits on numbers, enciphered texts, values of a wrong
 * form, the rights on the file and the registry-style paths that become groups in it. Each test
 * starts from an emptied store, once the fixture has made sure that the settings are temporary.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"
#include "TestSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>

namespace {

class ZelConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come first, since the next line empties the whole store and must not reach a
        // user's real settings.
        REQUIRE_TEMPORARY_SETTINGS();
        Settings().clear();
    }
    // The object is created at the first call, which is after the check in SetUp. The sync at each
    // call fetches what other objects wrote and flushes what is still pending here.
    static QSettings& Settings()
    {
        static QSettings settings("Tavrik", "Tavrik");
        settings.sync();
        return settings;
    }
    // A missing value comes back as an invalid QVariant. Tests that must tell "missing" from 0 or
    // an empty text ask isValid(), because toInt() gives 0 for both.
    static QVariant Stored(const char* name)
    {
        Settings().sync();
        return Settings().value(name);
    }
    // The second sync puts the value into the file at once, before the tested class looks for it.
    static void Store(const char* name, const QVariant& value)
    {
        Settings().setValue(name, value);
        Settings().sync();
    }
};

TEST_F(ZelConfig, SettingsLiveInTheUsersTavrikFolder)
{
    // Something has to be written first, or there would be no file to find.
    TTavrikConfiguration().SetLastAddress("10.0.0.1");
    QString file = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Tavrik/Tavrik.conf");
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // Opening the file by its path, and not by organisation and application name, proves both its
    // place and its format.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("LastAddress").toString(), "10.0.0.1");
    // The first refusal is about the root, the second about a path that does not begin with
    // \Software.
    EXPECT_THROW(TZELRegistry("\\Software\\Tavrik", HKEY_CLASSES_ROOT), ERegistryException);
    EXPECT_THROW(TZELRegistry("\\Tavrik", HKEY_CURRENT_USER), ERegistryException);
}

TEST_F(ZelConfig, TheSettingsFileIsTheUsersAlone)
{
    // Every settings object of the process shares one cached file; whatever
    // happened to the file before, a write leaves it the user's alone.
    enum class Before { Removed, RemovedWithAnotherObjectsChangePending, RemovedAfterOpening, OpenToOthers };
    // One starting state of the file, with the address that must be in it after the password has
    // been written.
    struct Case {
        Before before;
        const char* lastAddress; // kept when the file was not removed
    };
    const Case cases[] = {{Before::Removed, ""},
                          {Before::RemovedWithAnotherObjectsChangePending, "10.0.0.2"},
                          {Before::RemovedAfterOpening, ""},
                          {Before::OpenToOthers, "10.0.0.1"}};
    QString file = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Tavrik/Tavrik.conf");
    for (const auto& [before, lastAddress] : cases) {
        SCOPED_TRACE(static_cast<int>(before));
        TTavrikConfiguration().SetLastAddress("10.0.0.1");
        // Filled early only in the case where the object must have been opened before the file
        // went. In the other cases it is created at the moment of the write.
        std::optional<TTavrikConfiguration> opened;
        if (before == Before::RemovedAfterOpening)
            opened.emplace();
        // Settings() syncs before it hands out the object, not after the change, so the new
        // address is still only in memory when the file is removed below.
        if (before == Before::RemovedWithAnotherObjectsChangePending)
            Settings().setValue("LastAddress", "10.0.0.2"); // written by whichever object syncs next
        if (before == Before::OpenToOthers) {
            ASSERT_TRUE(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadGroup |
                                                        QFileDevice::ReadOther));
        } else {
            ASSERT_TRUE(QFile::remove(file));
        }

        (opened ? *opened : opened.emplace()).SetWebProxyPassword("proxy secret");

        ASSERT_TRUE(QFile::exists(file));
        // Qt reports the rights of the owner and those of the current user separately, so plain
        // read and write for the owner shows as four flags. Any group or other flag would break
        // the equality.
        EXPECT_EQ(QFile::permissions(file),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QSettings stored(file, QSettings::IniFormat);
        // The password is stored enciphered, so the test asks only that something is there.
        EXPECT_FALSE(stored.value("WebProxyPassword").toString().isEmpty());
        EXPECT_EQ(stored.value("LastAddress").toString(), lastAddress);
    }
}

TEST_F(ZelConfig, DefaultsOfAnEmptyBranch)
{
    // Nothing is stored yet, so each getter has to answer from its built-in default.
    TTavrikConfiguration c;
    EXPECT_EQ(c.GetLanguageISO(), "");
    EXPECT_TRUE(c.GetQuitConfirmation());
    EXPECT_EQ(c.GetTradeMark(), "Tavrik");
    EXPECT_EQ(c.GetColorEven(), 0xFFFFFF);
    EXPECT_EQ(c.GetColorOdd(), 0xF0F0F0);
    EXPECT_EQ(c.GetColorTextEven(), 0);
    EXPECT_EQ(c.GetColorTextOdd(), 0);
    EXPECT_EQ(c.GetGridsFontName(), "MS Sans Serif");
    EXPECT_EQ(c.GetGridsFontSize(), 8);
    EXPECT_EQ(c.GetPacketyzerPath(), "");
    EXPECT_EQ(c.GetKeelgateManagerExePath(), "");
    EXPECT_EQ(c.GetZudovuzeZeridavExePath(), "");
    EXPECT_TRUE(c.GetDisconnectConfirmation());
    EXPECT_TRUE(c.GetDynamicLoading());
    EXPECT_FALSE(c.GetShowGlobalConfiguration());
    EXPECT_TRUE(c.GetUsersConfirmIfExternalLdap());
    EXPECT_FALSE(c.GetUsersConfirmIfInternalLdap());
    EXPECT_TRUE(c.GetUsersHideBaseDn());
    EXPECT_EQ(c.GetWebServerProto(), 1);
    EXPECT_EQ(c.GetWebServerProtoPrefix(), "https://");
    EXPECT_EQ(c.GetWebServerTimeOut(), 30);
    // The address itself is left open; only the closing slash is a rule, which the setter keeps as
    // well.
    EXPECT_EQ(c.GetWebServerAddress().back(), '/');
    EXPECT_EQ(c.GetOnlineHelp().substr(0, 7), "http://");
    // "/securitykb/" has 12 characters, so this cuts out exactly the end of the address.
    EXPECT_EQ(c.GetOnlineHelp().substr(c.GetOnlineHelp().size() - 12), "/securitykb/");
    EXPECT_EQ(c.GetWebProxyPort(), 3128);
    EXPECT_TRUE(c.GetWebProxyBasicAuth());
    EXPECT_TRUE(c.GetReconnectAfterUpdate());
    EXPECT_EQ(c.GetWebServerAccount(), "");
    EXPECT_EQ(c.GetWebProxyPassword(), "");
    EXPECT_EQ(c.GetColorSelection(), 0xA6916F);
    EXPECT_EQ(c.GetColorTextSelection(), 0xFFFFFF);
    // The getter for the trade mark answered "Tavrik" above without storing it.
    EXPECT_FALSE(Stored("TradeMark").isValid());

    // This getter does store its default. The test on isValid() below is the one that proves it,
    // as toInt() would give 0 for a missing value too.
    EXPECT_FALSE(c.GetWebSiteOfflineMode());
    EXPECT_EQ(Stored("WebSiteOfflineMode").toInt(), 0);
    EXPECT_TRUE(Stored("WebSiteOfflineMode").isValid());
    // The free functions must give the same defaults without a configuration object at hand.
    EXPECT_TRUE(GetQuitConfirmationSetting());
    EXPECT_TRUE(GetDisconnectConfirmationSetting());
    EXPECT_EQ(GetTradeMarkSetting(), "Tavrik");
}

TEST_F(ZelConfig, ClampedSettingsAreWrittenWhenMissing)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: missing
        int32_t result;
        bool writes;
        // The member pointer is not const, because these getters may write their default to the
        // store.
        int32_t (TTavrikConfiguration::*get)();
    };
    // A missing value gives the default and stores it. A timeout of 5 is raised to the lower limit
    // 10, but 0 and negative timeouts give the default, 180 or 900, and not the limit.
    // SimultaneousUpdate is held between 1 and 100, so 0 becomes 1 and 500 becomes 100. The text
    // "64" is accepted as a number.
    const Case cases[] = {
        {"TimeoutForConnection", {}, 180, true, &TTavrikConfiguration::GetTimeoutForConnection},
        {"TimeoutForConnection", 5, 10, false, &TTavrikConfiguration::GetTimeoutForConnection},
        {"TimeoutForConnection", -3, 180, false, &TTavrikConfiguration::GetTimeoutForConnection},
        {"TimeoutForConnection", 0, 180, false, &TTavrikConfiguration::GetTimeoutForConnection},
        {"TimeoutForConnection", 240, 240, false, &TTavrikConfiguration::GetTimeoutForConnection},
        {"TimeoutForRead", {}, 900, true, &TTavrikConfiguration::GetTimeoutForRead},
        {"TimeoutForRead", 9, 10, false, &TTavrikConfiguration::GetTimeoutForRead},
        {"TimeoutForRead", -1, 900, false, &TTavrikConfiguration::GetTimeoutForRead},
        {"SimultaneousUpdate", {}, 32, true, &TTavrikConfiguration::GetSimultaneousUpdate},
        {"SimultaneousUpdate", 0, 1, false, &TTavrikConfiguration::GetSimultaneousUpdate},
        {"SimultaneousUpdate", 500, 100, false, &TTavrikConfiguration::GetSimultaneousUpdate},
        {"SimultaneousUpdate", "64", 64, false, &TTavrikConfiguration::GetSimultaneousUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored.toString().toStdString());
        // The rows share value names, so what the previous row left must go first, or the
        // "missing" rows would find a value.
        Settings().clear();
        if (c.stored.isValid())
            Store(c.name, c.stored);
        TTavrikConfiguration config;
        EXPECT_EQ((config.*c.get)(), c.result);
        QVariant after = Stored(c.name);
        // A correction shows only in the result: after a stored 5 the getter says 10 while the
        // store still holds 5.
        EXPECT_EQ(after.toInt(), c.writes ? c.result : c.stored.toInt());
    }
}

TEST_F(ZelConfig, SettersStoreWhatGettersRead)
{
    {
        // The inner block ends the writing object, so the values read further down come from the
        // store and not from its members.
        TTavrikConfiguration c;
        // The setter drops the leading '!', and "admin" is what gets stored.
        c.SetLastLogin("!admin");
        // The blanks around the address are trimmed and a closing slash is added before it is
        // stored.
        c.SetWebServerAddress("  update.example.net ");
        c.SetOnlineHelp("http://help.example/kb/");
        // The letter is a single byte of the 8-bit text. The escape ends at the 'x', which is not
        // a hex digit.
        c.SetWebProxyPassword("pr\xF6xy pass");
        c.SetWebServerAccount("account");
        c.SetWebServerPassword("");
        c.SetGridsFontSize(11);
        c.SetPacketyzerPath("/usr/bin/packet analyser");
        c.SetDynamicLoading(false);
        c.SetQuitConfirmation(false);
        c.SetWebServerProto(7);
        c.SetLanguageISO("FRA");
    }
    EXPECT_EQ(Stored("LastLogin").toString(), "admin");
    EXPECT_EQ(Stored("WebServerAddress").toString(), "update.example.net/");
    EXPECT_EQ(Stored("OnlineHelp").toString(), "http://help.example/kb/");
    QString hex = Stored("WebProxyPassword").toString();
    // The password has ten bytes and the cipher adds none, so there are two hex digits for each:
    // 20.
    EXPECT_EQ(hex.size(), 20);
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_EQ(Stored("DynamicLoading").toInt(), 0);
    EXPECT_EQ(Stored("PacketyzerPath").toString(), "/usr/bin/packet analyser");
    EXPECT_EQ(Stored("QuitConfirmation").toInt(), 0);

    TTavrikConfiguration c;
    EXPECT_EQ(c.GetLastLogin(), "admin");
    EXPECT_EQ(c.GetWebServerAddress(), "update.example.net/");
    EXPECT_EQ(c.GetWebProxyPassword(), "pr\xF6xy pass");
    EXPECT_EQ(c.GetWebServerAccount(), "account");
    EXPECT_EQ(c.GetWebServerPassword(), "");
    EXPECT_EQ(c.GetGridsFontSize(), 11);
    EXPECT_EQ(c.GetPacketyzerPath(), "/usr/bin/packet analyser");
    EXPECT_FALSE(c.GetDynamicLoading());
    EXPECT_FALSE(c.GetQuitConfirmation());
    EXPECT_EQ(c.GetWebServerProtoPrefix(), "");
    EXPECT_EQ(c.GetLanguageISO(), "FRA");

    // The account and the password share one key: the ciphers differ only by text.
    TTavrikConfiguration().SetWebServerPassword("account");
    EXPECT_EQ(Stored("WebServerPassword"), Stored("WebServerAccount"));
}

TEST_F(ZelConfig, StoredValuesOfAnotherTypeOrFormRaise)
{
    // An empty font name counts as missing and gives the default, while a text that is no number
    // raises an error for the font size.
    Store("GridsFontName", "");
    Store("WebServerAddress", "host/");
    Store("GridsFontSize", "big");
    // These letters are not hex digits, so the password getter throws instead of passing on a
    // damaged value.
    Store("WebProxyPassword", "XYZ");
    Store("WebServerAccount", "0A1B");
    TTavrikConfiguration c;
    EXPECT_EQ(c.GetGridsFontName(), "MS Sans Serif");
    EXPECT_EQ(c.GetWebServerAddress(), "host/");
    EXPECT_THROW(c.GetGridsFontSize(), ERegistryException);
    EXPECT_THROW(c.GetWebProxyPassword(), ERegistryException);
    // Deciphered under the wrong key the bytes are no text.
    Store("WebServerAccount", QString::fromStdString(EncryptStringToHex(
                                  StoredCipherIV(TCipherUse::WebProxyPassword),
                                  StoredCipherKey(TCipherUse::WebProxyPassword), std::string(16, 'a'))));
    EXPECT_THROW(c.GetWebServerAccount(), ERegistryException);
}

TEST_F(ZelConfig, ProgramPathsAndWebSiteShortcut)
{
    TTavrikConfiguration c;
    const TPath folder = TTavrikConfiguration::ProgramFolder();
    ASSERT_EQ(folder.Bytes().back(), '/');
    // The test program stands in its own folder, so finding it there proves that the folder is the
    // right one.
    EXPECT_TRUE(QFile::exists(PathToQString(folder / "commonlib_tests")));
    EXPECT_EQ(c.GetMonitorExePath(), folder / "monitor");
    EXPECT_EQ(c.GetLogdeskExePath(), folder / "logdesk");
    EXPECT_EQ(c.GetManagerExePath(), folder / "manager");

    c.SetTradeMark("TestMark");
    EXPECT_EQ(c.GetWebSiteUrl(), "");
    // The name is made of the trade mark and a language code. No language is stored here, and ENG
    // is the one looked for. After the change to FRA the getter wants another file, which does not
    // exist, and gives an empty text.
    QString shortcut = PathToQString(folder / "TestMark-ENG.url");
    QFile f(shortcut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[InternetShortcut]\r\nURL=https://www.example.org/\r\n");
    // Written bytes may still be in the buffer; closing puts them into the file before the getter
    // reads it.
    f.close();
    EXPECT_EQ(c.GetWebSiteUrl(), "https://www.example.org/");
    c.SetLanguageISO("FRA");
    EXPECT_EQ(c.GetWebSiteUrl(), "");
    // The shortcut lies in the program's folder, which no temporary folder cleans up.
    QFile::remove(shortcut);
}

TEST_F(ZelConfig, ProgramOnlyValuesAreNotWrittenFromALibrary)
{
    // With this answer the extra true argument makes both setters below leave the store untouched.
    // Without the argument the same calls do write.
    EXPECT_FALSE(IsLibrary());
    TTavrikConfiguration c;
    c.SetCockpitExePath("/opt/tavrik/cockpit", true);
    // The value name is put together from "AppPathTrace" and the program name, here
    // "AppPathTracecockpit".
    c.SetAppPathTrace("cockpit", "/data/", true);
    EXPECT_FALSE(Stored("CockpitExePath").isValid());
    EXPECT_FALSE(Stored("AppPathTracecockpit").isValid());
    c.SetCockpitExePath("/opt/tavrik/cockpit");
    c.SetAppPathTrace("cockpit", "/data/");
    EXPECT_EQ(Stored("CockpitExePath").toString(), "/opt/tavrik/cockpit");
    EXPECT_EQ(Stored("AppPathTracecockpit").toString(), "/data/");
}

TEST_F(ZelConfig, GridStylesAndTables)
{
    // Only this colour is stored, so the others must come out as defaults next to it.
    Store("ColorOdd", 0x101010);
    TGridStyle odd, even, selection, fourth;
    TTavrikConfiguration().ApplyGridStyles(&odd, &even, &selection, &fourth);
    EXPECT_EQ(odd.color, 0x101010);
    EXPECT_EQ(even.color, 0xFFFFFF);
    EXPECT_EQ(selection.color, 0xA6916F);
    EXPECT_EQ(selection.textColor, 0xFFFFFF);
    EXPECT_EQ(fourth.color, 0xFFF5F5);
    // A null style is refused with an exception, not passed over.
    EXPECT_THROW(TTavrikConfiguration().ApplyGridStyles(&odd, &even, nullptr, &fourth), std::logic_error);
    EXPECT_EQ(UpdateScheduleNames[5], "Manually");
    EXPECT_EQ(RegistryRootNames[HKEY_LOCAL_MACHINE], "HKEY_LOCAL_MACHINE");
}

} // namespace

namespace {

// Every setting with a getter and a setter: the value name it is stored under,
// its default, and a value that survives the round trip.
TEST_F(ZelConfig, EverySettingRoundTripsUnderItsName)
{
    using C = TTavrikConfiguration;
    // A null default marks the two addresses whose default is not compared here.
    struct TextCase {
        const char* name;
        std::string (C::*get)() const;
        void (C::*set)(std::string_view);
        const char* deflt;
    };
    const TextCase texts[] = {
        {"LanguageISO", &C::GetLanguageISO, &C::SetLanguageISO, ""},
        {"LastAddress", &C::GetLastAddress, &C::SetLastAddress, ""},
        {"LastLogin", &C::GetLastLogin, &C::SetLastLogin, ""},
        {"TradeMark", &C::GetTradeMark, &C::SetTradeMark, "Tavrik"},
        {"GridsFontName", &C::GetGridsFontName, &C::SetGridsFontName, "MS Sans Serif"},
        {"WebProxyHost", &C::GetWebProxyHost, &C::SetWebProxyHost, ""},
        {"WebProxyUsername", &C::GetWebProxyUsername, &C::SetWebProxyUsername, ""},
        {"WebServerAddress", &C::GetWebServerAddress, &C::SetWebServerAddress, nullptr},
        {"OnlineHelp", &C::GetOnlineHelp, &C::SetOnlineHelp, nullptr},
        {"WebServerAccount", &C::GetWebServerAccount, &C::SetWebServerAccount, ""},
        {"WebServerPassword", &C::GetWebServerPassword, &C::SetWebServerPassword, ""},
        {"WebProxyPassword", &C::GetWebProxyPassword, &C::SetWebProxyPassword, ""},
        {"UserUIDFormat", &C::GetUserUIDFormat, &C::SetUserUIDFormat, "%f1%l"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.name);
        // The store is cleared for each setting, so a default can't be hidden by a value from the
        // previous round.
        Settings().clear();
        if (c.deflt) {
            EXPECT_EQ((C().*c.get)(), c.deflt);
        }
        (C().*c.set)("value/");
        // Each C() is a new object, so the value has to travel through the store. "value/" starts
        // without '!' or blanks and ends in a slash, so the setters that tidy their text leave it
        // as it is.
        EXPECT_TRUE(Stored(c.name).isValid());
        EXPECT_EQ((C().*c.get)(), "value/");
    }

    struct BoolCase {
        const char* name;
        bool (C::*get)() const;
        void (C::*set)(bool);
        bool deflt;
    };
    const BoolCase bools[] = {
        {"QuitConfirmation", &C::GetQuitConfirmation, &C::SetQuitConfirmation, true},
        {"DisconnectConfirmation", &C::GetDisconnectConfirmation, &C::SetDisconnectConfirmation, true},
        {"DynamicLoading", &C::GetDynamicLoading, &C::SetDynamicLoading, true},
        {"UsersConfirmIfExternalLdap", &C::GetUsersConfirmIfExternalLdap, &C::SetUsersConfirmIfExternalLdap, true},
        {"UsersConfirmIfInternalLdap", &C::GetUsersConfirmIfInternalLdap, &C::SetUsersConfirmIfInternalLdap, false},
        {"UsersHideBaseDn", &C::GetUsersHideBaseDn, &C::SetUsersHideBaseDn, true},
        {"WebProxyBasicAuth", &C::GetWebProxyBasicAuth, &C::SetWebProxyBasicAuth, true},
        {"ReconnectAfterUpdate", &C::GetReconnectAfterUpdate, &C::SetReconnectAfterUpdate, true},
        {"AutoSignCARequest", &C::GetAutoSignCARequest, &C::SetAutoSignCARequest, false},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.name);
        Settings().clear();
        EXPECT_EQ((C().*c.get)(), c.deflt);
        (C().*c.set)(!c.deflt);
        // The value set is the opposite of the default, so a setter that stored nothing would be
        // noticed. Booleans are stored as 0 and 1.
        EXPECT_EQ(Stored(c.name).toInt(), c.deflt ? 0 : 1);
        EXPECT_EQ((C().*c.get)(), !c.deflt);
    }
    Settings().clear();
    // Tested apart from the table, as this getter stores its own default when the value is
    // missing.
    C().SetWebSiteOfflineMode(true);
    EXPECT_TRUE(C().GetWebSiteOfflineMode());

    struct IntCase {
        const char* name;
        int32_t (C::*get)() const;
        void (C::*set)(int32_t);
        int32_t deflt;
    };
    // 77 differs from every default in this table, and it is kept even for the protocol, which
    // does not know that number.
    const IntCase ints[] = {
        {"GridsFontSize", &C::GetGridsFontSize, &C::SetGridsFontSize, 8},
        {"WebServerProto", &C::GetWebServerProto, &C::SetWebServerProto, 1},
        {"WebServerTimeOut", &C::GetWebServerTimeOut, &C::SetWebServerTimeOut, 30},
        {"WebProxyPort", &C::GetWebProxyPort, &C::SetWebProxyPort, 3128},
        {"UserListFilterIndex", &C::GetUserListFilterIndex, &C::SetUserListFilterIndex, 0},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.name);
        Settings().clear();
        EXPECT_EQ((C().*c.get)(), c.deflt);
        (C().*c.set)(77);
        EXPECT_EQ(Stored(c.name).toInt(), 77);
        EXPECT_EQ((C().*c.get)(), 77);
    }

    // The getters are not const here, as they store a default when the value is missing.
    struct ClampedCase {
        const char* name;
        int32_t (C::*get)();
        void (C::*set)(int32_t);
    };
    const ClampedCase clamped[] = {
        {"TimeoutForConnection", &C::GetTimeoutForConnection, &C::SetTimeoutForConnection},
        {"TimeoutForRead", &C::GetTimeoutForRead, &C::SetTimeoutForRead},
        {"SimultaneousUpdate", &C::GetSimultaneousUpdate, &C::SetSimultaneousUpdate},
    };
    for (const ClampedCase& c : clamped) {
        SCOPED_TRACE(c.name);
        Settings().clear();
        C config;
        (config.*c.set)(42);
        // 42 lies within the limits of all three, so it must pass unchanged: at least 10 for the
        // timeouts, 1 to 100 for the updates.
        EXPECT_EQ(Stored(c.name).toInt(), 42);
        EXPECT_EQ((config.*c.get)(), 42);
    }

    Settings().clear();
    // The stored numbers differ from one another, so two getters with swapped names would break
    // the comparison of the tuples below.
    Store("ColorEven", 1);
    Store("ColorOdd", 2);
    Store("ColorTextEven", 3);
    Store("ColorTextOdd", 4);
    Store("KeelgateManagerExePath", "/opt/k");
    Store("ZudovuzeZeridavExePath", "/opt/z");
    Store("ShowGlobalConfiguration", 1);
    C c;
    EXPECT_EQ(std::tuple(c.GetColorEven(), c.GetColorOdd(), c.GetColorTextEven(), c.GetColorTextOdd()),
              std::tuple(1, 2, 3, 4));
    EXPECT_EQ(c.GetKeelgateManagerExePath(), "/opt/k");
    EXPECT_EQ(c.GetZudovuzeZeridavExePath(), "/opt/z");
    EXPECT_TRUE(c.GetShowGlobalConfiguration());
}

} // namespace

TEST_F(ZelConfig, ErasingAKeyRemovesItsValuesAndSubKeysOnly)
{
    // The part of the path after \Software\Tavrik becomes the group in the file, here
    // "cockpit/CancelConfMsg".
    TRegistry key("\\Software\\Tavrik\\cockpit\\CancelConfMsg", HKEY_CURRENT_USER);
    // Opening the key has stored nothing yet, so there is nothing to erase and the answer is
    // false.
    EXPECT_FALSE(key.EraseKey());
    key.WriteBool("forOptions", false);
    // One value below the erased key and one in its parent mark the borders: the first has to go
    // with it, the second has to stay.
    TRegistry sub("\\Software\\Tavrik\\cockpit\\CancelConfMsg\\Inner", HKEY_CURRENT_USER);
    sub.WriteInteger("x", 1);
    TRegistry sibling("\\Software\\Tavrik\\cockpit", HKEY_CURRENT_USER);
    sibling.WriteInteger("Kept", 7);
    EXPECT_TRUE(key.EraseKey());
    EXPECT_FALSE(key.ValueExists("forOptions"));
    EXPECT_FALSE(Stored("cockpit/CancelConfMsg/Inner/x").isValid());
    EXPECT_EQ(Stored("cockpit/Kept").toInt(), 7);
    // A second erase finds nothing left, just as before the first write.
    EXPECT_FALSE(key.EraseKey());
}

TEST_F(ZelConfig, SlotColoursLiveUnderTheSlotNumber)
{
    TTavrikConfiguration config;
    // The index is the slot number, so the eleven entries stand for slots 0 to 10.
    const TColor defaults[] = {0x000000, 0x7471FF, 0x95AAFF, 0x97CBFF, 0xCCFFFF, 0xFF7777, 0xFFC6C6, 0xFFEBC6,
        0xD5FEA7, 0xAAFFC4, 0x93FC1F};
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(config.GetSlotColor(n), defaults[n]) << n;
    config.SetSlotColor(3, 0x123456);
    EXPECT_EQ(Stored("Slot3").toInt(), 0x123456);
    EXPECT_EQ(TTavrikConfiguration().GetSlotColor(3), 0x123456);
    // Slot 4 still has its default, so the write to slot 3 touched only its own value.
    EXPECT_EQ(TTavrikConfiguration().GetSlotColor(4), 0xCCFFFF);
    // A colour stored as text with '$' before its hex digits is read as well: "$FF00" gives
    // 0xFF00.
    Store("Slot5", "$FF00");
    EXPECT_EQ(TTavrikConfiguration().GetSlotColor(5), 0xFF00);
}
