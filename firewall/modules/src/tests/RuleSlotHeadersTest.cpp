// Lines that look half like a section header, or that no reader takes, in
// the rule sections of a slot: every reader keeps them where they are, once,
// save after save.

#include "firewall/modules/src/tests/RuleSlotReaders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int Occurrences(const TStringList& text, const std::string& line)
{
    return int(std::count(text.begin(), text.end(), line));
}

} // namespace

TEST(RuleSlotHeaders, HalfHeadersStayOnceInTheirSection)
{
    for (const TRuleSlotReader& reader : RuleSlotReaders()) {
        SCOPED_TRACE(reader.name);
        const std::string header = std::string("[") + reader.section + "]";
        const TStringList slot = { "[Config]", "Name=one", header, "[", "[Ex", "  " + header, "[Other]", "k=v" };
        const TStringList once = reader.readAndSave(slot);
        const TStringList twice = reader.readAndSave(once);
        EXPECT_EQ(once, twice) << once.Text() << "----\n" << twice.Text();
        for (const std::string& line : { std::string("["), std::string("[Ex") })
            EXPECT_EQ(Occurrences(twice, line), 1) << line;
        EXPECT_EQ(Occurrences(twice, "k=v"), 1);
        EXPECT_EQ(Occurrences(twice, "Name=one"), 1);
    }
}

TEST(RuleSlotHeaders, ALineNoReaderTakesStaysAsWritten)
{
    // A number too large for any field, first on its line: every reader
    // keeps the line as it stands (the first token is refused as the line
    // is set, before any rule is read).
    const std::string line = std::string(39, '7') + " x";
    for (const TRuleSlotReader& reader : RuleSlotReaders()) {
        SCOPED_TRACE(reader.name);
        const TStringList slot = { std::string("[") + reader.section + "]", line };
        TStringList saved;
        ASSERT_NO_THROW(saved = reader.readAndSave(slot));
        EXPECT_EQ(Occurrences(saved, line), 1) << saved.Text();
    }
}
