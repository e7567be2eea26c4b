#pragma once

// What the appliance's "web" log lines carry besides the items of every
// generated line: the requested path ("arg"), one of a few pages, one of
// them with characters that HTML must escape.

#include <string>

namespace appliance {

bool isWebFamily(const std::string& family);
// The items of line number n (from 0), each after a blank.
std::string webLogItems(long long n);

} // namespace appliance
