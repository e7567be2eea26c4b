#pragma once

// An emulated appliance for the directory windows: its directory (none,
// internal or external), no certificate authority, the authentication area,
// and the hosts and the Kerberos service the windows choose.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace ldaptest {

using Lines = std::vector<std::string>;

inline constexpr const char* kObjects = R"(
[host ldap1]
ip=192.168.10.5
comment=directory of the head office
[host ldap2]
ip=192.168.10.6
[host dc1]
ip=192.168.20.10
[service kerberos_udp]
port=88
proto=udp
)";

// Mappable attributes and the template of an Active Directory domain.
inline constexpr const char* kMappable = R"([mappable]
attribute=uid
attribute=mail
attribute=cn
attribute=member
[ldapmaps]
line=[ActiveDirectory]
line=uid=sAMAccountName
line=member=memberOf
line=[OpenLDAP]
line=uid=uid
line=mail=mail
)";

// A user of the directory, read with the session's objects.
inline constexpr const char* kUsers = R"(
[user uid=ann,ou=users,o=corp]
sn=Analyst
uid=ann

[usergroup cn=staff,ou=groups,o=corp]
member=uid=ann,ou=users,o=corp
)";

inline constexpr const char* kNoDirectory = "[directory]\n";

// The VPN certificate store: an authority whose name on the appliance differs from the one shown.
inline constexpr const char* kCertificates = "[cert Corp_Root_CA]\ntype=ca\nlabel=Corp Root CA\n";

inline std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// A message as its box shows it: line breaks as line feeds.
inline std::string Box(int number)
{
    std::string text = Msg(number);
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

class LdapWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // rights: those the administrator holds (empty: every right).
    void Open(int version, const std::string& ldap, const std::vector<std::string>& rights = {},
              const char* pki = "[ca]\ninitialized=0\n")
    {
        TestApp();
        // The directory's windows send with the rights $1, $2 and $4 asked together.
        StartApplianceAs(version,
                         {{"ldap.txt", ldap + kMappable}, {"auth.txt", authArea}, {"pki.txt", pki},
                          {"certs.txt", kCertificates}, {"objects.txt", kObjects}, {"users.txt", kUsers}},
                         rights, 0x7);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        mark = Received().size();
    }
    static void Settle() { sessiontest::RunEvents(20); }
    TFWObjectV2* Object(const char* name) const { return session->GetObjectList().FindObjectAnyKind(name); }
    // The commands received since the last call.
    Lines Sent() { return ReceivedSince(mark); }
    // Those of one area.
    static Lines Only(const Lines& sent, const std::string& prefix)
    {
        Lines lines;
        for (const std::string& line : sent)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("LDAP_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    size_t mark = 0;
    std::string authArea;   // the authentication area the appliance starts with
};

} // namespace ldaptest
