// The directory settings and SSL VPN records: defaults, copies and comparisons.

#include "firewall/modules/src/model/OLdap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DirectoryRecords, DiffersComparesWhatTheKindHolds)
{
    TLdapInfo base;
    base.External = true;
    base.ExternalDirectory.Host = "ldap1";
    base.ExternalDirectory.AddMapping("mail=\"email\"");
    base.Method = "PLAIN";
    struct Case {
        const char* what;
        std::function<void(TLdapInfo&)> change;
        bool differs;
    };
    const Case cases[] = {
        {"a copy", [](TLdapInfo&) {}, false},
        {"method in another case", [](TLdapInfo& i) { i.Method = "plain"; }, false},
        {"backup port is compared (it is sent)", [](TLdapInfo& i) { i.ExternalDirectory.BackupPort = 636; }, true},
        {"host", [](TLdapInfo& i) { i.ExternalDirectory.Host = "ldap2"; }, true},
        {"password", [](TLdapInfo& i) { i.Password = "x"; }, true},
        {"mapping value", [](TLdapInfo& i) { i.ExternalDirectory.Mappings[0].Value = "mail"; }, true},
        {"one more mapping", [](TLdapInfo& i) { i.ExternalDirectory.AddMapping("cn=\"name\""); }, true},
        {"internal against external", [](TLdapInfo& i) { i.External = false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLdapInfo edited;
        edited.Assign(base);
        c.change(edited);
        EXPECT_EQ(edited.Differs(base), c.differs);
    }
    EXPECT_EQ(base.ExternalDirectory.Mappings[0].Value, "email") << "the quotes of a MAPS value are removed";
    EXPECT_EQ(TLdapExternal().Port, 389);

    // A copy of internal settings empties the external ones; the map sections are never copied.
    TLdapInfo copy;
    copy.ExternalDirectory.MapSections.LoadFromStrings(TStringList({"[own]"}));
    copy.Assign(base);
    EXPECT_EQ(copy.ExternalDirectory.Host, base.ExternalDirectory.Host);
    EXPECT_EQ(copy.ExternalDirectory.MapSections.Lines(), (std::vector<std::string>{"[own]"}));
    TLdapInfo internalSource;
    internalSource.Internal.Organisation = "corp";
    copy.Assign(internalSource);
    EXPECT_FALSE(copy.External);
    EXPECT_EQ(copy.Internal.Organisation, "corp");
    EXPECT_EQ(copy.ExternalDirectory.Host, "");
    EXPECT_TRUE(copy.ExternalDirectory.Mappings.empty());

    TLdapInfo internal, other;
    other.Internal.Organisation = "another";
    EXPECT_FALSE(internal.Differs(other)) << "organisation and domain component are not compared";
    other.Internal.ServerKey = "k";
    EXPECT_TRUE(internal.Differs(other));
}

} // namespace
