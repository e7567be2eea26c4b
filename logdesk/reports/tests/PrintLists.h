#pragma once

#include "commonlib/StringList.h"

#include <ostream>

// Lists print as their lines in failure messages.
inline void PrintTo(const TStringList& list, std::ostream* out)
{
    *out << "{";
    for (const std::string& line : list)
        *out << " \"" << line << "\"";
    *out << " }";
}
