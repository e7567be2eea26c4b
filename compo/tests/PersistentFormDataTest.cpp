// A form comes back where the user left it, kept on the screen; a layout
// file that is missing or holds wrong values changes nothing it cannot read.

#include "compo/PersistentFormData.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

// The class name doubles as the section of the layout file that holds the form's values; the tests
// write that section as text, so both must change together.
class TforSizeable : public QWidget {
    Q_OBJECT
};

class TforFixedDialog : public QDialog {
    Q_OBJECT
public:
    // A fixed size is what sets this form apart from the sizeable one: its stored maximised state
    // is not applied.
    TforFixedDialog() { setFixedSize(300, 200); }
};

class PersistentFormDataTest : public ::testing::Test {
protected:
    // The application must exist before SetUp runs, because LayoutFile creates a widget to ask for
    // the file name.
    static void SetUpTestSuite() { TestApp(); }
    // The file is removed before and after a test, so that neither an earlier run nor a
    // neighbouring test leaves a layout that a form would pick up on construction.
    void SetUp() override { QFile::remove(LayoutFile()); }
    void TearDown() override { QFile::remove(LayoutFile()); }

    static QString LayoutFile()
    {
        QWidget form;
        TPersistentFormData data(&form);
        // Without this, asking for the name would store the layout of this throwaway form when it
        // is destroyed.
        data.SaveOnClose = false;
        return PathToQString(data.FileName());
    }
    static void Write(const char* section, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // The settings object writes its values to disk when it goes out of scope, so the file is
        // complete once Write returns. Sections written by earlier calls stay.
        QSettings file(LayoutFile(), QSettings::IniFormat);
        file.beginGroup(section);
        for (const auto& [key, value] : values)
            file.setValue(key, value);
    }
    static QSize Screen() { return QGuiApplication::primaryScreen()->geometry().size(); }
};

TEST_F(PersistentFormDataTest, APlacementIsKeptOnTheScreen)
{
    struct Case {
        const char* what;
        TFormPlacement stored;
        bool sizeable;
        TFormPlacement restored;
    };
    const QSize screen(1920, 1080);
    // Placements read top, left, width, height. A sizeable form too large for the screen is cut:
    // at top 100 a height of 2000 becomes 1080 - 100 = 980. A fixed one keeps its height and moves
    // to top 0. A form that fits but lies outside is moved without resizing: top 5000 with height
    // 200 becomes 1080 - 200 = 880, left 7000 with width 300 becomes 1920 - 300 = 1620.
    const Case cases[] = {
        {"on the screen", {100, 200, 800, 600}, true, {100, 200, 800, 600}},
        {"taller than the screen, sizeable", {100, 0, 800, 2000}, true, {100, 0, 800, 980}},
        {"taller than the screen, fixed", {100, 0, 800, 2000}, false, {0, 0, 800, 2000}},
        {"wider than the screen, sizeable", {0, 300, 2500, 400}, true, {0, 300, 1620, 400}},
        {"negative left", {10, -50, 300, 200}, true, {10, 0, 300, 200}},
        {"off every screen below and right", {5000, 7000, 300, 200}, true, {880, 1620, 300, 200}},
        {"off every screen above and left", {-4000, -3000, 300, 200}, false, {0, 0, 300, 200}},
        {"overlapping the bottom edge", {1000, 0, 300, 200}, false, {880, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TFormPlacement kept = KeptOnScreen(c.stored, screen, c.sizeable);
        EXPECT_EQ(kept.Top, c.restored.Top);
        EXPECT_EQ(kept.Left, c.restored.Left);
        EXPECT_EQ(kept.Width, c.restored.Width);
        EXPECT_EQ(kept.Height, c.restored.Height);
    }
}

TEST_F(PersistentFormDataTest, TheLayoutFileIsNamedAfterTheProgram)
{
    EXPECT_EQ(QFileInfo(LayoutFile()).fileName(), QCoreApplication::applicationName() + ".lay");
}

TEST_F(PersistentFormDataTest, StoredValuesAreRestoredAndUnreadableOnesKeepTheDesignedOnes)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> values;
        QRect expected; // from the designed 10, 20, 400 x 300
    };
    // The expected rectangles put left before top, unlike the placements above. Each value is
    // judged by itself: "abc", "1.5" and the empty width keep the designed 10, 20 and 400, while
    // the height beside them still becomes 330.
    const Case cases[] = {
        {"all keys", {{"Top", "40"}, {"Left", "30"}, {"Width", "500"}, {"Height", "350"}}, {30, 40, 500, 350}},
        {"only a size", {{"Width", "450"}, {"Height", "320"}}, {20, 10, 450, 320}},
        {"values that are no numbers", {{"Top", "abc"}, {"Left", "1.5"}, {"Width", ""}, {"Height", "330"}},
         {20, 10, 400, 330}},
        {"a negative left", {{"Left", "-50"}}, {0, 10, 400, 300}},
        {"no key of the form", {}, {20, 10, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(LayoutFile());
        // The other form's section is there in all cases, so the file exists even when this form
        // has no key, and a top of 500 would show that the wrong section was read.
        Write("TforOther", {{"Top", "500"}});
        Write("TforSizeable", c.values);
        TforSizeable form;
        form.setGeometry(20, 10, 400, 300);
        form.move(20, 10);
        TPersistentFormData data(&form);
        data.SaveOnClose = false;
        // The result tells whether the form had stored values, not whether the file exists.
        EXPECT_EQ(data.ReadLayout(), c.values.size() > 0);
        data.RestoreLayout();
        EXPECT_EQ(QRect(form.pos(), form.size()), c.expected);
    }
}

TEST_F(PersistentFormDataTest, WithoutAFileTheFormKeepsItsDesignedPlace)
{
    TforSizeable form;
    form.move(20, 10);
    form.resize(400, 300);
    {
        // The block ends the data object before the checks, so they also cover its destruction:
        // neither the form nor the disk may change.
        TPersistentFormData data(&form);
        data.SaveOnClose = false;
        EXPECT_FALSE(data.ReadLayout());
        data.RestoreLayout();
    }
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(20, 10, 400, 300));
    EXPECT_FALSE(QFileInfo::exists(LayoutFile()));
}

TEST_F(PersistentFormDataTest, OnlyASizeableFormIsMaximised)
{
    // The state is applied by constructing the data object; RestoreLayout is not called here.
    Write("TforSizeable", {{"WindowState", "2"}});
    Write("TforFixedDialog", {{"WindowState", "2"}});
    TforSizeable sizeable;
    TPersistentFormData sizeableData(&sizeable);
    sizeableData.SaveOnClose = false;
    EXPECT_TRUE(sizeable.windowState() & Qt::WindowMaximized);
    TforFixedDialog fixed;
    TPersistentFormData fixedData(&fixed);
    fixedData.SaveOnClose = false;
    EXPECT_FALSE(fixed.windowState() & Qt::WindowMaximized);
}

TEST_F(PersistentFormDataTest, TheFormIsKeptWhenDestroyedAndTheFileReplacedWhole)
{
    // This creates the file whose inode is compared later, and a foreign section that must survive
    // the rewrite.
    Write("TforOther", {{"Top", "500"}});
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(LayoutFile()).constData(), &before), 0);
    {
        // SaveOnClose keeps its default here, and no save is called: destroying the form at the
        // end of the block has to write the layout.
        auto form = std::make_unique<TforSizeable>();
        auto* child = new QWidget(form.get());
        new TPersistentFormData(child); // in a control of the form: the form is kept
        form->move(60, 50);
        form->resize(420, 310);
    }
    QSettings file(LayoutFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("TforSizeable/Top").toInt(), 50);
    EXPECT_EQ(file.value("TforSizeable/Left").toInt(), 60);
    EXPECT_EQ(file.value("TforSizeable/Width").toInt(), 420);
    EXPECT_EQ(file.value("TforSizeable/Height").toInt(), 310);
    EXPECT_EQ(file.value("TforSizeable/WindowState").toInt(), 0);
    EXPECT_EQ(file.value("TforOther/Top").toInt(), 500) << "other forms stay";
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(LayoutFile()).constData(), &after), 0);
    // A rewrite in place would keep the inode. A new file made while the old one still exists must
    // have another.
    EXPECT_NE(before.st_ino, after.st_ino) << "written to a new file renamed over the old one";

    // The next form of that class comes back there.
    TforSizeable again;
    TPersistentFormData data(&again);
    data.SaveOnClose = false;
    EXPECT_EQ(QRect(again.pos(), again.size()), QRect(60, 50, 420, 310));
}

} // namespace

#include "PersistentFormDataTest.moc"
