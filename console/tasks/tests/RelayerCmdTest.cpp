// The console's information answers as the appliances write them: every
// field of "COCKPIT GETINFOS" with its defaults and high-availability forms,
// an unknown branding refused with a clear text, and "COCKPIT GETSTATUS" in
// both alarm-count forms with its load details.

#include "console/tasks/ORelayerCmd.h"

#include "console/project/DefClientInfos.h"

#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/ZelDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// No test here connects the session: the answers are put straight into the command. The members
// depend on each other in the order they are declared, the session on the list and the command on
// the session, so that order has to stay.
class RelayerCmdTest : public ::testing::Test {
protected:
    // The answer's sections as the command holds them.
    TRelayerCmd& Answer(const std::string& sections)
    {
        // The tests give several answers to the same command, so the sections of the previous one
        // are dropped first. The returned reference lets a parse call follow directly.
        command_.GetSections().Clear();
        command_.GetSections().SetTextStr(sections);
        return command_;
    }

    TTCPClientList list_;
    TFirewallSession session_ { &list_, "10.0.0.1", "admin", "admin",
        TSessionOptions { .ThreadEndsItself = true, .NoMessages = true, .WaitWindowEnabled = false } };
    TRelayerCmd command_{&session_};
};

// Builds the expected value of a date text: At(2026, 12, 20, 6, 15, 0) stands for "2026-12-20
// 06:15:00".
TDateTime At(int year, int month, int day, int hour, int minute, int second)
{
    TDateTime value = 0;
    TryEncodeDateTime({year, month, day, hour, minute, second, 0}, value);
    return value;
}

TEST_F(RelayerCmdTest, TheInformationAnswerFillsEveryFieldWithItsDefaults)
{
    TClientInfos infos;
    Answer("[Information]\nSerial=SN1\nFirmware=9.1.0.0\nOEM=tavrik\nProductModel=TVM200\nHA=on\n"
           "PeerSerial=SN1P\nPeerFirmware=9.1.0.0\nPeerOtherPartitionFirmware=9.0.2.0\n"
           "GMTBootDate=2026-12-20 06:15:00\nGMTDate=2026-12-27 05:30:00\nGMTOffset=+0100\n"
           "CurrentPartition=Backup\nOtherPartitionVersion=9.0.2.0\nLastSaveToOtherPartition=2026-12-01 03:00:00\n")
        .ParseInfos(infos);
    EXPECT_EQ(infos.Serial, "SN1");
    EXPECT_EQ(infos.Firmware, "9.1.0.0");
    // The answer says "tavrik" and the name found is "Tavrik", so the branding is matched without
    // regard to letter case. The same goes for HA, written "on" here and "On" in the next test.
    EXPECT_EQ(BrandingNames[infos.Branding], "Tavrik");
    EXPECT_EQ(infos.ProductModel, "TVM200");
    EXPECT_EQ(infos.HAFlags, TClientInfos::haOn | TClientInfos::haPeerKnown);
    EXPECT_EQ(infos.PeerSerial, "SN1P");
    EXPECT_EQ(infos.PeerOtherPartitionFirmware, "9.0.2.0");
    EXPECT_EQ(infos.GMTBootDate, At(2026, 12, 20, 6, 15, 0));
    EXPECT_EQ(infos.GMTDate, At(2026, 12, 27, 5, 30, 0));
    EXPECT_EQ(infos.GMTOffset, "+0100");
    // "Backup" gives 2; an answer without the field gives 0, as checked below.
    EXPECT_EQ(infos.CurrentPartition, 2);
    EXPECT_EQ(infos.LastSaveToOtherPartition, At(2026, 12, 1, 3, 0, 0));

    // infos is reused on purpose: it still holds the values of SN1, so the empty and zero results
    // below show that parsing resets the fields this answer leaves out. The defaults are not all
    // empty: the offset becomes "0" and the other partition's version "none".
    Answer("[Information]\nSerial=SN2\nOEM=Partner\n").ParseInfos(infos);   // cleared first
    EXPECT_EQ(infos.Serial, "SN2");
    EXPECT_EQ(infos.Firmware, "");
    EXPECT_EQ(infos.GMTOffset, "0");
    EXPECT_EQ(infos.CurrentPartition, 0);
    EXPECT_EQ(infos.OtherPartitionVersion, "none");
    EXPECT_EQ(infos.HAFlags, TClientInfos::haOff);
    EXPECT_EQ(infos.GMTBootDate, 0);
}

TEST_F(RelayerCmdTest, ThePeerIsReadOnlyWhenItIsKnown)
{
    // Every case sends PeerFirmware, so an empty result shows that the peer's fields were skipped,
    // not that they were missing. With HA on, an empty serial counts as unavailable just like the
    // exact word "Unavailable"; with HA off or empty, even a given serial is ignored.
    const struct {
        const char* ha;
        const char* peer;
        uint8_t flags;
        const char* peerFirmware;
    } cases[] = {
        {"On", "SN1P", TClientInfos::haOn | TClientInfos::haPeerKnown, "9.1.0.0"},
        {"On", "Unavailable", TClientInfos::haOn | TClientInfos::haPeerUnavailable, ""},
        {"On", "", TClientInfos::haOn | TClientInfos::haPeerUnavailable, ""},
        {"On", "unavailable", TClientInfos::haOn | TClientInfos::haPeerKnown, "9.1.0.0"},   // case-sensitive
        {"Off", "SN1P", TClientInfos::haOff, ""},
        {"", "SN1P", TClientInfos::haOff, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ha) + "/" + c.peer);
        // A new object for each case, so no flag or firmware can be left from the case before.
        TClientInfos infos;
        Answer(std::string("[Information]\nOEM=Tavrik\nHA=") + c.ha + "\nPeerSerial=" + c.peer +
               "\nPeerFirmware=9.1.0.0\n")
            .ParseInfos(infos);
        EXPECT_EQ(infos.HAFlags, c.flags);
        EXPECT_EQ(infos.PeerFirmware, c.peerFirmware);
    }
}

TEST_F(RelayerCmdTest, AnUnknownBrandingIsRefusedWithAClearText)
{
    TClientInfos infos;
    // "Tavrik2" begins with a known branding, which shows that the whole name has to match.
    for (const char* oem : {"Acme", "Tavrik2"}) {
        SCOPED_TRACE(oem);
        try {
            Answer(std::string("[Information]\nSerial=SN1\nOEM=") + oem + "\n").ParseInfos(infos);
            // Reached only when ParseInfos returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Invalid branding");
        }
    }
}

TEST_F(RelayerCmdTest, TheStatusAnswerInBothAlarmCountForms)
{
    // Most details are a value and its maximum; the others are forms that cannot be used: a
    // maximum of 0 (Ethernet), a value that is no number (Daemon), three parts (MinorAlarm) and no
    // maximum at all (MajorAlarm). Each of these has to give {0, 0} and must not disturb the rest
    // of the answer.
    const std::string details = "[Status]\nSystem=1/3\nSecurity=2/3\n[SystemDetail]\nLog=25/100\nCPU=1/8\nHA=1/3\n"
                                "Ethernet=50/0\nDaemon=x/12\n[SecurityDetail]\nMinorAlarm=5/50/1\nMajorAlarm=3\n"
                                "ZELMemory=300/1000\n";
    TClientStatus status;
    status.BootDate = 1;
    // With true the answer carries running alarm identifiers, and the new alarms are the distance
    // between two answers. It therefore takes two parses into the same status: major 41 then 44
    // gives 3 new, minor 307 twice gives 0.
    Answer(details + "[AlarmCount]\nMajorId=41\nMinorId=307\n").ParseStatus(status, true);
    Answer(details + "[AlarmCount]\nMajorId=44\nMinorId=307\n").ParseStatus(status, true);
    EXPECT_EQ(status.SystemLevel(), 1);
    EXPECT_EQ(status.SecurityLevel(), 2);
    EXPECT_EQ(status.CurrentMajorId(), 44);
    EXPECT_EQ(status.NewMajorAlarms(), 3);
    EXPECT_EQ(status.NewMinorAlarms(), 0);
    // Each pair is the percentage and then the raw value: CPU=1/8 gives 12 and 1, HA=1/3 gives 33
    // and 1, and ZELMemory=300/1000 gives 30 and 300.
    const TStatusDetail system[] = {{25, 25}, {12, 1}, {33, 1}, {0, 0}, {0, 0}};   // 12.5 rounds to even
    const TStatusDetail security[] = {{0, 0}, {0, 0}, {30, 300}};
    for (size_t i = 0; i < std::size(system); ++i)
        EXPECT_EQ(status.SystemDetails[i], system[i]) << "system detail " << i;
    for (size_t i = 0; i < std::size(security); ++i)
        EXPECT_EQ(status.SecurityDetails[i], security[i]) << "security detail " << i;

    // With false the answer holds the counts themselves, so a single parse is enough and 2 and 7
    // are taken as they are. No identifier comes with this form, and the current one stays 0.
    TClientStatus older;
    Answer(details + "[AlarmCount]\nMajor=2\nMinor=7\n").ParseStatus(older, false);
    EXPECT_EQ(older.NewMajorAlarms(), 2);
    EXPECT_EQ(older.NewMinorAlarms(), 7);
    EXPECT_EQ(older.CurrentMajorId(), 0);
}

} // namespace
