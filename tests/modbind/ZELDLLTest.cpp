// Loading a library and looking up an export without stopping the program.

#include "firewall/modules/src/bind/ZELDLL.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "platform/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

const std::string bin = platform::folderOf(platform::programPath());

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
    EXPECT_EQ(GetModuleFolder(nullptr), bin);
    EXPECT_EQ(GetModuleFolder(reinterpret_cast<const void*>(&SafeLoadModule)), bin);
    SetProgramModuleFolder("/tmp/modules/");
    EXPECT_EQ(GetModuleFolder(nullptr), "/tmp/modules/");
    EXPECT_EQ(GetModuleFolder(reinterpret_cast<const void*>(&SafeLoadModule)), bin) << "a library's own folder stays";
    SetProgramModuleFolder({});
    EXPECT_EQ(GetModuleFolder(nullptr), bin);
}

// A library in a folder whose name holds "é": loaded by its 8-bit name, and
// its folder given back in 8-bit text.
TEST(ZELDLLTest, ALibraryInAFolderWithAnAccentedNameLoadsAndNamesItsFolder)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/modules de José-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QString::fromStdString(bin) + "modbind_FakeInitOnly.so", folder.filePath("fake.so")));
    void* module = SafeLoadModule(QStringToPathBytes(folder.filePath("fake.so")), false, false);
    ASSERT_NE(module, nullptr);
    const void* init = MapModuleProc(module, "fake.so", "InitModule", true, false, false);
    EXPECT_EQ(GetModuleFolder(init), QStringToPathBytes(folder.path()) + "/");
    dlclose(module);
}
