// Console scripts: whatever the script line and the appliance's values, a
// parsed line is refused with a command-value error or gives one command
// line, and file names that hold no line break or NUL but the CR LF after
// each name.

#include "tests/fuzz/FuzzTarget.h"

#include "console/project/OObjects.h"
#include "console/tasks/OScriptCmd.h"
#include "console/tasks/OScriptJobs.h"
#include "firewall/modules/src/CommandValue.h"

namespace {

bool BreaksALine(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

} // namespace

TAVRIK_FUZZ_TARGET(scripts)
{
    // The first line holds the appliance's values, separated by "|"; the
    // others are script lines.
    const std::vector<std::string> lines = SplitFuzzText(FuzzText(data, size), '\n');
    std::vector<std::string> values = SplitFuzzText(lines[0], '|');
    values.resize(6);
    TClient client(values[0]);
    client.SetAddress(values[1]);
    client.Attributs().SetValue("Serial", values[2]);
    client.Company = values[3];
    client.City = values[4];
    client.Description = values[5];
    const TScriptContext context{&client, 46000.5, "/opt/cockpit/", "/home/user/scripts/"};
    for (size_t i = 1; i < lines.size(); ++i) {
        TParsedCmd parsed;
        try {
            parsed = ParseScriptLine(lines[i], context);
        } catch (const ECommandValueError&) {
            continue;
        }
        FUZZ_CHECK(!BreaksALine(parsed.Command), "<" + lines[i] + "> gives the command <" + parsed.Command + ">");
        std::string names = parsed.FileData;
        if (parsed.Kind == ScriptLineKind::UploadData || parsed.Kind == ScriptLineKind::UploadText) {
            for (size_t at = names.find("\r\n"); at != std::string::npos; at = names.find("\r\n", at))
                names.erase(at, 2);
        }
        FUZZ_CHECK(!BreaksALine(names), "<" + lines[i] + "> gives the file names <" + parsed.FileData + ">");
    }
}
