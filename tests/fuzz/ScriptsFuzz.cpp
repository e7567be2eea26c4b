// Console scripts: whatever the script's text and the appliance's values,
// each line the script's reader gives is refused with a command-value error
// or gives one command line, and file names that hold no line break or NUL.

#include "tests/fuzz/FuzzTarget.h"

#include "console/project/OObjects.h"
#include "console/tasks/OScriptCmd.h"
#include "console/tasks/OScriptJobs.h"
#include "firewall/modules/src/CommandValue.h"

#include "commonlib/FileSystemName.h"

#include <algorithm>
#include <sstream>

namespace {

bool BreaksALine(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

} // namespace

TAVRIK_FUZZ_TARGET(scripts)
{
    // The first line holds the appliance's values, separated by "|"; the
    // rest is the script's text.
    const std::string text = FuzzText(data, size);
    const size_t end = std::min(text.find('\n'), text.size());
    std::vector<std::string> values = SplitFuzzText(text.substr(0, end), '|');
    values.resize(6);
    TClient client(values[0]);
    client.SetAddress(values[1]);
    client.Attributs().SetValue("Serial", values[2]);
    client.Company = values[3];
    client.City = values[4];
    client.Description = values[5];
    const TScriptContext context{&client, 46000.5, "/opt/cockpit/", "/home/user/scripts/"};
    std::istringstream script(text.substr(std::min(end + 1, text.size())));
    for (std::string line; ReadScriptLine(script, line);) {
        TParsedCmd parsed;
        try {
            parsed = ParseScriptLine(line, context);
        } catch (const ECommandValueError&) {
            continue;
        }
        FUZZ_CHECK(!BreaksALine(parsed.Command), "<" + line + "> gives the command <" + parsed.Command + ">");
        for (const TPath& file : parsed.Files)
            FUZZ_CHECK(!BreaksALine(file.Bytes()), "<" + line + "> gives the file name <" + PathToAnsi(file) + ">");
    }
}
