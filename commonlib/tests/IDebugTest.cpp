#include "commonlib/IDebug.h"

#include "TavrikVersion.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(IDebug, WritesThroughTracelibIntoTheProgramsLog)
{
    const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/Tavrik/Helm/"
                               + std::to_string(TAVRIK_VERSION_MAJOR) + "." + std::to_string(TAVRIK_VERSION_MINOR)
                               + "/commonlib_tests/";
    DebugWriteLog("x", "before the flag\r\n", 0); // loads tracelib, writes nothing
    ASSERT_TRUE(LoadTracelib());
    EXPECT_TRUE(BindTracelibExports());
    EXPECT_FALSE(DebugFlagFileExists());
    std::ofstream(folder + "commonlib_tests.dbg").put('\n');
    EXPECT_TRUE(DebugFlagFileExists());

    DebugWriteLog("3:admin@fw", "CONFIG BACKUP password=s3cret", 2);
    std::ifstream log(folder + "log/commonlib_tests.log", std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str().find("before the flag"), std::string::npos);
    EXPECT_NE(text.str().find(", write CONFIG BACKUP password=******</w>\r\n"), std::string::npos) << text.str();
    std::filesystem::remove(folder + "commonlib_tests.dbg");
}
