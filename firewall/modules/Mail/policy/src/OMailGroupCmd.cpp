/*
 * Asks for the mail groups and turns their section headers into one text, leaving the other answer
 * lines out.
 */
#include "firewall/modules/Mail/policy/src/OMailGroupCmd.h"

#include "commonlib/ZelString.h"

bool TMailGroupCmd::LoadNamesAsText(std::string& text)
{
    TStringList lines;
    if (!SendCommandToList(kList, &lines, 1, 0, 1))
        return false;
    std::string names;
    const std::string prefix = "[Group ";
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = Trim(lines[i]);
        // "[Group ]" has 8 characters and is skipped; "[Group a]" has 9 and gives "a".
        if (line.size() > prefix.size() + 1 && line.compare(0, prefix.size(), prefix) == 0 && line.back() == ']')
            names += line.substr(prefix.size(), line.size() - prefix.size() - 1) + "\r\n";
    }
    text = names;
    return true;
}
