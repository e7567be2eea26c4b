// Rule slots of both firmware generations (filter, address translation,
// URL): a slot read and saved, read and saved again, gives the same text, so
// that no line is lost or copied again by a save.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/src/tests/RuleSlotReaders.h"

TAVRIK_FUZZ_TARGET(rules)
{
    TStringList text;
    text.SetTextStr(FuzzText(data, size));
    for (const TRuleSlotReader& reader : RuleSlotReaders()) {
        const TStringList once = reader.readAndSave(text);
        const TStringList twice = reader.readAndSave(once);
        FUZZ_CHECK(once == twice, std::string(reader.name) + " saves otherwise the second time:\n" + once.Text()
                                      + "---- then:\n" + twice.Text());
    }
}
