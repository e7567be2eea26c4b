#pragma once

// A table of lines for a highlighter's line scanner: each line, scanned from
// its range, gives its tokens and the range it ends in.

#include "compo/SynHighlighter.h"

#include <gtest/gtest.h>

#include <vector>

struct ScanCase {
    const char* line;
    int range;
    std::vector<TSynToken> tokens;
    int rangeAfter;
};

inline void ExpectScans(const TSynScanner& scan, const std::vector<ScanCase>& cases)
{
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<TSynToken> tokens;
        EXPECT_EQ(scan(c.line, c.range, tokens), c.rangeAfter);
        EXPECT_EQ(tokens, c.tokens);
    }
}
