#pragma once

// Starting other programs for an appliance: the suite's companion programs
// in the registered version that fits the appliance's firmware, the VPN
// client tools, and the administrator's external tools, whose options are
// filled from the appliance's fields.
//
// Every program gets its arguments as a list, one element each, and is
// started without a shell: a field's value never becomes a further argument
// or a command. Passwords never stand in an argument list, which every user
// of this computer can read: the companion programs receive them in their
// environment, in the variables each of them reads.

#include "console/project/OConfig.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TClient;
class TClientToolsManager;
class TEntity;

// What a started program is given.
struct TToolLaunch {
    // 8-bit text, or with ArgumentsAreNames the file system's text.
    std::vector<std::string> Arguments;
    bool ArgumentsAreNames = false;
    // Variables set in the program's environment (secrets among them).
    std::map<std::string, std::string> Environment;
};

// Where the appliance's password and the project's password travel for a
// companion program of the kind (the variables that program reads).
struct TToolSecretVariables {
    const char* Password;
    const char* ProjectPassword;
};
TToolSecretVariables ToolSecretVariables(uint8_t kind);

// The companion program's command line for the client: before firmware
// 6.0.0 the address, the login and "-REVARIRE"; later "-A" address, "-L"
// login, "-REVARIRE". The password always, and the project password when the
// console is not in full application mode and the project has one, go into
// the environment.
TToolLaunch BuildToolCommandLine(const TClient& client, uint8_t kind, bool fullApplicationMode,
                                 const std::string& projectPassword);

// Starts the program as StartCompanionProgram does; false with the reason in
// error when it could not start.
bool StartTool(const TPath& file, const TToolLaunch& launch, std::string& error);

// What the launches of the console's settings and project need.
struct TToolContext {
    const TClientToolsManager* Tools = nullptr;
    bool FullApplicationMode = false;
    std::string ProjectPassword;
    // Where a program found installed is registered and saved; none: not looked for.
    TGlobalConfig* Registry = nullptr;
    // The folder of the programs installed with the console (the program's own), ending in "/".
    TPath InstalledFolder;
};

// The tool of the kind registered for the client's firmware (fallback when
// the firmware is not known), started for the client; false when none is
// registered, its file is missing or it could not start.
bool LaunchForClient(const TToolContext& context, const TClient& client, uint8_t kind,
                     const std::string& fallbackVersion);
// The first VPN tool of kind 4 or 5, started with the client's address and
// login (the password in its environment); false when none or it could not start.
bool LaunchVpnTool(const TToolContext& context, const TClient& client, uint8_t kind);

// An external tool's options split as a command line: blanks and tabs
// separate the pieces, double quotes group blanks into a piece and are
// removed (a quote left open runs to the end).
struct TToolOption {
    std::string Text;
    bool Quoted = false;   // a quoted piece stays an argument when it is empty
    bool operator==(const TToolOption&) const = default;
};
std::vector<TToolOption> SplitToolOptions(const std::string& options);

// The macros of an external tool's options: in each piece (SplitToolOptions),
// every pair of "$" encloses one ("$" signs included; a "$" without partner
// ends the piece); upper case, sorted, each once.
std::vector<std::string> ExternalToolMacros(const std::string& options);

// One client's run of an external tool: its arguments (the options, the file
// system's text, split as a command line, then each piece's macros replaced
// by the client's values, a value staying within its argument) and the
// macros that had no value, joined by blanks.
struct TExternalToolRun {
    std::vector<std::string> Arguments;
    std::string EmptyFields;
};
TExternalToolRun BuildExternalToolRun(const std::string& options, const TEntity& client);

// The questions and messages of an external tool's run; tests put their own in place.
struct TExternalToolPrompts {
    // Lists the clients with empty fields (names, their empty fields).
    std::function<void(const std::vector<std::string>& names, const std::vector<std::string>& fields)> ShowEmptyFields;
    // The tool's options pass the password as an argument; true goes on.
    std::function<bool(const std::string& toolName)> AcceptPasswordArgument;
    std::function<void(const std::string& text)> ShowError;
};

// Runs the external tool at position toolIndex of the list once per client;
// false when the index names no tool, when the clients with empty fields
// were listed (warning on) or the password question was answered no.
bool ExecuteExternal(const std::vector<TEntity*>& clients, int toolIndex, const std::vector<TExternalTool>& tools,
                     bool warnEmptyFields, const TExternalToolPrompts& prompts);
