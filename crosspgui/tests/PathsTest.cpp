/*
 * Checks how folder paths are composed from the user's home, the kind of program and the version,
 * and that only the expected folders are created. TemporaryHome redirects the environment first,
 * so these tests leave the real home alone. A last test, apart from paths, covers the modified
 * mark of ConfigItem.
 */
#include "crosspgui/common/ConfigItem.h"
#include "crosspgui/common/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// Points HOME and the XDG data folder at a temporary folder for one test.
class TemporaryHome
{
public:
    // The old values are taken in the initialiser list, before the body overwrites them, so the
    // destructor can put them back.
    TemporaryHome()
        : home(qEnvironmentVariable("HOME"))
        , dataHome(qEnvironmentVariable("XDG_DATA_HOME"))
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (dir.path() + "/.local/share").toLocal8Bit());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QString home;
    QString dataHome;
};

} // namespace

TEST(Paths, ProgramFolderByKind)
{
    EXPECT_EQ(Paths::programFolder(0, "9.1"), "Helm/9.1");
    EXPECT_EQ(Paths::programFolder(1, "9.1"), "Helm/9.1/Monitor");
    EXPECT_EQ(Paths::programFolder(5, "9.1"), "");
}

TEST(Paths, FoldersAreComposedUnderTheHome)
{
    // Must come before the table: its paths are computed while the table is built.
    TemporaryHome home;
    const QString data = home.path() + "/.local/share";
    struct Case {
        const char* name;
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {"data", Paths::dataDirectory(1, "9.1"), data + "/Tavrik/Helm/9.1/Monitor"},
        {"suite data", Paths::dataDirectory(0, "9.1"), data + "/Tavrik/Helm/9.1"},
        {"unknown kind", Paths::dataDirectory(5, "9.1"), data + "/Tavrik/"},
        {"local", Paths::localDataDirectory(1, "9.1"), data + "/Temp/Tavrik/Helm/9.1/Monitor"},
        {"logs", Paths::logDirectory(1, "9.1"), data + "/Tavrik/Helm/9.1/Monitor/Logs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_TRUE(Paths::documentsDirectory(1, "9.1").endsWith("/Tavrik/Helm/9.1/Monitor/Reports"));
    EXPECT_TRUE(Paths::documentsDirectory(1, "9.1").startsWith(home.path()));
}

TEST(Paths, MissingHomeNeverGivesAPathAtTheRoot)
{
    TemporaryHome home;
    // With an empty HOME, simply joining the parts would give "/.local/share", a folder at the
    // root of the disk.
    qputenv("HOME", "");
    qunsetenv("XDG_DATA_HOME");
    for (const QString& path : {Paths::dataDirectory(1, "9.1"), Paths::localDataDirectory(1, "9.1"),
                                Paths::documentsDirectory(1, "9.1")}) {
        SCOPED_TRACE(path.toStdString());
        const qsizetype maker = path.indexOf("/Tavrik/");
        // Fails both when the folder is absent (-1) and when it stands at the very start of the
        // path (0).
        ASSERT_GT(maker, 0);
        const QString base = path.left(maker);
        EXPECT_FALSE(base.startsWith("/.")) << "derived from the root";
        EXPECT_FALSE(QDir(base).isRoot());
        EXPECT_TRUE(QFileInfo(base).isAbsolute());
    }
}

TEST(Paths, CreateDirectoriesMakesDataAndLocalFolders)
{
    TemporaryHome home;
    Paths::createDirectories(1, "9.1");
    EXPECT_TRUE(QFileInfo(Paths::dataDirectory(1, "9.1")).isDir());
    EXPECT_TRUE(QFileInfo(Paths::localDataDirectory(1, "9.1")).isDir());
    EXPECT_FALSE(QFileInfo(Paths::logDirectory(1, "9.1")).exists());
    Paths::createDirectories(1, "9.1"); // existing folders stay as they are
    EXPECT_TRUE(QFileInfo(Paths::dataDirectory(1, "9.1")).isDir());
}

namespace {

// Opens the inherited modified mark to the test, which sets it with change() and reads it with
// isModified().
class Section : public ConfigItem
{
public:
    using ConfigItem::ConfigItem;
    void setDefaults() override {}
    void change() { modified = true; }
    bool isModified() const { return modified; }
};

} // namespace

TEST(ConfigItem, LoadAndSaveLeaveTheSectionUnchanged)
{
    Section section(nullptr);
    EXPECT_FALSE(section.isModified());
    section.change();
    section.load();
    EXPECT_FALSE(section.isModified());
    // The mark is set again, since load() has just cleared it and save() would otherwise have
    // nothing to prove.
    section.change();
    section.save();
    EXPECT_FALSE(section.isModified());
}
