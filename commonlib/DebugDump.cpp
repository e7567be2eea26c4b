/*
 * Builds the indent, header line and masked secrets of the text dumps.
 */
#include "commonlib/DebugDump.h"

std::string DebugIndent(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "__";
    return text;
}

std::string DebugHeader(int depth, std::string_view className)
{
    std::string line = DebugIndent(depth) + std::string(className) + ".Debug  ";
    // A longer header stays whole; without the test the unsigned subtraction would wrap round.
    if (line.size() < 80)
        line.append(80 - line.size(), '-');
    return line;
}

std::string DebugMask(const std::string& secret)
{
    return secret.empty() ? std::string() : "*****";
}
