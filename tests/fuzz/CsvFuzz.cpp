// CSV tables: the rows read, saved and read again, are the same rows.

#include "tests/fuzz/FuzzTarget.h"

#include "commonlib/ZelCSV.h"

namespace {

// The word "row" and the brackets keep apart what plain joining would merge: a row without fields
// gives "row #<>", one with a single empty field "row <> #<>".
std::string Rows(const TZelCSV& table)
{
    std::string rows;
    for (int r = 0; r < table.Count(); ++r) {
        const TZelCSVItem& row = *table.GetItem(r);
        rows += "row";
        for (const std::string& field : row)
            rows += " <" + field + ">";
        rows += " #<" + row.Comment + ">\n";
    }
    return rows;
}

} // namespace

TAVRIK_FUZZ_TARGET(csv)
{
    EnsureQtApplication();
    TZelCSV first;
    // A failed load breaks the oracle here, where the address book targets return: whatever the
    // bytes are, they must read as a table.
    FUZZ_CHECK(first.LoadFromFile(WriteFuzzFile("table.csv", FuzzText(data, size))), first.LastError());
    const std::string saved = FuzzFolder() + "/saved.csv";
    first.SaveToFile(saved, "");
    TZelCSV second;
    FUZZ_CHECK(second.LoadFromFile(saved), second.LastError());
    FUZZ_CHECK(Rows(first) == Rows(second), "read:\n" + Rows(first) + "read again:\n" + Rows(second));
}
