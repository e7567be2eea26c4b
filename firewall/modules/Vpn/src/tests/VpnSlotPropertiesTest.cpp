// "VPN Slot Properties" over a slot's [Global] section: what opens, what
// OK writes, and the period that needs its number.

#include "firewall/modules/Vpn/src/FVPNSlotProp.h"
#include "firewall/modules/Vpn/src/ZelBTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAreArray;

// Each case loads a section, opens the dialog and writes back without touching a control. Keys
// already present keep their place, and missing ones follow in the order InternalPeers, UseOldSA,
// DumpCA, DumpCRL, DumpProg.
TEST(VpnSlotProperties, OpensFromTheSlotAndWritesItBack)
{
    struct Case {
        const char* global; // keys of [Global]
        const char* unit;   // shown on opening
        const char* number;
        bool crlEnabled;
        std::vector<std::string> written;
    };
    // The unit is read without regard to case, so 5/MIN shows Minutes and is written as 5/min. A
    // unit the dialog does not offer, as in 7/week, falls back to 1/day, number included.
    // DumpCRL=1 does not survive beside DumpCA=0.
    const Case cases[] = {
        {"", "Days", "1", false,
         {"InternalPeers=0", "UseOldSA=0", "DumpCA=0", "DumpCRL=0", "DumpProg=1/day"}},
        {"DumpCA=1\r\nDumpCRL=1\r\nDumpProg=5/MIN\r\n", "Minutes", "5", true,
         {"DumpCA=1", "DumpCRL=1", "DumpProg=5/min", "InternalPeers=0", "UseOldSA=0"}},
        {"DumpProg=7/week\r\nInternalPeers=1\r\nUseOldSA=yes\r\n", "Days", "1", false,
         {"DumpProg=1/day", "InternalPeers=1", "UseOldSA=1", "DumpCA=0", "DumpCRL=0"}},
        {"DumpCA=0\r\nDumpCRL=1\r\n", "Days", "1", false,
         {"DumpCA=0", "DumpCRL=0", "InternalPeers=0", "UseOldSA=0", "DumpProg=1/day"}},
        {"DumpCA=1\r\nDumpCRL=1\r\nDumpProg=12/Hour\r\n", "Hours", "12", true,
         {"DumpCA=1", "DumpCRL=1", "DumpProg=12/hour", "InternalPeers=0", "UseOldSA=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        TBTreeSections slot;
        slot.LoadFromText(std::string("[Global]\r\n") + c.global);
        TforVPNSlotProperties dialog(nullptr, slot);
        dialog.LoadFromSlot();
        EXPECT_EQ(dialog.cbDumpCRLFreqList->currentText().toStdString(), c.unit);
        EXPECT_EQ(dialog.cbDumpCRLFreq->currentText().toStdString(), c.number);
        EXPECT_EQ(dialog.gbCRLDumpFrequency->isEnabled(), c.crlEnabled);
        EXPECT_TRUE(dialog.bOK->isEnabled());
        dialog.WriteToSlot();
        std::vector<std::string> lines;
        for (const std::string& line : slot.ReadSectionLines("Global"))
            lines.push_back(line);
        EXPECT_THAT(lines, ElementsAreArray(c.written));
    }
}

TEST(VpnSlotProperties, APeriodWithoutItsNumberCannotBeConfirmed)
{
    TBTreeSections slot;
    slot.LoadFromText("[Global]\r\nDumpCA=1\r\nDumpCRL=1\r\nDumpProg=2/hour\r\n");
    TforVPNSlotProperties dialog(nullptr, slot);
    dialog.LoadFromSlot();
    EXPECT_EQ(dialog.cbDumpCRLFreqList->currentText().toStdString(), "Hours");
    // 2 is not among the numbers offered for hours, so nothing is selected and OK stays locked
    // until one is chosen; index 1 stands for 3, hence 3/hour below.
    EXPECT_EQ(dialog.cbDumpCRLFreq->currentIndex(), -1);
    EXPECT_FALSE(dialog.bOK->isEnabled()) << "\"/hour\" would be written";
    dialog.cbDumpCRLFreq->setCurrentIndex(1);
    EXPECT_TRUE(dialog.bOK->isEnabled());
    dialog.WriteToSlot();
    EXPECT_EQ(slot.ReadString("Global", "DumpProg", ""), "3/hour");
}

// The enabling runs as a chain: the authority's box opens the revocation list's box, and that one
// opens the period group.
TEST(VpnSlotProperties, TheRevocationListFollowsTheAuthority)
{
    TBTreeSections slot;
    slot.LoadFromText("[Global]\r\n");
    TforVPNSlotProperties dialog(nullptr, slot);
    dialog.LoadFromSlot();
    EXPECT_FALSE(dialog.cbDumpCRL->isEnabled());
    dialog.cbDumpCA->click();
    EXPECT_TRUE(dialog.cbDumpCRL->isEnabled());
    dialog.cbDumpCRL->click();
    EXPECT_TRUE(dialog.gbCRLDumpFrequency->isEnabled());
    // Clearing the first box has to uncheck the second and not just disable it, and the period
    // group closes with it.
    dialog.cbDumpCA->click();
    EXPECT_FALSE(dialog.cbDumpCRL->isChecked());
    EXPECT_FALSE(dialog.gbCRLDumpFrequency->isEnabled());
}

} // namespace
