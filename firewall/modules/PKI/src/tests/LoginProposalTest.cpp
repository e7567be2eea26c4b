// The login proposed for a user request: the format's tokens, their
// lengths and letter cases, the names made safe first, other characters
// copied.

#include "firewall/modules/PKI/src/LoginProposal.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginProposal, TheFormatBuildsTheLogin)
{
    struct Case {
        const char* format;
        const char* last;
        const char* first;
        const char* login;
    };
    const Case cases[] = {
        {"%f1%l", "Smith", "John", "jsmith"},
        {"%F1%L", "Smith", "John", "JSMITH"},
        {"%f.%l", "Smith", "John", "john.smith"},
        {"%l3%f2", "Smith", "John", "smijo"},
        {"%f20", "Smith", "John", "john"},
        {"%f0x", "Smith", "John", "x"},
        {"u-%l", "O'Neil", "Ann", "u-o_neil"},
        {"%f%l", "M\xFCller", "J\xE9r\xF4me", "jeromemuller"},
        {"%l", "smith@corp", "", "smith_corp"},
        {"100%", "Smith", "John", "100%"},
        {"%x%l", "Smith", "John", "%xsmith"},
        {"%f99999999999999999999", "Smith", "John", "john"},
        {"", "Smith", "John", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLoginProposal(c.format, c.last, c.first), c.login) << c.format;
}

} // namespace
