#include "console/tasks/UTools.h"

#include "console/project/OClientTools.h"
#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/CompanionProgram.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <set>

namespace {

// The secrets' variables of the suite's programs (among SuiteSecretVariables):
// each reads its own and removes it from its environment once read.
const TToolSecretVariables kConsoleSecrets{"TAVRIK_COCKPIT_PASSWORD", "TAVRIK_COCKPIT_PROJECT_PASSWORD"};
const TToolSecretVariables kMonitorSecrets{"TAVRIK_MONITOR_PASSWORD", "TAVRIK_MONITOR_BOOK_PASSWORD"};
const TToolSecretVariables kOtherSecrets{"TAVRIK_PASSWORD", "TAVRIK_BOOK_PASSWORD"};

std::string ReplaceMacro(const std::string& text, const std::string& macro, const std::string& value)
{
    const std::string upper = UpperCaseStr(text);
    std::string result;
    size_t from = 0;
    for (size_t at = upper.find(macro); at != std::string::npos; at = upper.find(macro, from)) {
        result += text.substr(from, at - from) + value;
        from = at + macro.size();
    }
    return result + text.substr(from);
}

bool StartFor(const TPath& file, const TToolLaunch& launch)
{
    std::string error;
    if (StartTool(file, launch, error))
        return true;
    DebugTraceFmt("Tool %s not started: %s", {PathToAnsi(file), error}, 2, false);
    return false;
}

} // namespace

TToolSecretVariables ToolSecretVariables(uint8_t kind)
{
    switch (kind) {
    case 0: return kConsoleSecrets;
    case 1: return kMonitorSecrets;
    default: return kOtherSecrets;
    }
}

TToolLaunch BuildToolCommandLine(const TClient& client, uint8_t kind, bool fullApplicationMode,
                                 const std::string& projectPassword)
{
    TToolLaunch launch;
    const TToolSecretVariables secrets = ToolSecretVariables(kind);
    if (client.GetFirmwareVersion().CompareToStr("6.0.0") < 0)
        launch.Arguments = {client.Address(), client.Login(), "-REVARIRE"};
    else
        launch.Arguments = {"-A", client.Address(), "-L", client.Login(), "-REVARIRE"};
    launch.Environment[secrets.Password] = client.Password();
    if (!fullApplicationMode && !projectPassword.empty())
        launch.Environment[secrets.ProjectPassword] = projectPassword;
    return launch;
}

bool StartTool(const TPath& file, const TToolLaunch& launch, std::string& error)
{
    TCompanionLaunch companion;
    for (const std::string& argument : launch.Arguments)
        companion.Arguments << (launch.ArgumentsAreNames ? PathToQString(TPath(argument)) : AnsiToQString(argument));
    for (const auto& [name, value] : launch.Environment)
        companion.Environment.insert(QString::fromStdString(name), AnsiToQString(value));
    QString reason;
    if (StartCompanionProgram(PathToQString(file), companion, reason))
        return true;
    // The reason names the program: it keeps every letter of the path.
    error = PathToAnsi(QStringToPath(reason));
    return false;
}

bool LaunchForClient(const TToolContext& context, const TClient& client, uint8_t kind,
                     const std::string& fallbackVersion)
{
    if (context.Tools == nullptr)
        return false;
    const TVersion& firmware = client.GetFirmwareVersion();
    const std::string version = firmware.IsValid() ? firmware.GetAsString() : fallbackVersion;
    const TPath file = context.Tools->GetToolPath(kind, version);
    if (file.empty() || !SafeFileExists(file))
        return false;
    return StartFor(file, BuildToolCommandLine(client, kind, context.FullApplicationMode, context.ProjectPassword));
}

bool LaunchVpnTool(const TToolContext& context, const TClient& client, uint8_t kind)
{
    const TPath file = context.Tools ? context.Tools->GetFirstPath(kind) : TPath();
    if (file.empty())
        return false;
    TToolLaunch launch;
    launch.Arguments = {client.Address(), client.Login()};
    launch.Environment[ToolSecretVariables(kind).Password] = client.Password();
    return StartFor(file, launch);
}

std::vector<TToolOption> SplitToolOptions(const std::string& options)
{
    std::vector<TToolOption> pieces;
    bool inPiece = false, inQuotes = false;
    for (char c : options) {
        if (!inQuotes && (c == ' ' || c == '\t')) {
            inPiece = false;
            continue;
        }
        if (!inPiece) {
            pieces.emplace_back();
            inPiece = true;
        }
        if (c == '"') {
            inQuotes = !inQuotes;
            pieces.back().Quoted = true;
        } else {
            pieces.back().Text += c;
        }
    }
    return pieces;
}

std::vector<std::string> ExternalToolMacros(const std::string& options)
{
    std::set<std::string> macros;
    for (const TToolOption& option : SplitToolOptions(options)) {
        const std::string& piece = option.Text;
        for (size_t open = piece.find('$'); open != std::string::npos; open = piece.find('$', open)) {
            const size_t close = piece.find('$', open + 1);
            if (close == std::string::npos)
                break;
            macros.insert(UpperCaseStr(piece.substr(open, close - open + 1)));
            open = close + 1;
        }
    }
    return {macros.begin(), macros.end()};
}

TExternalToolRun BuildExternalToolRun(const std::string& options, const TEntity& client)
{
    TExternalToolRun run;
    const std::vector<std::string> macros = ExternalToolMacros(options);
    std::map<std::string, std::string> values;
    for (const std::string& macro : macros) {
        values[macro] = AnsiToPath(client.GetMacroValue(macro, std::string())).Bytes();
        if (values[macro].empty())
            run.EmptyFields += (run.EmptyFields.empty() ? "" : " ") + macro;
    }
    // Each piece is one argument, whatever its values hold; an unquoted
    // piece left empty is no argument, as on a command line.
    for (TToolOption option : SplitToolOptions(options)) {
        for (const auto& [macro, value] : values)
            option.Text = ReplaceMacro(option.Text, macro, value);
        if (!option.Text.empty() || option.Quoted)
            run.Arguments.push_back(option.Text);
    }
    return run;
}

bool ExecuteExternal(const std::vector<TEntity*>& clients, int toolIndex, const std::vector<TExternalTool>& tools,
                     bool warnEmptyFields, const TExternalToolPrompts& prompts)
{
    DebugTraceFmt("# UTools.ExecuteExternal(ClientList, ToolIndex=%d)", {toolIndex}, 0, false);
    if (toolIndex < 0 || toolIndex >= static_cast<int>(tools.size())) {
        DebugTraceFmt("No external tool found for index %d", {toolIndex}, 0, false);
        return false;
    }
    const auto& [name, program, options] = tools[static_cast<size_t>(toolIndex)];

    std::vector<TExternalToolRun> runs;
    std::vector<std::string> names, fields;
    for (const TEntity* client : clients) {
        runs.push_back(BuildExternalToolRun(options, *client));
        if (!Trim(runs.back().EmptyFields).empty()) {
            names.push_back(client->Name());
            fields.push_back(runs.back().EmptyFields);
        }
    }
    if (warnEmptyFields && !names.empty()) {
        prompts.ShowEmptyFields(names, fields);
        return false;
    }
    const std::vector<std::string> macros = ExternalToolMacros(options);
    if (std::find(macros.begin(), macros.end(), "$PASSWORD$") != macros.end() && !prompts.AcceptPasswordArgument(name))
        return false;
    for (const TExternalToolRun& run : runs) {
        std::string error;
        if (!StartTool(program, {run.Arguments, true, {}}, error)) {
            DebugTraceFmt("External tool %s not started: %s", {name, error}, 2, false);
            prompts.ShowError(GlobalTranslationContainer().GetMessageFmt(1287, {name}));
            break;
        }
    }
    return true;
}
