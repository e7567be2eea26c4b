// The library as the console and the other modules use it: loaded by path
// through its binding, every export of its interface present under its
// name, and the calls reaching an emulated appliance.

#include "firewall/modules/Zel/src/tests/ZelDump.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/bind/IZEL.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelSection.h"
#include "platform/ModulePath.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

namespace {

using namespace OZEL;
using testing::ElementsAre;
using testing::HasSubstr;
using zeltest::ZelTest;

TEST(ZelExports, TheLibraryExportsEveryNameOfItsInterface)
{
    // The library is looked for beside the running test program, so the build has to put it there.
    const std::string path = (platform::programPath().Folder() / "zelmod.so").Bytes();
    // RTLD_NOW resolves the functions the library needs while loading, so an unresolved one fails
    // here and not at a later call. RTLD_LOCAL keeps its symbols out of the lookups of libraries
    // loaded afterwards.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // dlsym compares names letter by letter and knows no overloads, so each must stand here
    // exactly as exported. The check does not stop at the first missing name; one run reports them
    // all. A new export is covered once its name is added by hand.
    for (const char* name : { "InitModule", "LaunchZELConfiguration", "LaunchZELConfigurationClient",
             "LaunchZELConfigurationWithoutSend", "PluginList", "PluginListByProtocol", "ZELDownloadConfig",
             "ZELUploadConfig", "ZELUploadConfigCallBack", "ZELShow", "ZELShowCallBack", "ZELDecodeShow",
             "ZELDecodeShowV5", "ZELDecodeAlarmShow", "ZELDecodePluginShow", "ZELDecodePortProbeShow",
             "ZELDecodeAddressList", "ZELAlarmShow", "ZELAlarmShowCallBack", "ZELAlarmSetCallBack",
             "ZELAlarmActivateCallBack", "ZELDownloadAlarmClassicationList", "ZELPluginShowCallBack",
             "ZELPluginSetCallBack", "ZELPluginUploadCallBack", "ZELSetAuthorizationBufferSize",
             "ZELPortProbeShowCallBack", "ZELPortProbeAddCallBack", "ZELPortProbeModifyCallBack",
             "ZELPortProbeRemoveCallBack", "ZELAddressListShow", "ZELAddressListShowCallBack", "ZELAddressListAdd",
             "ZELAddressListRemove", "ZELUploadAddressListConfigCallback", "ZELProfileList", "ZELActivate",
             "ZELActivateCallBack", "ZELConnection", "ZELConnectionCallBack", "ZELSetLBConnection", "ZELIcmp",
             "ZELIcmpCallBack", "ZELInitialize", "ZELInitializeCallBack", "ZELStateful", "ZELStatefulCallBack",
             "ZELUser", "ZELUserCallBack", "ZELNat", "ZELNatCallBack", "ZELFragment", "ZELFragmentCallBack",
             "ZELHost", "ZELHostCallBack", "ZELMisc", "ZELMiscCallBack", "ZELIP", "ZELIPCallBack", "ZELTCP",
             "ZELTcpCallBack" })
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    dlclose(module);
}

TEST_F(ZelTest, TheBindingReadsAndSendsThroughTheLibrary)
{
    StartZel(7);
    TZELConfig config;
    // Takes four queries, whose number matters below, where the commands of the upload are counted
    // after them.
    ASSERT_TRUE(IZEL::ZELDownloadConfig(session.get(), &config, &profile)) << Trace();
    EXPECT_THAT(Since(),
        ElementsAre("CONFIG ZEL SHOW Config=01", "CONFIG ZEL PROBE SHOW", "CONFIG ZEL PLUGIN SHOW Config=01",
            "CONFIG ZEL ALARM LIST Type=Classification"))
        << "neither alarms nor address lists";
    EXPECT_EQ(config.TCPDataTimeout, 3600);

    // The upload compares with what the appliance holds: only the changes go.
    config.TCPDataTimeout = 1800;
    // Looked up as "TCP" although the appliance data spells this probe's protocol in lower case.
    // Taking it out of the configuration is what makes the upload send a removal.
    config.PortProbes.Extract(config.PortProbes.Find(8080, "TCP"));
    ASSERT_TRUE(IZEL::ZELUploadConfig(session.get(), &config, &profile));
    const std::vector<std::string> sent = Since();
    // Since still counts from the start of the test: four queries of the download and two commands
    // of the upload. Anything more, such as a setting that did not change, would fail here.
    ASSERT_EQ(sent.size(), 6u);
    // The blank after the number belongs to the check: it rules out a longer number such as 18000.
    EXPECT_THAT(sent[4], HasSubstr("CONFIG ZEL CONN TCPDataTimeout=1800 "));
    EXPECT_EQ(sent[5], "CONFIG ZEL PROBE REMOVE PortProto=8080/tcp");

    TStringList all, udp;
    EXPECT_TRUE(IZEL::PluginList(session.get(), &all));
    EXPECT_EQ(all.Lines(), (std::vector<std::string> { "HTTP", "FTP", "DNS", "SIP" }));
    EXPECT_TRUE(IZEL::PluginListByProtocol(session.get(), &udp, "UDP"));
    // DNS and SIP are the plugins that profile 00 marks as udp. An empty protocol, tried next,
    // filters nothing and gives the same list as PluginList.
    EXPECT_EQ(udp.Lines(), (std::vector<std::string> { "DNS", "SIP" }));
    TStringList none;
    EXPECT_TRUE(IZEL::PluginListByProtocol(session.get(), &none, ""));
    EXPECT_EQ(none.Lines(), all.Lines());
}

TEST_F(ZelTest, AQueuedCommandsAnswerReachesItsHandlerInTheMainThread)
{
    StartZel(7);
    // The tag starts at -1, which the waits below read as "no answer yet".
    struct Seen {
        int32_t tag = -1;
        std::string answer;
        bool mainThread = false;
    } seen;
    // Passed by address and called later from the event loop, so both the handler and the variable
    // it fills must live until the answer has come.
    const TAnswerHandler handler = [&](TTcpClientItem*, void*, int32_t tag, const std::string&,
                                       const std::string& answer, TResponseCategory) {
        seen = { tag, answer, IsMainThread() };
    };
    // Queues the command and returns. The answer arrives while the next line runs events, so
    // without that loop the tag would stay at -1.
    ASSERT_TRUE(IZEL::ZELShowCallBack(session.get(), nullptr, &handler));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return seen.tag >= 0; }));
    EXPECT_EQ(seen.tag, 20 * 4096);
    EXPECT_TRUE(seen.mainThread);
    // The raw answer has to be split into sections before the decoder can read it. The values
    // checked then are the NAT settings shared by the profiles.
    TSections answer;
    answer.SetTextStr(seen.answer);
    TZELConfig config;
    IZEL::ZELDecodeShow(&answer, &config);
    EXPECT_EQ(config.NatExpire, 900);
    EXPECT_TRUE(config.NatOrder);

    TAlarmProperty alarm;
    alarm.ID = 1;
    alarm.Level = 1;
    // Reset before the second command; otherwise the wait would end at once on the tag of the
    // first answer.
    seen.tag = -1;
    ASSERT_TRUE(IZEL::ZELAlarmSetCallBack(&config, session.get(), &alarm, &profile, &handler));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return seen.tag >= 0; }));
    EXPECT_EQ(seen.tag, 20 * 4096 + 13);
    // Reports success without queuing a command, which the complete list of received commands
    // below confirms.
    EXPECT_TRUE(IZEL::ZELMiscCallBack(session.get(), &config, &handler)) << "nothing to send here";
    // The first command names no profile because null was passed for it; the second ends with the
    // key of the fixture's profile. Level 1 is sent as "minor", and the two blanks after it are
    // part of the expected text.
    EXPECT_THAT(Since(),
        ElementsAre("CONFIG ZEL SHOW", "CONFIG ZEL ALARM MODIFY ID=1 Action=block Level=minor  Category=\"protocol\" "
                                       "Dump=0 Config=01"));
}

} // namespace
