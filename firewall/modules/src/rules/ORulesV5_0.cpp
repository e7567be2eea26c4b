/*
 * Turns section text into trimmed rule lines, sets a lexer on one such line, and carries the
 * firewall objects that rules name from one object config to another.
 */
#include "firewall/modules/src/rules/ORulesV5_0.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"

namespace ORulesV5_0 {

std::vector<std::string> RuleLines(const TSections& text, const std::string& section)
{
    std::vector<std::string> lines;
    for (const std::string& raw : text.ReadSectionRaw(section)) {
        std::string line = Trim(raw);
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

void SetLexerLine(TZelGenericParser& lexer, const std::string& line)
{
    lexer.Clear();
    lexer.Add(line);
    lexer.Reset();
}

void CopyUsedObject(const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result,
    const OFWObjectsV5_0::TFWObject* object)
{
    // Several rules may name the same object, so a second call for it ends here without another
    // import.
    if (!object || result.FindOfKind(object->Kind, object->Name))
        return;
    std::string error;
    if (!result.ImportObject(*object, source, false, &error))
        DebugWriteLog("rules", "Object not copied whole: " + error, 0);
}

} // namespace ORulesV5_0
