#pragma once

#include "TavrikVersion.h"
#include "tests/support/Plugin.h"
#include "tests/support/ScopedVariable.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/DefDebug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

// tracelib.so loaded fresh for each test, writing the log of this test program
// into the temporary data folder, with the flag file in place. The data folder
// lies under a name with blanks, "é" and letters outside Windows-1252, as under
// a home such as /home/josé or /home/Łukasz: the file system's name all along.
class TracelibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataHome_ = std::string(std::getenv("XDG_DATA_HOME")) + "/données é Łódź";
        dataHomeVariable_.emplace("XDG_DATA_HOME", dataHome_);
        folder_ = dataHome_ + "/Tavrik/Helm/" + std::to_string(TAVRIK_VERSION_MAJOR) + "."
                  + std::to_string(TAVRIK_VERSION_MINOR) + "/tracelib_tests/";
        std::filesystem::remove_all(dataHome_);
        Load();
        ASSERT_TRUE(std::filesystem::is_directory(folder_ + "log"));
        SetFlag(true);
    }

    void TearDown() override
    {
        Unload();
        // Nothing went to the folder that the name made 8-bit text
        // ("?" for the letters the page lacks) would name.
        const std::string eightBit = QStringToPath(AnsiToQString(QStringToAnsi(QString::fromUtf8(dataHome_)))).Bytes();
        EXPECT_FALSE(std::filesystem::exists(eightBit)) << eightBit;
        dataHomeVariable_.reset();
    }

    void Load()
    {
        plugin_ = std::make_unique<TestPlugin>("tracelib.so");
        writeLog_ = plugin_->Get<TWriteLogProc>("WriteLog");
        flagFileExists_ = plugin_->Get<TDBGFlagFileExistsProc>("DBGFlagFileExists");
    }

    // Unloads the library for good, so that the next Load starts afresh.
    void Unload()
    {
        if (!plugin_)
            return;
        const std::string path = plugin_->Path();
        plugin_.reset();
        ASSERT_FALSE(TestPlugin::IsLoaded(path));
    }

    void SetFlag(bool on)
    {
        if (on)
            std::ofstream(folder_ + "tracelib_tests.dbg").put('\n');
        else
            std::filesystem::remove(folder_ + "tracelib_tests.dbg");
    }

    void Write(const std::string& id, const std::string& text, int type)
    {
        writeLog_(id.c_str(), text.c_str(), type);
    }

    std::string LogPath() const { return folder_ + "log/tracelib_tests.log"; }
    std::string CopyPath(int n) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "log/tracelib_tests_%.2d.log", n);
        return folder_ + name;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // The log with every time stamp replaced by "TS".
    std::string LogText() const
    {
        static const std::regex stamp(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2},\d{3})");
        return std::regex_replace(ReadFile(LogPath()), stamp, "TS");
    }

    std::string dataHome_;
    std::optional<TScopedVariable> dataHomeVariable_;
    std::string folder_;
    std::unique_ptr<TestPlugin> plugin_;
    TWriteLogProc writeLog_ = nullptr;
    TDBGFlagFileExistsProc flagFileExists_ = nullptr;
};
