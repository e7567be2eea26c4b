#include "console/tasks/OScriptJobs.h"

#include "console/tasks/OScriptCmd.h"
#include "console/tasks/OScriptTask.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/Comm/src/MiscFunc.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <istream>
#include <vector>

const std::array<std::string_view, 24> ScriptPlaceholderNames = {
    "FW_SERIAL",   "NOW",         "FW_NAME",      "NOW_AS_TIME",   "NOW_AS_DATE",     "FW_COMPANY",
    "FW_LOCATION", "FW_ZIP_CODE", "FW_COUNTRY",   "FW_MODEL",      "FW_VERSION",      "FW_DESCRIPTION",
    "FW_ADDRESS",  "APP_PATH",    "SCRIPT_PATH",  "FW_CUSTOM1",    "FW_CUSTOM2",      "FW_CUSTOM3",
    "FW_CITY",     "ADMIN_LASTNAME", "ADMIN_FIRSTNAME", "ADMIN_EMAIL", "HA_PEER_SERIAL", "HA_PEER_FIRMWARE",
};

const std::array<std::string_view, 4> ScriptFileFunctionNames = {"SAVE_TO_DATA_FILE", "SAVE_TO_TEXT_FILE",
                                                                  "FROM_DATA_FILE", "FROM_TEXT_FILE"};

namespace {

constexpr const char* kTimeFormat = "hh:nn:ss";

// The date in the user's short date format; empty for a value that does not decode.
std::string ShortDateText(TDateTime value)
{
    TDateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        return {};
    return QStringToAnsi(QLocale().toString(QDate(p.year, p.month, p.day), QLocale::ShortFormat));
}

constexpr uint8_t kFunctionKinds[] = {ScriptLineKind::DownloadData, ScriptLineKind::DownloadText,
                                      ScriptLineKind::UploadData, ScriptLineKind::UploadText};

// The console's own folders, which file names are built in.
bool IsFolderPlaceholder(std::string_view name)
{
    return name == "APP_PATH" || name == "SCRIPT_PATH";
}

// Where a placeholder stands, which decides how its value is checked.
enum class TValuePlace { Command, FileName };

// Replaces every placeholder of text once, left to right. The command text
// is 8-bit; a file name is the script's own (UTF-8 or Windows-1252, as
// ReadScriptLine reads it), and the console's folders are file system names:
// a file name comes out as the file system's name, every letter kept.
std::string Substitute(const std::string& text, TValuePlace place, const TScriptContext& context)
{
    const auto literalText = [place](const std::string& literal) {
        return place == TValuePlace::FileName ? StoredPathToPath(literal).Bytes() : literal;
    };
    if (text.find('%') == std::string::npos)
        return literalText(text);
    std::string out, literal;
    const auto flush = [&] {
        out += literalText(literal);
        literal.clear();
    };
    bool quoted = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '%') {
            auto name = std::find_if(ScriptPlaceholderNames.begin(), ScriptPlaceholderNames.end(),
                                     [&](std::string_view n) {
                                         return text.compare(i + 1, n.size(), n) == 0 && i + 1 + n.size() < text.size() &&
                                                text[i + 1 + n.size()] == '%';
                                     });
            if (name != ScriptPlaceholderNames.end()) {
                const std::string value =
                    ScriptPlaceholderValue(static_cast<size_t>(name - ScriptPlaceholderNames.begin()), context);
                const bool folder = IsFolderPlaceholder(*name);
                std::string piece;
                try {
                    if (place == TValuePlace::FileName) {
                        CheckCommandValue(value);
                        piece = folder ? value : AnsiToPath(CleanPathComponent(value)).Bytes();
                    } else {
                        if (quoted)
                            QuoteCommandValue(value);
                        else
                            CheckCommandValue(value);
                        // A folder goes to the appliance as 8-bit text, or not at all.
                        piece = folder ? PathCommandValue(value) : value;
                    }
                } catch (const ECommandValueError& e) {
                    throw ECommandValueError("%" + std::string(*name) + "%: " + e.what());
                }
                flush();
                out += piece;
                i += name->size() + 2;
                continue;
            }
        }
        if (c == '"')
            quoted = !quoted;
        literal += c;
        ++i;
    }
    flush();
    return out;
}

// The call from the "$" at position on: up to the ")" that closes its first
// "(", or to the end of the text.
std::string CallText(const std::string& text, size_t position)
{
    int depth = 0;
    size_t end = position;
    for (; end < text.size(); ++end) {
        if (text[end] == '(') {
            ++depth;
        } else if (text[end] == ')' && depth > 0 && --depth == 0) {
            ++end;
            break;
        }
    }
    return text.substr(position, end - position);
}

// The quoted names after the call's first "("; the first ")" ends the list,
// also inside quotes (dropping the open name).
std::vector<std::string> CallArguments(const std::string& call)
{
    std::vector<std::string> arguments;
    const size_t open = call.find('(');
    if (open == std::string::npos)
        return arguments;
    std::string current;
    bool inside = false;
    for (size_t i = open + 1; i < call.size() && call[i] != ')'; ++i) {
        if (call[i] == '"') {
            if (inside)
                arguments.push_back(current);
            current.clear();
            inside = !inside;
        } else if (inside) {
            current += call[i];
        }
    }
    return arguments;
}

// A line ended by CR, LF or CR LF; false at the end of the stream.
bool ReadLine(std::istream& in, std::string& line)
{
    line.clear();
    int c = in.get();
    if (c == std::char_traits<char>::eof())
        return false;
    for (; c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n')
            break;
        if (c == '\r') {
            if (in.peek() == '\n')
                in.get();
            break;
        }
        line += static_cast<char>(c);
    }
    return true;
}

void RemoveAll(std::string& text, const std::string& part)
{
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

std::string ScriptDateTimeText(TDateTime value)
{
    TDateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        return {};
    std::string text = ShortDateText(value);
    if (p.hour != 0 || p.minute != 0 || p.second != 0)
        text += ' ' + FormatDateTime(kTimeFormat, value);
    return text;
}

std::string ScriptPlaceholderValue(size_t index, const TScriptContext& context)
{
    const TClient& c = *context.Client;
    auto attribute = [&](const char* name) { return c.Attributs().GetValue(name, std::string()); };
    switch (index) {
    case 0: return attribute("Serial");
    case 1: return ScriptDateTimeText(context.Now);
    case 2: return c.Name();
    case 3: return FormatDateTime(kTimeFormat, context.Now);
    case 4: return ShortDateText(context.Now);
    case 5: return c.Company;
    case 6: return c.Location;
    case 7: return c.Zipcode;
    case 8: return c.Country;
    case 9: return attribute("ProductModel");
    case 10: return c.GetFirmwareVersion().GetAsString();
    case 11: return c.Description;
    case 12: return c.Address();
    // The folders are the file system's names: the line takes them as paths, never as text.
    case 13: return context.AppPath.Bytes();
    case 14: return context.ScriptPath.Bytes();
    case 15: case 16: case 17: return c.Custom[index - 15];
    case 18: return c.City;
    case 19: return c.Lastname;
    case 20: return c.FirstName;
    case 21: return c.Email;
    case 22: return attribute("PeerSerial");
    case 23: return attribute("PeerFirmware");
    default: return {};
    }
}

bool ReadScriptLine(std::istream& in, std::string& line)
{
    std::string raw;
    while (ReadLine(in, raw)) {
        line = Trim(std::string_view(raw).substr(0, raw.find('#')));
        if (!line.empty())
            return true;
    }
    line.clear();
    return false;
}

TParsedCmd ParseScriptLine(const std::string& line, const TScriptContext& context)
{
    try {
        CheckCommandValue(line);
    } catch (const ECommandValueError& e) {
        throw ECommandValueError(std::string("Script line: ") + e.what());
    }
    TParsedCmd parsed;
    parsed.Command = line;
    std::vector<std::string> files;
    if (line.find('$') != std::string::npos) {
        for (size_t f = 0; f < ScriptFileFunctionNames.size(); ++f) {
            const size_t at = parsed.Command.find("$" + std::string(ScriptFileFunctionNames[f]));
            if (at == std::string::npos)
                continue;
            const std::string call = CallText(parsed.Command, at);
            std::vector<std::string> arguments = CallArguments(call);
            if (!arguments.empty()) {
                parsed.Kind = kFunctionKinds[f];
                files = parsed.Kind >= ScriptLineKind::DownloadData ? std::vector{arguments[0]} : arguments;
            }
            RemoveAll(parsed.Command, call);
        }
    }
    // A line written in UTF-8 is read as such, as the appliances' answers are; any other is Windows-1252.
    parsed.Command = Substitute(Utf8LineToAnsi(parsed.Command), TValuePlace::Command, context);
    // The file names keep every letter: they are the file system's names.
    for (std::string& file : files) {
        std::replace(file.begin(), file.end(), '\\', '/');   // the folder separator of scripts written elsewhere
        parsed.Files.emplace_back(Substitute(file, TValuePlace::FileName, context));
    }
    return parsed;
}

// ---- TScriptJobs

TScriptTask& TScriptJobs::ScriptTask() const
{
    return *static_cast<TScriptTask*>(Task());
}

bool TScriptJobs::ExecuteLine(const std::string& line)
{
    TParsedCmd parsed;
    try {
        parsed = ParseScriptLine(line, ScriptTask().Context());
    } catch (const ECommandValueError& e) {
        Task()->Abort(e.what());
        return false;
    }
    TScriptCmd command(&Task()->Session());
    bool sent = false;
    switch (parsed.Kind) {
    case ScriptLineKind::Plain:
        sent = command.SendCommand(parsed.Command, *Callback());
        break;
    case ScriptLineKind::UploadData:
        sent = command.SendFiles(parsed.Command, parsed.Files, false, *Callback());
        break;
    case ScriptLineKind::UploadText:
        sent = command.SendFiles(parsed.Command, parsed.Files, true, *Callback());
        break;
    default: {
        std::string reason;
        sent = command.ReceiveFile(parsed.Command, parsed.Files.front(), parsed.Kind == ScriptLineKind::DownloadText,
                                   *Callback(), reason);
        if (!reason.empty()) {   // the folder cannot take the file: the line is refused
            Task()->Abort(reason);
            return false;
        }
        break;
    }
    }
    return Sent(sent, Utf8LineToAnsi(line));
}

void TScriptJobs::CommandCallback(TTcpClientItem*, void*, int32_t, const std::string& command,
                                  const std::string& answer, TResponseCategory category)
{
    if (!ScriptTask().WriteAnswer(command, answer, category))
        return;   // aborted: the result file cannot be written
    Dispatch(
        "TScriptJobs", category, [&] { Ready(); },
        [&] {
            Task()->HandleCommandError(answer);
            if (category == Category::FileDoesNotExist)
                Task()->SetStatusText(
                    Format(TranslateResourceString("File does not exist: %s", "Tasks"), {answer}));
            else
                Task()->SetStatusText(Format("%s (%s)", {Task()->StatusText(), command}));
        });
}
