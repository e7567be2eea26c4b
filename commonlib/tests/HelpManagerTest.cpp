#include "commonlib/HelpManager.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelGridFont.h"

#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

std::string Digest16(const std::string& key)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Md5)
        .toHex()
        .left(16)
        .toStdString();
}

TEST(HelpManager, AddressesOfAlarmAndVulnerabilityPages)
{
    const THelpManager english("session", "https://kb.example/zel", "ENG");
    const THelpManager french("session", "https://kb.example/zel", "fra");
    struct Case {
        std::string url, expected;
    };
    const Case cases[] = {
        {english.GetAlarmUrl(1207, "Web attacks"), "https://kb.example/zel/us/" + Digest16("ALARMWeb attacks.1207") + ".html"},
        {french.GetAlarmUrl(12, "Malware"), "https://kb.example/zel/fr/" + Digest16("ALARMMalware.12") + ".html"},
        {english.GetProtocolAlarmUrl(2), "https://kb.example/zel/us/" + Digest16("ALARMprotocol_2") + ".html"},
        {french.GetVulnerabilityUrl("CVE-1"), "https://kb.example/zel/fr/" + Digest16("VULNCVE-1") + ".html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.url, c.expected);
    }
}

TEST(HelpManager, LocalAlarmFileTakesHtmlElseHtm)
{
    TempFolder folder;
    const TPath program = folder.Root() / "";
    QDir().mkpath(PathToQString(program / "Documents/Alarms/ENG"));
    folder.Write("Documents/Alarms/ENG/Web attacks_1207.html", "<p>help</p>");
    folder.Write("Documents/Alarms/ENG/a_b_c_d_e_f_g_h_i_5.html", "<p>help</p>");
    folder.Write("Documents/Alarms/ENG/Attaques r\xe9seau_300.html", "<p>aide</p>");   // the name on the disk in UTF-8
    struct Case {
        const char* name;
        int alarm;
        TPath expected;
    };
    const Case cases[] = {
        {"Web attacks", 1207, program / "Documents/Alarms/ENG/Web attacks_1207.html"},
        {"Web attacks", 1208, program / "Documents/Alarms/ENG/Web attacks_1208.htm"},
        {"a\"b*c/d:e<f>g?h\\i", 5, program / "Documents/Alarms/ENG/a_b_c_d_e_f_g_h_i_5.html"},
        {"Attaques r\xe9seau", 300, program / "Documents/Alarms/ENG/Attaques r\xc3\xa9seau_300.html"},   // 8-bit text, the name on the disk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlarmHelpFileNameIn(program, c.name, c.alarm, "ENG"), c.expected);
    }
}

TEST(GridLayout, RestoredOnlyWhenStored)
{
    TestApp();
    QTreeWidget grid;
    grid.setColumnCount(3);
    grid.header()->resizeSection(1, 140);
    EXPECT_FALSE(LoadTreeListLayout(grid.header(), "LayoutTestGrid"));
    EXPECT_EQ(grid.header()->sectionSize(1), 140);

    grid.header()->moveSection(2, 0);
    grid.header()->resizeSection(1, 77);
    SaveTreeListLayout(grid.header(), "LayoutTestGrid");
    QTreeWidget other;
    other.setColumnCount(3);
    ASSERT_TRUE(LoadTreeListLayout(other.header(), "LayoutTestGrid"));
    EXPECT_EQ(other.header()->sectionSize(1), 77);
    EXPECT_EQ(other.header()->logicalIndex(0), 2);
}

} // namespace
