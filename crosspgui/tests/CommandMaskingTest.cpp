/*
 * Checks that passwords and keys are replaced by <hidden> in commands and in answers, while the
 * rest of the text stays readable.
 */
#include "crosspgui/common/CommandMasking.h"

#include <gtest/gtest.h>

TEST(CommandMasking, SecretsAreHidden)
{
    struct Case {
        const char* command;
        const char* expected;
    };
    // Two kinds of masking meet here. Commands with a positional secret lose everything after the
    // command words, which come out in capitals. Elsewhere only the value after password=, key= or
    // bkey= goes: up to the next blank, to the closing quote, or to the end if the quote stays
    // open. An empty value is left as it is, and so is AUTH followed by a named argument.
    const Case cases[] = {
        {"config ldap password s3cret", "CONFIG LDAP PASSWORD <hidden>"},
        {"CONFIG CONSOLE SETPASSPHRASE a b c", "CONFIG CONSOLE SETPASSPHRASE <hidden>"},
        {"CONFIG BACKUP", "CONFIG BACKUP"},
        {"config backup password=abc list=all", "config backup password=<hidden> list=all"},
        {"USER PASSWORD uid=john PASSWORD=\"with blanks\" x=1", "USER PASSWORD uid=john PASSWORD=<hidden> x=1"},
        {"CA REMOVE password='q t'", "CA REMOVE password=<hidden>"},
        {"CA REMOVE password= name=x", "CA REMOVE password= name=x"},
        {"ca initialize password=\"open", "ca initialize password=<hidden>"},
        {"CONFIG AUTH RADIUS bkey=one key=two", "CONFIG AUTH RADIUS bkey=<hidden> key=<hidden>"},
        {"CONFIG AUTH ALTRADIUS key=k1", "CONFIG AUTH ALTRADIUS key=<hidden>"},
        {"AUTH admin 123456", "AUTH <hidden>"},
        {"AUTH ReqLevel=modify", "AUTH ReqLevel=modify"},
        {"AUTH", "AUTH"},
        {"  user password password=x", "  user password password=<hidden>"},
        {"SYSTEM PROPERTY", "SYSTEM PROPERTY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(maskSecrets(c.command), c.expected);
    }
}

TEST(CommandMasking, AnswerSecretsAreHidden)
{
    struct Case {
        const char* answer;
        const char* expected;
    };
    // Masking ends with the line: the \r\n after the password and the following Name= must
    // survive, or the answer would lose its structure.
    const Case cases[] = {
        {"101 code=00a00100 msg=\"Begin\"\r\n[Server]\r\nPassword=s3cret\r\nName=r1\r\n.\r\n100 code=00a00000 msg=\"Ok\"\r\n",
         "101 code=00a00100 msg=\"Begin\"\r\n[Server]\r\nPassword=<hidden>\r\nName=r1\r\n.\r\n100 code=00a00000 msg=\"Ok\"\r\n"},
        {"server=a key=abc bkey=\"x y\" port=1812", "server=a key=<hidden> bkey=<hidden> port=1812"},
        {"100 code=00a00000 msg=\"Ok\"\r\n", "100 code=00a00000 msg=\"Ok\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(maskAnswerSecrets(c.answer), c.expected);
    }
}
