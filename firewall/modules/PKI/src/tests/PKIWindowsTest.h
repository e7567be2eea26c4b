#pragma once

// An emulated appliance for the certificate authority's windows: its
// authority (none, or one made at a known pass phrase), its directory and
// authentication areas, with the rights the windows ask for.

#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace pkitest {

using Lines = std::vector<std::string>;

inline constexpr const char* kNoAuthority = "[ca]\ninitialized=0\n";
// The pass phrase of kAuthority and its SHA-256 digest.
inline constexpr const char* kPassphrase = "Corp-CA-pass";
inline constexpr const char* kAuthority = R"([ca]
initialized=1
o=Corp
ou=IT
l=Lyon
st=Rhone
c=FR
casize=2048
cadays=3650
crldays=30
usersize=1024
userdays=365
crldp=http://pki.corp/ca.crl|ldap://ldap.corp/cn=ca
notbefore=Jan  1 00:00:00 2026 GMT
notafter=Jan  1 00:00:00 2036 GMT
certificate=2d2d2d2d2d424547494e2043455254494649434154452d2d2d2d2d0a
crl=3082010a0a0b0c
passdigest=3765886492d68d05efb3cc1d23bc41775b3d402c1f4ee84debaf33acd3bb9de0
)";
inline constexpr const char* kInternalDirectory = "[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=SRP\n";

inline std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

class PKIWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // rights: those of the administrator (empty: every right).
    void Open(int version, const std::string& pki, const std::vector<std::string>& rights = {},
              const std::string& ldap = "[directory]\n", const std::string& extra = {})
    {
        TestApp();
        // Modification, user and PKI rights asked together.
        // The appliance's clock, which certificates are judged on.
        StartApplianceAs(version, {{"pki.txt", pki + extra}, {"auth.txt", ""}, {"ldap.txt", ldap}}, rights, 0xC1,
                         [](appliance::Config& c) { c.date = "2026-12-27 06:30:00"; });
        mark = Received().size();
    }
    static void Settle() { sessiontest::RunEvents(20); }
    // The commands received since the last call.
    Lines Sent() { return ReceivedSince(mark); }
    static Lines Only(const Lines& sent, const std::string& prefix)
    {
        Lines lines;
        for (const std::string& line : sent)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // The button clicked, every box answered (questions with yes); their texts.
    static std::vector<QString> Click(QPushButton* button, bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        button->click();
        Settle();
        return answers.texts;
    }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("PKI_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    size_t mark = 0;
};

} // namespace pkitest
