// The module test host as a script runs it: a call through a binding against
// its own emulator, and the picture of a window an export opens.

#include "tests/modhost/tests/RunModHost.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that the answer of the call and the outcome of the run are reported separately: the
// result= line carries the first, the exit code the second.
TEST(ModHostTest, CallsAnExportThroughItsBindingOnItsOwnAppliance)
{
    struct Case {
        const char* name;
        const char* version;
        const char* result;
    };
    const Case cases[] = {{"web", "9", "result=1"}, {"nobody", "9", "result=0"}, {"web", "5", "result=1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + c.version);
        const TRun run = RunModHost(
            {"--module", "objectsmod", "--export", "HostExists", "--object", c.name, "--command-version", c.version});
        // Zero is expected for "nobody" as well: a host that does not exist is an answer
        // (result=0), not a failed run.
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(run.Out.contains(c.result)) << run.Out.toStdString();
    }
    // An export that cannot be found ends the run with 2, so a script can tell it from a call that
    // returned 0.
    EXPECT_EQ(RunModHost({"--module", "objectsmod", "--export", "NoSuchExport"}).ExitCode, 2);
}

TEST(ModHostTest, SavesThePictureOfTheWindowAnExportOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath("window.png");
    const TRun run = RunModHost({"--library", "modhost_WindowFake.so", "--export", "ShowWindow", "--png", png});
    EXPECT_EQ(run.ExitCode, 0) << run.Out.toStdString();
    // The name and size come from setObjectName and resize(320, 120) in WindowFake.cpp; change
    // them there and here together.
    EXPECT_TRUE(run.Out.contains("window WindowFake 320x120")) << run.Out.toStdString();
    // ShowWindow returns 1 only when exec() gives Accepted, so 0 shows that the dialog ended
    // without being accepted.
    EXPECT_TRUE(run.Out.contains("result=0")) << "closed, not accepted";
    const QImage picture(png);
    // This also covers a picture that was not written: a QImage that fails to load is null and has
    // the size 0x0.
    EXPECT_EQ(picture.size(), QSize(320, 120));

    // The same call without --png ends with 0 in the test above; asking for a picture when no
    // window opens turns it into 3.
    const TRun none = RunModHost({"--module", "objectsmod", "--export", "HostExists", "--object", "web", "--png",
                                  folder.filePath("none.png")});
    EXPECT_EQ(none.ExitCode, 3) << "no window opened";
}

TEST(ModHostTest, OpensTheProxyWindowsOnAnApplianceWithProxies)
{
    // Holds both the area files the host reads and the pictures it writes, and is deleted with
    // them when the test ends.
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const std::pair<const char*, const char*> areas[] = {
        {"proxy.txt", "[proxy http]\nstate=on\n[profile http 00]\nname=Default\nConfig/webdav=on\n"
                      "[profile http 01]\nname=Staff\n[blockpage]\nline=<html></html>\n"
                      "[proxy pop3]\nstate=on\n[profile pop3 00]\nname=Mailboxes\ncmd=USER=Pass\n"
                      "[proxy ftp]\nstate=on\n[profile ftp 00]\nname=Files\ncmd=RETR=pass\n[profile ftp 01]\nname=\n"
                      "[profile ftp 02]\nname=\n[profile ftp 03]\nname=\n"
                      "[proxy smtp]\nstate=on\n[profile smtp 00]\nname=Mail in\ncmd=HELO=Pass\n"
                      "rule=status=on action=pass from=*@example.net to=*@*\n"
                      "[redirect]\nline=http,8080,in,00#web\nline=smtp,25,out,00\n"},
        {"objects.txt", "[host upstream]\nip=192.168.1.10\n[service http]\nport=80\nproto=tcp\n"},
    };
    for (const auto& [name, text] : areas) {
        // Declared inside the loop so that its destructor flushes and closes each file before the
        // first host run reads it.
        QFile file(state.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    struct Case {
        const char* exportName;
        const char* window;
    };
    const Case windows[] = {{"HttpProxyConfiguration", "forConfigProxyHttp"}, {"LaunchProxyPop3", "forProxyPOP3"},
                             {"FTPProxyConfiguration", "forProxyFtp"}, {"LaunchProxySmtp", "forProxySMTP"},
                             {"ProxyGlobalConfiguration", "forGeneralProxy"}};
    for (const Case& c : windows)
        for (const char* version : {"6", "7"}) {
            SCOPED_TRACE(std::string(c.exportName) + " " + version);
            // Export and version both go into the name, as in LaunchProxyPop3-6.png; with a shared
            // name, a picture left by an earlier run could satisfy the null check below.
            const QString png = state.filePath(QString("%1-%2.png").arg(c.exportName, version));
            const TRun run = RunModHost({"--module", "proxymod", "--export", c.exportName, "--state", state.path(),
                                         "--command-version", version, "--png", png});
            EXPECT_EQ(run.ExitCode, 0) << run.Out.toStdString();
            EXPECT_TRUE(run.Out.contains(QString("window ") + c.window)) << run.Out.toStdString();
            EXPECT_FALSE(QImage(png).isNull());
        }
}

// A button the window keeps disabled is not pressed in vain: the host says
// so and closes the window instead of reporting a press that did nothing.
TEST(ModHostTest, PressesOnlyAnEnabledButton)
{
    struct Case {
        const char* level; // the routing right (4000) enables the routes window's OK
        bool pressed;
    };
    // The two levels differ only by the 4000 right (1003 + 4000 = 5003), so a change in the
    // outcome comes from that right alone.
    const Case cases[] = {{"1003", false}, {"5003", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const TRun run = RunModHost({"--module", "routemod", "--export", "RouteConfiguration", "--level", c.level,
                                     "--press", "bOK"});
        // Both cases expect 0, so only the "pressed" line tells a press from a button left alone.
        EXPECT_EQ(run.ExitCode, 0) << run.Out.toStdString();
        EXPECT_EQ(run.Out.contains("pressed forRoutesConfiguration/bOK"), c.pressed) << run.Out.toStdString();
    }
}

} // namespace
