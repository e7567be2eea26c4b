/*
 * Checks how view settings behave in memory and how settings entries live inside a project
 * archive. The view tests change bounds and columns, reset them and read them back. The archive
 * tests write a project holding one document entry to a temporary folder, then save, load and
 * re-password a one-value settings class next to that entry. The steps of the long archive test
 * build on one another: a later check reads the file in the state the earlier saves and password
 * changes left it, so they cannot be reordered.
 */
#include "console/project/OProjectSettings.h"
#include "console/project/OViewData.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ProjectArchive.h"

#include "commonlib/ZelXML.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(ViewData, Bounds)
{
    struct Case {
        int32_t left, width, right, readWidth;
    };
    // Bound 2 is a width, while the view stores a right edge: left 10 and width 500 give Right
    // 510, and the width reads back as 500. A negative left counts as 0, so -1 and 500 give 500,
    // not 499.
    const Case cases[] = {{-1, 500, 500, 500}, {10, 500, 510, 500}, {0, 300, 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        TViewData view(vtTask);
        view.SetBound(0, c.left);
        view.SetBound(2, c.width);
        EXPECT_EQ(view.Right, c.right);
        EXPECT_EQ(view.GetBound(2), c.readWidth);
    }
    TViewData view(vtManager);
    EXPECT_EQ(view.Right, 880);
    EXPECT_EQ(view.WindowState, wsNormal);
    view.Left = -5;
    view.Right = 300;
    EXPECT_EQ(view.GetBound(2), 300);
    // An index that stands for no bound reads as 0 instead of failing.
    EXPECT_EQ(view.GetBound(7), 0);
    view.Reset();
    EXPECT_EQ(view.Left, -1);
    EXPECT_EQ(TViewData().WindowState, wsMaximized);
    EXPECT_EQ(StrToWindowState("WSMINIMIZED"), wsMinimized);
    // Unknown text falls back to wsNormal, while a known name is matched whatever its case, as the
    // line above shows.
    EXPECT_EQ(StrToWindowState("big"), wsNormal);
    EXPECT_EQ(WindowStateToStr(wsMaximized), "wsMaximized");
}

TEST(ViewData, FlatColumns)
{
    TFlatViewData flat;
    ASSERT_EQ(flat.Columns().size(), 22u);
    EXPECT_EQ(flat.Columns()[19].Caption, "Custom Field 1");
    EXPECT_TRUE(flat.Columns()[19].ColVisible);
    EXPECT_FALSE(flat.FindColumn("custom2")->ColVisible);
    // The name differs from the existing column only in case, so nothing is added and the count
    // stays at 22.
    flat.AddColumn("SERIAL", "again", false, 40, 1, 0);
    EXPECT_EQ(flat.Columns().size(), 22u);
    flat.SetColumnVisible("Name", false);
    flat.SetColumnWidth("Serial", 300);
    flat.SetColumnIndex("Serial", 2);
    // An unknown column name has to be ignored quietly; the checks below must still find the
    // others intact.
    flat.SetColumnGroupIndex("Nothing", 2);
    flat.ResetColumns();
    EXPECT_TRUE(flat.FindColumn("Name")->ColVisible);
    EXPECT_EQ(flat.FindColumn("Serial")->ColWidth, 120);
    EXPECT_EQ(flat.FindColumn("Serial")->ColIndex, 7);
    flat.Left = 50;
    flat.Reset();
    EXPECT_EQ(flat.Left, 0);
    EXPECT_EQ(flat.WindowState, wsMaximized);
}

// Smallest settings class that can be stored: one string under the document's root. Clear counts
// as much as the other two, because a Load that finds no entry must leave Value empty.
class TOneValue : public TProjectSettings {
public:
    using TProjectSettings::TProjectSettings;
    std::string Value;
    void ReadFromXml(TZelXmlFiller& xml) override { Value = xml.Root()->ReadString("Value", ""); }
    void WriteToXml(TZelXmlFiller& xml) const override { xml.Root()->WriteString("Value", Value); }
    void Clear() override { Value.clear(); }
};

std::string ReadBytes(const TPath& path)
{
    std::ifstream in(path.Bytes(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProjectSettings, EntriesOfTheArchive)
{
    QTemporaryDir dir;
    const std::string project = (QStringToPath(dir.path()) / "site.ckp").Bytes();
    TProjectArchive archive;
    archive.Put("site.rly", "<Tavrik/>");
    archive.Write(project);

    TOneValue views(0);
    EXPECT_EQ(views.Extension(), ".vie");
    EXPECT_EQ(SettingsFileName(project, ".vie"), "site.vie");
    EXPECT_FALSE(views.Exists(project));
    views.Value = "kept";
    EXPECT_FALSE(views.Load(project, ""));   // no entry: cleared
    EXPECT_EQ(views.Value, "");
    views.Value = "three views";
    ASSERT_TRUE(views.Save(project, "pw"));
    EXPECT_TRUE(views.Exists(project));

    // The extension selects the same entry as number 0 does, and its case does not matter.
    TOneValue read(".VIE");
    EXPECT_FALSE(read.Load(project, "other"));
    ASSERT_TRUE(read.Load(project, "pw"));
    EXPECT_EQ(read.Value, "three views");

    TOneValue desktop(1);
    EXPECT_FALSE(desktop.ChangePassword(project, "pw", "new"));   // no entry
    const std::string before = ReadBytes(project);
    // Equal old and new passwords succeed without a look at the entry, which desktop does not even
    // have here, and without rewriting the file.
    EXPECT_TRUE(desktop.ChangePassword(project, "same", "same"));
    EXPECT_EQ(ReadBytes(project), before);                        // untouched
    EXPECT_FALSE(views.ChangePassword(project, "wrong", "new"));
    // The refused change above must have left the entry under its old password, or this one would
    // fail.
    ASSERT_TRUE(views.ChangePassword(project, "pw", ""));
    ASSERT_TRUE(read.Load(project, ""));
    EXPECT_EQ(read.Value, "three views");
    archive.Read(project);
    // The document and the views: saving and changing the password replaced the views entry and
    // added no second one.
    EXPECT_EQ(archive.Entries.size(), 2u);

    std::ofstream((QStringToPath(dir.path()) / "text.ckp").Bytes()) << "not an archive";
    EXPECT_FALSE(views.Save((QStringToPath(dir.path()) / "text.ckp"), ""));
    EXPECT_EQ(ReadBytes((QStringToPath(dir.path()) / "text.ckp")), "not an archive");
}

TEST(ProjectSettings, TheEntryKeepsEveryLetterOfTheProjectsName)
{
    QTemporaryDir dir;
    struct Case {
        const char* base;   // UTF-8
    };
    // Names beyond ASCII are spelt as byte escapes, so the test does not depend on the encoding in
    // which the source is read.
    const Case cases[] = {{"site"}, {"r\xc3\xa9seau"}, {"\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 \xe7\x8e\x8b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const TPath project = QStringToPath(dir.path()) / (std::string(c.base) + ".ckp");
        TProjectArchive archive;
        archive.Put(std::string(c.base) + ".rly", "<Tavrik/>");
        archive.Write(project);
        TOneValue views(0);
        views.Value = "kept";
        ASSERT_TRUE(views.Save(project, ""));
        ASSERT_TRUE(archive.Read(project));
        ASSERT_EQ(archive.Entries.size(), 2u);
        EXPECT_EQ(QString::fromUtf8(archive.Entries[1].Name), QString::fromUtf8(c.base) + ".vie");
        TOneValue read(0);
        ASSERT_TRUE(read.Load(project, ""));
        EXPECT_EQ(read.Value, "kept");
    }
}

} // namespace
