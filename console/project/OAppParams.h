#pragma once

// The console's command line: the application mode, the appliance of a
// direct connection and the project to open.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <istream>
#include <string>

class TGlobalConfig;

enum TApplicationMode : uint8_t { amGlobal, amManager, amForcedGlobal, amForcedManager };
constexpr uint8_t kNoApplicationMode = 0xFF;

struct TConnectArgs {
    std::string fw_host, fw_user, fw_pass;
    bool force = false;
    bool valid = false;
};

struct TProjectArgs {
    TPath prjPath;
    std::string prjPass;
    bool valid = false;
};

// The connection data of a manager view.
struct TLoginData {
    std::string Host, User, Password;
    bool ReadOnly = false;   // without the modify right
    bool Force = false;      // version conflicts become questions
};

// The login of the command line, used by a manager view made without a client.
TLoginData& ConsoleLogin();
// The address and login last connected to, in the user's settings ("LastAddress",
// "LastLogin" without a leading '!'); the password is never kept.
void StoreLastLogin(const TLoginData& login);
void LoadLastLogin(TLoginData& login);

class TAppParams {
public:
    // Passwords given as "-" are read from standard input (one line each, key P first); when a key is
    // absent its password may come from these variables, removed from the environment once read.
    static constexpr const char* ConnectionVariable = "TAVRIK_COCKPIT_PASSWORD";
    static constexpr const char* ProjectVariable = "TAVRIK_COCKPIT_PROJECT_PASSWORD";

    TConnectArgs FCnxArgs;
    TProjectArgs FPrjArgs;
    // Why a login, a password or a project password of the line was not taken
    // (a letter the 8-bit page lacks); empty when all were.
    std::string Refusal;

    // Reads the program's parameters; secrets from input when given as "-".
    void Parse(std::istream& input);
    // The mode from the settings when the line sets none; the arguments checked.
    void Validate(const TGlobalConfig& config, const TPath& defaultManagerProject);

    bool IsGlobalMode() const { return mode_ == amGlobal || mode_ == amForcedGlobal; }
    bool IsManagerMode() const { return mode_ == amManager || mode_ == amForcedManager; }
    // Raises std::logic_error "Invalid application mode value" when no mode is set.
    TApplicationMode GetAppMode() const;
    bool GetConnectArgs(TLoginData& login) const;

    // The lines of "--help".
    static std::string HelpText();

private:
    void Reset();
    bool ApplySwitch(const std::string& word);
    // A key reads the next parameter (as typed) as its value; false for a word that is no key.
    bool ReadKey(const std::string& word, int& index, bool& gotP, bool& gotM);

    uint8_t mode_ = kNoApplicationMode;
};
