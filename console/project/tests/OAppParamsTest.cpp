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
    // The command line carries the file system's bytes.
    const std::string project = (QStringToPath(dir.path()) / "P.ckp").Bytes();
    const std::string absent = (QStringToPath(dir.path()) / "none.ckp").Bytes();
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
        {{"-b", absent}, amManager, absent, true, false, "", ""},
        {{"-GLOBAL", "-b", absent}, amForcedGlobal, "", false, false, "", ""},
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

// A login and the secrets of the line go on as the page's bytes; one with a
// letter the page lacks is not taken, with the refusal every program gives.
TEST(AppParams, ALoginOrASecretThePageLacksIsRefused)
{
    const std::string tail = " holds letters that the appliances and the suite's files cannot take (Windows-1252 only)";
    struct Case {
        std::vector<std::string> params;
        std::string user, password, projectPassword, refusal;
    };
    const Case cases[] = {
        {{"-A", "fw", "-L", "caf\xc3\xa9", "-P", "caf\xc3\xa9", "-M", "Ch\xc3\xa2teau"}, "caf\xe9", "caf\xe9",
         "Ch\xe2teau", ""},
        {{"-A", "fw", "-L", "\xd0\x94\xd0\xbc", "-P", "caf\xc3\xa9"}, "", "caf\xe9", "",
         "Login" + tail + ": U+0414, U+043C. Type it without them."},
        {{"-A", "fw", "-L", "admin", "-P", "\xd0\x94\xd0\xbc"}, "admin", "", "", "Password" + tail + ". Type it without them."},
        // A project's password that two phrases of other letters would share.
        {{"-M", "\xd0\x99\xd0\xa6\xd0\xa3\xd0\x9a\xd0\x95\xd0\x9d"}, "", "", "", "Pass phrase" + tail + ". Type it without them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        SetCommandLineParams(c.params);
        TAppParams params;
        std::istringstream none;
        params.Parse(none);
        EXPECT_EQ(params.FCnxArgs.fw_user, c.user);
        EXPECT_EQ(params.FCnxArgs.fw_pass, c.password);
        EXPECT_EQ(params.FPrjArgs.prjPass, c.projectPassword);
        EXPECT_EQ(params.Refusal, c.refusal);
    }
    SetCommandLineParams({});
}

} // namespace
