// Loading a library and looking up an export without stopping the program.

#include "firewall/modules/src/bind/ZELDLL.h"
#include "firewall/modules/src/SessionUi.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "platform/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string bin = platform::programPath().Folder().Bytes();

// The messages the session layer's user interface is asked to show.
class TShownMessages : public ISessionUi {
public:
    TShownMessages() { SetSessionUi(this); }
    ~TShownMessages() override { SetSessionUi(nullptr); }
    void ShowMessage(const std::string& text, int, int) override { shown.push_back(text); }
    bool Confirm(const std::string&, int, int, const std::string&, bool) override { return false; }
    void MessageDlgHtml(const std::string&, int, int, int, bool) override { }
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return nullptr; }

    std::vector<std::string> shown;
};

} // namespace

TEST(ZELDLLTest, LoadsOnlyByFullPath)
{
    struct Case {
        std::string FileName;
        bool Loads;
    };
    const Case cases[] = {
        { bin + "modbind_FakeInitOnly.so", true },
        { "modbind_FakeInitOnly.so", false }, // never through the search path
        { "libc.so.6", false },
        { bin + "no-such-module.so", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FileName);
        void* module = SafeLoadModule(c.FileName, false, false);
        EXPECT_EQ(module != nullptr, c.Loads);
        if (module)
            dlclose(module);
    }
}

TEST(ZELDLLTest, MapsPresentExportsOnly)
{
    void* module = SafeLoadModule(bin + "modbind_FakeInitOnly.so", false, false);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(MapModuleProc(module, "fake.so", "InitModule", true, false, false), nullptr);
    EXPECT_EQ(MapModuleProc(module, "fake.so", "ObjectSelect", true, false, false), nullptr);
    dlclose(module);
}

TEST(ZELDLLTest, ModuleFolderEndsWithADelimiter)
{
    EXPECT_EQ(GetModuleFolder(nullptr).Bytes(), bin);
    EXPECT_EQ(GetModuleFolder(reinterpret_cast<const void*>(&SafeLoadModule)).Bytes(), bin);
    SetProgramModuleFolder("/tmp/modules/");
    EXPECT_EQ(GetModuleFolder(nullptr).Bytes(), "/tmp/modules/");
    EXPECT_EQ(GetModuleFolder(reinterpret_cast<const void*>(&SafeLoadModule)).Bytes(), bin)
        << "a library's own folder stays";
    SetProgramModuleFolder({});
    EXPECT_EQ(GetModuleFolder(nullptr).Bytes(), bin);
}

// A library in a folder whose name holds "é" and Cyrillic letters: loaded by
// the file system's name, its folder given back as the disk holds it, and a
// missing one named whole in the box that tells it.
TEST(ZELDLLTest, ALibraryInAFolderWithAnAccentedNameLoadsAndNamesItsFolder)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/modules de José Дмитрий-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QString::fromStdString(bin) + "modbind_FakeInitOnly.so", folder.filePath("fake.so")));
    void* module = SafeLoadModule(QStringToPath(folder.filePath("fake.so")), false, false);
    ASSERT_NE(module, nullptr);
    const void* init = MapModuleProc(module, "fake.so", "InitModule", true, false, false);
    EXPECT_EQ(GetModuleFolder(init).Bytes(), folder.path().toStdString() + "/");
    dlclose(module);

    TShownMessages ui;
    const QString missing = folder.filePath("missing.so");
    EXPECT_EQ(SafeLoadModule(QStringToPath(missing), true, false), nullptr);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(AnsiToQString(ui.shown[0]), "Error loading module \"" + missing + "\"!");
}
