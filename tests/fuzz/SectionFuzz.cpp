// Section files: every value read, written into a new text and read again,
// comes back as it was read.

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
        for (const std::string& key : text.ReadSectionKeys(section)) {
            written.WriteString(section, key, text.ReadString(section, key, none));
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
