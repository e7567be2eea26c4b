// Section files: every value of a key line, written into a new text and read
// again, comes back as it was read.

#include "tests/fuzz/FuzzTarget.h"

#include "commonlib/ZelSection.h"

#include <vector>

TAVRIK_FUZZ_TARGET(section)
{
    const std::string none = "\x01none";
    TSections text;
    text.SetTextStr(FuzzText(data, size));
    TSections written;
    std::vector<std::pair<std::string, std::string>> keys;
    for (const std::string& section : text.GetSectionNames()) {
        // A header such as "[a]#" names a section that no header written as
        // "[name]" can name again (the "#" then starts a comment): left out.
        std::string name, comment;
        if (!text.IsSectionLine("[" + section + "]", name, comment) || name != section)
            continue;
        for (const std::string& key : text.ReadSectionKeys(section)) {
            // Bare lines count as keys too, but only key lines are values to write.
            const int index = text.KeyIndex(section, key);
            if (index < 0 || text.StripLineComment(text[index]).find('=') == std::string::npos)
                continue;
            // A value holding both a double quote and a "#" may have no form
            // that reads back: the line grammar has no escape that reading
            // takes away. Such values are left out.
            const std::string value = text.ReadString(section, key, none);
            if (value.find('"') != std::string::npos && value.find('#') != std::string::npos)
                continue;
            written.WriteString(section, key, value);
            keys.emplace_back(section, key);
        }
    }
    TSections reread;
    reread.SetTextStr(written.Text());
    for (const auto& [section, key] : keys) {
        const std::string value = text.ReadString(section, key, none);
        FUZZ_CHECK(reread.ReadString(section, key, none) == value,
                   "[" + section + "] " + key + "=" + value + " reads otherwise once written:\n" + written.Text());
    }
}
