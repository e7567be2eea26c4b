#include "console/project/OAppParams.h"

#include "console/project/OConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelParams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(AppParams, CommandLines)
{
    QTemporaryDir dir;
    const std::string project = QStringToPath(dir.path()) + "/P.ckp";
    std::ofstream(project) << "x";
    TGlobalConfig config;
    config.FullApplicationMode = false;
    struct Case {
        std::vector<std::string> params;
        TApplicationMode mode;
        std::string path;
        bool projectValid, connectionValid;
        std::string password, input;
    };
    const Case cases[] = {
        {{"--global", "/B", "\"" + project + "\""}, amForcedGlobal, project, true, false, "", ""},
        {{project}, amForcedGlobal, project, true, false, "", ""},                   // a bare first path, its case kept
        {{"-b", QStringToPath(dir.path()) + "/none.ckp"}, amManager, QStringToPath(dir.path()) + "/none.ckp", true, false, "", ""},
        {{"-GLOBAL", "-b", QStringToPath(dir.path()) + "/none.ckp"}, amForcedGlobal, "", false, false, "", ""},
        {{"-a", "10.0.0.1", "-l", "admin"}, amManager, "/default.ckp", true, false, "", ""},   // no P: cleared
        {{"-a", "10.0.0.1", "-l", "admin", "-p"}, amManager, "/default.ckp", true, false, "", ""},   // P last
        {{"-A", "10.0.0.1", "-L", "Admin", "-P", "\"s3\""}, amManager, "/default.ckp", true, true, "s3", ""},
        {{"-a", "10.0.0.1", "-l", "admin", "-p", "-"}, amManager, "/default.ckp", true, true, "from input", "from input\n"},
        // input is the system's UTF-8; the secret is kept in 8-bit form
        {{"-a", "10.0.0.1", "-l", "admin", "-p", "-"}, amManager, "/default.ckp", true, true, "cl\xe9 \x80",
         "cl\xc3\xa9 \xe2\x82\xac\n"},
        {{"-manager"}, amForcedManager, "/default.ckp", true, false, "", ""},      // the default project even if missing
        {{"-a", "h", "-unknown", "-l", "u", "-p", "w", "other"}, amManager, "/default.ckp", true, true, "w", ""},
        {{"-unknown"}, amForcedGlobal, "", false, false, "", ""},   // an unknown first word is a (missing) project
        {{"-lang", "FRA"}, amManager, "/default.ckp", true, false, "", ""},         // the language is not a project
        {{"-manager", project}, amForcedManager, "/default.ckp", true, false, "", ""},   // a bare path later is ignored
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& p : c.params)
            line += p + " ";
        SCOPED_TRACE(line);
        SetCommandLineParams(c.params);
        TAppParams params;
        std::istringstream input(c.input);
        params.Parse(input);
        params.Validate(config, "/default.ckp");
        EXPECT_EQ(params.GetAppMode(), c.mode);
        EXPECT_EQ(params.FPrjArgs.prjPath, c.path);
        EXPECT_EQ(params.FPrjArgs.valid, c.projectValid);
        EXPECT_EQ(params.FCnxArgs.valid, c.connectionValid);
        EXPECT_EQ(params.FCnxArgs.fw_pass, c.password);
    }

    // No parameters: the settings decide; the last project only when recorded and present.
    config.FullApplicationMode = true;
    config.RecordLastProject = true;
    config.LastProjectFilename = project;
    SetCommandLineParams({});
    TAppParams params;
    std::istringstream none;
    params.Parse(none);
    params.Validate(config, "/default.ckp");
    EXPECT_TRUE(params.IsGlobalMode());
    EXPECT_EQ(params.FPrjArgs.prjPath, project);
    TLoginData login;
    EXPECT_FALSE(params.GetConnectArgs(login));
    EXPECT_THROW(TAppParams().GetAppMode(), std::logic_error);

    // Secrets from the environment when the keys are absent; the variables are removed.
    setenv(TAppParams::ConnectionVariable, "env s\xc3\xa9" "cret", 1);
    setenv(TAppParams::ProjectVariable, "book secret", 1);
    SetCommandLineParams({"-a", "h", "-l", "u"});
    params.Parse(none);
    params.Validate(config, "/default.ckp");
    ASSERT_TRUE(params.GetConnectArgs(login));
    EXPECT_EQ(login.Password, "env s\xe9" "cret");   // from the system's UTF-8
    EXPECT_EQ(params.FPrjArgs.prjPass, "");   // the recorded last project takes no password
    EXPECT_EQ(std::getenv(TAppParams::ConnectionVariable), nullptr);
    EXPECT_NE(TAppParams::HelpText().find(TAppParams::ConnectionVariable), std::string::npos);
}

} // namespace
