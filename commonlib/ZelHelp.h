#pragma once

#include <array>
#include <string>
#include <string_view>

// Help pages of the intrusion-prevention alarms, signatures and vulnerabilities:
// the template file of each kind and the fields that fill it.
struct THelpFileProp {
    std::string templateFile;
    std::string templateText; // empty here; the help manager loads it from templateFile
    std::string keyPrefix;
    // Comma-separated field names; "name:in:list" pairs a field with a list
    // whose name begins with the kind's prefix.
    std::string fieldList;
};

struct THelpToken2HtmlTag {
    std::string_view openToken;
    std::string_view closeToken;
    std::string_view htmlFormat;
};

// One entry per kind: system alarms, protocol alarms, signatures, vulnerabilities.
extern const std::array<std::string_view, 4> HelpKindPrefixes;
extern const std::array<THelpFileProp, 4> HelpFileProps;
extern const std::array<THelpToken2HtmlTag, 1> HelpTokenTags;
