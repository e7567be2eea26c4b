// Rule slots of both firmware generations (filter, address translation,
// URL): a slot read and saved, read and saved again, gives the same text, so
// that no line is lost or copied again by a save.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/src/tests/RuleSlotReaders.h"

#include "commonlib/ZelString.h"

namespace {

// The readers trim every line: blanks at a line's end are no change.
TStringList RightTrimmed(const TStringList& text)
{
    TStringList lines;
    for (const std::string& line : text)
        lines.Add(TrimRight(line));
    return lines;
}

} // namespace

TAVRIK_FUZZ_TARGET(rules)
{
    TStringList text;
    text.SetTextStr(FuzzText(data, size));
    for (const TRuleSlotReader& reader : RuleSlotReaders()) {
        const TStringList once = reader.readAndSave(text);
        const TStringList twice = reader.readAndSave(once);
        FUZZ_CHECK(RightTrimmed(once) == RightTrimmed(twice), std::string(reader.name) + " saves otherwise the second time:\n" + once.Text()
                                      + "---- then:\n" + twice.Text());
    }
}
