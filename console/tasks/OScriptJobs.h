#pragma once

// The script language: one line of a script file becomes one appliance
// command. Placeholders ("%FW_SERIAL%" and the others of the table) take the
// values of the appliance the script runs on, and file functions
// ("$SAVE_TO_DATA_FILE(...)" and the others) turn the line into an upload or
// a download. The interpreter of one run sends each line on its task's
// session and, on the answer, sets the task ready for the next line or stops
// it.

#include "console/tasks/OCmdJobs.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TClient;
class TScriptTask;

// The 24 placeholder names, without their "%" signs, in table order.
extern const std::array<std::string_view, 24> ScriptPlaceholderNames;
// The four file functions, without "$", in the order they are looked for.
extern const std::array<std::string_view, 4> ScriptFileFunctionNames;

// What the values of one line come from.
struct TScriptContext {
    const TClient* Client = nullptr;
    TDateTime Now = 0;
    TPath AppPath;      // the program's folder, ending with "/"
    TPath ScriptPath;   // the script folder, ending with "/"
};

// The date in the user's short date format and the time "hh:nn:ss" (left
// out at midnight), as the NOW placeholder and the result entries write it.
std::string ScriptDateTimeText(TDateTime value);
// The value of placeholder index (0 to 23) for the context's appliance.
std::string ScriptPlaceholderValue(size_t index, const TScriptContext& context);

// One parsed line.
struct TParsedCmd {
    uint8_t Kind = 0;        // ScriptLineKind
    std::string Command;     // the text to send
    std::vector<TPath> Files;   // kinds 1, 2: the files to upload, in their order; 3, 4: the one to write
};

// Parses one line (comment removed, trimmed): its file functions are taken
// out of the text first, then every placeholder of the command text and of
// the file names is replaced once, left to right, so that neither a value
// nor a name that a value holds is read again. Values from the appliance
// record that go into file names are cleaned into path components
// (CleanPathComponent), "\" in a file name is read as "/"; a value
// inside double quotes may hold no double quote. Raises ECommandValueError
// for a value with CR, LF or NUL (or a quote inside quotes), and for a line
// that holds one of them itself. The line is the script's (ReadScriptLine):
// read as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise; its
// command goes out as 8-bit text, its file names keep every letter.
TParsedCmd ParseScriptLine(const std::string& line, const TScriptContext& context);
// The next line of a script as the script holds it: lines end at CR, LF or
// CR LF, each taken without its comment (from "#" on) and trimmed, and empty
// ones are skipped. False at the end of the text.
bool ReadScriptLine(std::istream& in, std::string& line);

class TScriptJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;

    // Parses the line and queues it on the task's session; false when nothing
    // was queued (the task is then aborted with the reason).
    bool ExecuteLine(const std::string& line);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    TScriptTask& ScriptTask() const;
};
