/*
 * Turns the command line into an application mode, connection arguments and project arguments, and
 * keeps the last address and login in the user's settings. Parse comes first: it clears old
 * values, walks the parameters, then resolves the secrets and converts the texts. Validate must
 * follow, because it chooses the mode when the line gave none and is what sets the two valid
 * flags. Until then GetConnectArgs returns false, and GetAppMode throws unless a switch or a bare
 * project name forced a mode.
 */
#include "console/project/OAppParams.h"

#include "commonlib/AnsiField.h"
#include "commonlib/ZelConfig.h"

#include "console/project/OConfig.h"

#include "commonlib/ZelFile.h"
#include "commonlib/ZelParams.h"
#include "commonlib/ZelString.h"

#include <cstdlib>
#include <stdexcept>

namespace {

std::string WithoutQuotes(const std::string& text)
{
    return RemoveSingleChar(text, '"');
}

// A secret given as "-" is read from input; otherwise as typed. Both as the
// system's text.
std::string Secret(const std::string& value, std::istream& input)
{
    if (value != "-")
        return WithoutQuotes(value);
    std::string line;
    std::getline(input, line);
    // getline removes only the '\n', so a line ended by CR LF would leave a '\r' at the end of the
    // password. At end of input the line stays empty and so does the secret.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The value is copied before unsetenv, because the pointer from getenv may not outlive the
// variable. A variable that is not set gives an empty string.
std::string TakeVariable(const char* name)
{
    const char* value = std::getenv(name);
    std::string text = value ? value : "";
    unsetenv(name);
    return text;
}

} // namespace

void TAppParams::Reset()
{
    mode_ = kNoApplicationMode;
    FCnxArgs = TConnectArgs();
    FPrjArgs = TProjectArgs();
}

// The words are compared in upper case, so the caller must pass them that way. When both MANAGER
// and GLOBAL are given, the later one wins.
bool TAppParams::ApplySwitch(const std::string& word)
{
    if (word == "REVARIRE")
        FCnxArgs.force = true;
    else if (word == "MANAGER")
        mode_ = amForcedManager;
    else if (word == "GLOBAL")
        mode_ = amForcedGlobal;
    else
        return false;
    return true;
}

// index is the caller's loop counter, moved on here so that a value is not read again as a word:
// for "-a HOST -l NAME" it goes from 1 to 2, and the loop goes on at 3. A key that ends the line
// has no value; it still counts as known, but its field and flags stay unchanged.
bool TAppParams::ReadKey(const std::string& word, int& index, bool& gotP, bool& gotM)
{
    if (word == "B") {   // the project file, as the file system names it
        if (index < ParamCount())
            FPrjArgs.prjPath = ParamPath(++index);
        return true;
    }
    std::string* field = nullptr;
    if (word == "A")
        field = &FCnxArgs.fw_host;
    else if (word == "L")
        field = &FCnxArgs.fw_user;
    else if (word == "P")
        field = &FCnxArgs.fw_pass;
    else if (word == "M")
        field = &FPrjArgs.prjPass;
    else if (word == "LANG") {   // the language of the run, for the resources module
        // The value is skipped even though it is not used here, or it would be tried as a switch
        // or key itself.
        ++index;
        return true;
    }
    if (!field)
        return false;
    if (index < ParamCount()) {   // the value as typed
        ++index;
        // A login and the secrets are checked once they are all read.
        const bool checked = field == &FCnxArgs.fw_user || field == &FCnxArgs.fw_pass || field == &FPrjArgs.prjPass;
        *field = checked ? ParamPath(index) : ParamStr(index);
        // The flag records that a value was given, not that it has text: an empty value still
        // keeps the environment variable from being used.
        gotP = gotP || field == &FCnxArgs.fw_pass;
        gotM = gotM || field == &FPrjArgs.prjPass;
    }
    return true;
}

void TAppParams::Parse(std::istream& input)
{
    Reset();
    bool gotP = false, gotM = false;
    for (int index = 1; index <= ParamCount(); ++index) {
        const std::string word = GetParam(index, true);
        if (ApplySwitch(word) || ReadKey(word, index, gotP, gotM))
            continue;
        // Reached only by a word that is neither switch nor key. In later positions such words are
        // ignored. A MANAGER switch further on still replaces the mode set here.
        if (index == 1) {   // a bare first parameter is the project, in the case it was typed
            FPrjArgs.prjPath = ParamPath(1);
            mode_ = amForcedGlobal;
        }
    }
    // Secrets: "-" reads a line of input, key P first; an absent key takes its variable.
    const std::string connection = TakeVariable(ConnectionVariable);
    // Both variables are taken even when their keys are given, so neither stays in the
    // environment.
    const std::string project = TakeVariable(ProjectVariable);
    // This line must stay before the next one, as both may read the same stream: with "-" for both
    // keys, the first line goes to the connection and the second to the project.
    FCnxArgs.fw_pass = gotP ? Secret(FCnxArgs.fw_pass, input) : connection;
    FPrjArgs.prjPass = gotM ? Secret(FPrjArgs.prjPass, input) : project;
    // The same refusal as every program's for a login and its password.
    Refusal.clear();
    FCnxArgs.fw_user = SystemTextToAnsiField(FCnxArgs.fw_user, QStringLiteral("Login"), false, Refusal);
    FCnxArgs.fw_pass = SystemTextToAnsiField(FCnxArgs.fw_pass, QStringLiteral("Password"), true, Refusal);
    FPrjArgs.prjPass = SystemTextToAnsiField(FPrjArgs.prjPass, QStringLiteral("Pass phrase"), true, Refusal);
    FPrjArgs.prjPath = WithoutQuotes(FPrjArgs.prjPath.Bytes());
}

void TAppParams::Validate(const TGlobalConfig& config, const TPath& defaultManagerProject)
{
    // The real modes are 0 to 3 and "none" is 0xFF, so the comparison holds only while no mode was
    // chosen.
    if (mode_ > amForcedManager)
        mode_ = config.FullApplicationMode ? amGlobal : amManager;
    FCnxArgs.valid = !FCnxArgs.fw_host.empty() && !FCnxArgs.fw_user.empty() && !FCnxArgs.fw_pass.empty();
    // A connection needs host, user and password together; if one is missing the others are
    // dropped, and the force flag with them.
    if (!FCnxArgs.valid)
        FCnxArgs = TConnectArgs();
    if (IsManagerMode()) {
        if (FPrjArgs.prjPath.empty())
            FPrjArgs.prjPath = defaultManagerProject;
        // In manager mode the file is not looked up here, so valid does not mean that it exists.
        FPrjArgs.valid = true;
        return;
    }
    if (FPrjArgs.prjPath.empty() && config.RecordLastProject) {
        FPrjArgs.prjPath = config.LastProjectFilename;
        // The password of the line was not given for the recorded project, so it is not carried
        // over to it.
        FPrjArgs.prjPass.clear();
    }
    // A missing file clears the password too, not only the path.
    if (FPrjArgs.prjPath.empty() || !SafeFileExists(FPrjArgs.prjPath))
        FPrjArgs = TProjectArgs();
    else
        FPrjArgs.valid = true;
}

TApplicationMode TAppParams::GetAppMode() const
{
    if (mode_ > amForcedManager)
        throw std::logic_error("Invalid application mode value");
    return static_cast<TApplicationMode>(mode_);
}

// One object serves the whole process. It is built at the first call and handed out by reference,
// so a change made by one caller is seen by the next.
TLoginData& ConsoleLogin()
{
    static TLoginData login;
    return login;
}

void StoreLastLogin(const TLoginData& login)
{
    TTavrikConfiguration settings;
    settings.WriteString("LastAddress", login.Host);
    // Only one leading '!' is cut: "!admin" is stored as "admin".
    settings.WriteString("LastLogin", !login.User.empty() && login.User[0] == '!' ? login.User.substr(1) : login.User);
}

void LoadLastLogin(TLoginData& login)
{
    const TTavrikConfiguration settings;
    // The braces fill TLoginData in the order of its fields, so reordering the struct would shift
    // the values. What login held before is replaced, its password by an empty one.
    login = {settings.ReadString("LastAddress", ""), settings.ReadString("LastLogin", ""), std::string(), false, false};
}

bool TAppParams::GetConnectArgs(TLoginData& login) const
{
    // login is left untouched when there is no valid connection, so the caller may keep defaults
    // in it.
    if (!FCnxArgs.valid)
        return false;
    login = {FCnxArgs.fw_host, FCnxArgs.fw_user, FCnxArgs.fw_pass, false, FCnxArgs.force};
    return true;
}

std::string TAppParams::HelpText()
{
    return std::string("  -global            open the project in global mode\n"
                       "  -manager           start in manager mode\n"
                       "  -b PROJECT         the project to open (also as the first parameter)\n"
                       "  -m PASSWORD        password of that project\n"
                       "  -a ADDRESS         connect to this appliance at start (with -l and -p)\n"
                       "  -l LOGIN           login of that connection\n"
                       "  -p PASSWORD        password of that connection\n"
                       "  -revarire          connect even when the appliance's version is not checked\n"
                       "  -lang LANGUAGE     the language of this run (three letters)\n"
                       "  --help             print this help and exit\n"
                       "\n"
                       "A password on the command line can be read by every user of this computer.\n"
                       "Give \"-\" instead to read it from standard input (one line each, that of -p\n"
                       "first), or leave the key out and set ")
           + ConnectionVariable + " (for -p)\nor " + ProjectVariable + " (for -m) in the environment.\n";
}
