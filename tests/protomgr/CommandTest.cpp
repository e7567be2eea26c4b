/*
 * Sends commands through the protocol library to an emulated appliance and checks the category,
 * answer, result lines, session state and debug log that come of it. The fixture starts the
 * appliance with a list of faults and logs Key(0) in, so a test body begins on an open session.
 * The suite runs for generations 1 to 4, and GetParam() selects the expectations where they
 * differ. What the emulator recorded is compared before and after a call to show that a refused
 * command never left the library.
 */
#include "tests/protomgr/ProtomgrHarness.h"
#include "tests/support/DebugLog.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TavrikVersion.h"

using namespace protomgrtest;

namespace {

class CommandTest : public SessionTest {
protected:
    // A failed assertion here is fatal and makes gtest skip the test body, so the tests need not
    // check the first login again.
    void SetUp() override
    {
        SessionTest::SetUp();
        StartAppliance([this](appliance::Config& c) { c.faults = faults; });
        ASSERT_EQ(Login(Key(0)), ConnectionStatus::Connected);
    }
    // Hides the global function of the same name, hence the leading colons in the call, and fixes
    // the program name whose log is read.
    static std::string DebugLogOf(const std::function<void()>& run) { return ::DebugLogOf("protomgr_tests", run); }

    // The delay of MONITOR STAT must outlast the time-out set in
    // TransportFailuresGiveTheirCategoryAndEndTheSession, or the command would be answered
    // normally.
    std::vector<appliance::Fault> faults {
        { "MONITOR STAT", appliance::FaultKind::Delay, 2500 },
        { "DROP ME", appliance::FaultKind::Drop, 0 },
        { "MALFORMED", appliance::FaultKind::Malformed, 0 },
        { "CONFIG FILE DOWNLOAD damaged.txt", appliance::FaultKind::BadCrc, 0 },
    };
};

} // namespace

TEST_P(CommandTest, AnswersComeWithCategoryBodyAndResultLines)
{
    // Generations 1 and 2 file the opening line of a body answer only for 111
    // and 201, and leave the answer of a one-line status answer as it was.
    const bool lineReader = GetParam() <= 2;
    const std::string untouched = lineReader ? "left over" : "";
    using Lines = std::vector<std::string>;
    // With the closing line added below, SYSTEM PROPERTY is expected to file only "100 00000000
    // Ok" in generations 1 and 2, but the Begin line and then Ok in 3 and 4.
    const Lines begin = lineReader ? Lines {} : Lines { "101 00000000 Begin" };
    struct Case {
        const char* command;
        TResponseCategory category;
        std::string answer;
        Lines results;
    };
    // The dotted body has a line that ends in a full stop and one that resembles a status line;
    // both must stay text of the body and not end it.
    const Case cases[] = {
        { "SYSTEM PROPERTY", Category::Download,
            "[Result]\r\nSerialNumber=TEST0000000001\r\nModel=\"Emulated appliance\"\r\nName=\"emulated\"\r\n"
            "Version=\"9.1.0\"\r\nType=Firewall\r\nEthernet=4\r\nVLAN=128\r\nDialup=8\r\nSerial=0\r\nLoopback=2\r\n"
            "HADialup=1\r\nHA=0\r\nWatchdog=1\r\nLed=1\r\nClone=1",
            begin },
        { "MODIFY on", Category::Ok, untouched, {} },
        { "NO SUCH COMMAND", Category::Error, untouched, { "200 01000000 Unknown command" } },
        { "TEST DOTTED BODY", Category::Download, "first line.\r\nitem code=5 msg=\"not the end\"\r\nlast line.",
            begin },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Lines expected = c.results;
        // An error files its own status line alone, so NO SUCH COMMAND expects one line and no Ok.
        if (c.category == Category::Download || c.category == Category::Ok)
            expected.push_back("100 00000000 Ok");
        // Both results are preset to values that no case expects from the appliance, so a call
        // that fails to set them shows. In generations 1 and 2 the preset answer must survive a
        // one-line status.
        std::string answer = "left over";
        TResponseCategory category = Category::FileDoesNotExist; // left over
        // The return value tells that the exchange was completed, not that the command succeeded:
        // it is true for the unknown command as well, and the category holds the outcome.
        EXPECT_TRUE(library->SendCommand(Key(0), c.command, answer, category));
        EXPECT_EQ(category, c.category);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(Results(Key(0)), expected);
    }
    std::string error = "x";
    // The preset "x" shows that the text is really emptied when there was no communication error.
    library->GetLastCommError(nullptr, error);
    EXPECT_EQ(error, "");
    // Sorts a status line by its text alone, without a session; a text with no status code gives
    // Unknown.
    EXPECT_EQ(library->ResponseCategory("204 code=1 msg=\"full\""), Category::UserLimit);
    EXPECT_EQ(library->ResponseCategory("nothing"), Category::Unknown);
}

TEST_P(CommandTest, TransportFailuresGiveTheirCategoryAndEndTheSession)
{
    struct Case {
        const char* command;
        TResponseCategory category;
    };
    const Case cases[] = {
        { "MONITOR STAT", Category::ReadTimeout }, // answered after the time-out
        { "DROP ME", Category::ConnectionDropped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case needs a new session, because the one before left its own aborted.
        library->StopSession(Key(0));
        ASSERT_EQ(Login(Key(0)), ConnectionStatus::Connected);
        // Set again after each login, since stopping a session removes its entry.
        library->SetTimeOut(Key(0), 0, 1);
        std::string answer;
        TResponseCategory category = Category::Unknown;
        EXPECT_FALSE(library->SendCommand(Key(0), c.command, answer, category));
        EXPECT_EQ(category, c.category);
        TSessionProperties properties;
        library->SessionProperties(Key(0), properties);
        EXPECT_TRUE(properties.Aborted);
        // Nothing more goes out on that connection.
        const size_t before = emulator->commands().size();
        EXPECT_FALSE(library->SendCommand(Key(0), "MODIFY on", answer, category));
        EXPECT_EQ(emulator->commands().size(), before);
    }
}

TEST_P(CommandTest, AnAnswerWithoutStatusLineIsNoSuccess)
{
    // Keeps generations 3 and 4 from waiting out the default time-out for a line that is never
    // sent.
    library->SetTimeOut(Key(0), 0, 1);
    std::string answer;
    TResponseCategory category = Category::Unknown;
    if (GetParam() <= 2) {
        // The line reader takes the line as a whole answer of unknown category.
        EXPECT_TRUE(library->SendCommand(Key(0), "MALFORMED", answer, category));
        EXPECT_EQ(category, Category::Unknown);
        EXPECT_EQ(answer, "");
    } else {
        // The others wait for a status line that never comes.
        EXPECT_FALSE(library->SendCommand(Key(0), "MALFORMED", answer, category));
        EXPECT_EQ(category, Category::ReadTimeout);
    }
}

TEST_P(CommandTest, AbortStopsEveryExchangeAndStopSessionSaysNoQuit)
{
    library->Abort(Key(0));
    std::string answer;
    TResponseCategory category = Category::Unknown;
    const size_t before = emulator->commands().size();
    EXPECT_FALSE(library->SendCommand(Key(0), "MODIFY on", answer, category));
    // False because no QUIT can go out on an aborted session, yet the entry is removed all the
    // same: the properties are no longer found and a second stop has nothing to end.
    EXPECT_FALSE(library->StopSession(Key(0)));
    EXPECT_EQ(emulator->commands().size(), before);
    TSessionProperties properties;
    EXPECT_EQ(library->SessionProperties(Key(0), properties), 0); // the entry is gone
    EXPECT_FALSE(library->StopSession(Key(0)));
}

TEST_P(CommandTest, StopSessionSaysQuit)
{
    EXPECT_TRUE(library->StopSession(Key(0)));
    // The emulator may record QUIT a little after StopSession has returned, so this looks again
    // for up to 50 times 10 ms, half a second in all.
    for (int i = 0; i < 50 && Received().back() != "QUIT"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Received().back(), "QUIT");
}

TEST_P(CommandTest, SetSessionLevelWhereTheGenerationHasIt)
{
    if (GetParam() == 1) {
        // Generation 1 does not export the function. The search covers the global symbols of the
        // process, so no other loaded library may supply the name either.
        EXPECT_EQ(dlsym(RTLD_DEFAULT, "SetSessionLevel"), nullptr);
        EXPECT_THROW(library->Plugin.Get<TSetSessionLevelProc>("SetSessionLevel"), std::runtime_error);
        return;
    }
    EXPECT_TRUE(library->SetSessionLevel(Key(0), 0x30));
    // Key(1) was not logged in, so there is no session to change.
    EXPECT_FALSE(library->SetSessionLevel(Key(1), 0x30));
    TSessionProperties properties;
    library->SessionProperties(Key(0), properties);
    EXPECT_EQ(properties.SessionLevel, 0x30u);
}

TEST_P(CommandTest, SessionsOfDifferentKeysRunSideBySide)
{
    ASSERT_EQ(Login(Key(1)), ConnectionStatus::Connected);
    // Atomic because both threads may count a failure at the same moment.
    std::atomic<int> failures { 0 };
    const auto run = [&](void* key) {
        for (int i = 0; i < 20; ++i) {
            std::string answer;
            TResponseCategory category = Category::Unknown;
            if (!library->SendCommand(key, "SYSTEM PROPERTY", answer, category) || category != Category::Download
                || answer.find("SerialNumber=TEST0000000001") == std::string::npos)
                ++failures;
        }
    };
    std::thread first(run, Key(0)), second(run, Key(1));
    // Both threads are joined before the count is read and before the locals they refer to go out
    // of scope.
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
}

TEST_P(CommandTest, CommandsAreLoggedWithTheirSecretsMasked)
{
    const std::string text = DebugLogOf([this] {
        library->StopSession(Key(0));
        // The changed user setting makes the next login send the password change whose masked form
        // is looked for below.
        StartAppliance([](appliance::Config& c) { c.users[0].mustChangePassword = true; });
        ASSERT_EQ(Login(Key(0)), ConnectionStatus::Connected);
        std::string answer;
        TResponseCategory category = Category::Unknown;
        EXPECT_TRUE(library->SendCommand(Key(0), "SYSTEM PROPERTY", answer, category, true));
        // Stopped inside the logged run, so that the line about the stop is part of the text.
        library->StopSession(Key(0));
    });
    // The log names a session by its key as a decimal number, followed by user and address.
    const std::string id = std::to_string(reinterpret_cast<uintptr_t>(Key(0))) + ":admin@127.0.0.1";
    EXPECT_NE(text.find("[" + id + "]"), std::string::npos) << text;
    EXPECT_NE(text.find("write SYSTEM PROPERTY"), std::string::npos);
    EXPECT_NE(text.find("SerialNumber=TEST0000000001"), std::string::npos); // the traced answer
    EXPECT_NE(text.find("STOPPING SESSION"), std::string::npos);
    EXPECT_NE(text.find("config console setpassphrase *********"), std::string::npos);
    EXPECT_EQ(text.find("n3wSecret"), std::string::npos);
    EXPECT_EQ(text.find("Hq7TzLw3"), std::string::npos);
}

TEST_P(CommandTest, ACommandHoldingALineBreakOrNulIsNeitherSentNorLogged)
{
    // One command for each separator: CR LF, LF, CR and NUL. The last is built with an explicit
    // length, since a string made from the plain literal would end at the NUL and hold only
    // MONITOR STAT.
    const std::string smuggled[] = {
        "MONITOR STAT\r\nCONFIG LDAP PASSWORD password=s3cretPw",
        "MONITOR STAT\nCONFIG LDAP PASSWORD password=s3cretPw",
        "MONITOR STAT\rCONFIG LDAP PASSWORD password=s3cretPw",
        std::string("MONITOR STAT\0CONFIG LDAP PASSWORD password=s3cretPw", 52),
    };
    const size_t before = Received().size();
    const std::string text = DebugLogOf([&] {
        for (const std::string& command : smuggled) {
            SCOPED_TRACE(command);
            std::string answer;
            TResponseCategory category = Category::FileDoesNotExist; // left over
            EXPECT_FALSE(library->SendCommand(Key(0), command, answer, category, true));
            EXPECT_EQ(category, Category::Unknown);
        }
    });
    EXPECT_EQ(Received().size(), before);
    EXPECT_EQ(text.find("s3cretPw"), std::string::npos) << text;
    // Not even the part before the separator may be logged; the log tells only that a command was
    // refused.
    EXPECT_EQ(text.find("MONITOR STAT"), std::string::npos) << text;
    EXPECT_NE(text.find("was refused"), std::string::npos) << text;

    std::string answer;
    TResponseCategory category = Category::Unknown;
    // The refusal happens before anything is sent, so unlike a transport failure it leaves the
    // session usable.
    EXPECT_TRUE(library->SendCommand(Key(0), "SYSTEM PROPERTY", answer, category)) << "the session goes on";
    EXPECT_EQ(category, Category::Download);
}

TEST_P(CommandTest, APayloadBodyIsDecodedOnlyWhenItsCrcIsRight)
{
    emulator->setFile("hello.txt", "hello world");
    // Both files hold the same text and only the second has the BadCrc fault, so the checksum
    // alone makes the difference.
    emulator->setFile("damaged.txt", "hello world");
    std::string answer;
    TResponseCategory category = Category::Unknown;
    EXPECT_TRUE(library->SendCommand(Key(0), "CONFIG FILE DOWNLOAD hello.txt", answer, category));
    EXPECT_EQ(category, Category::Download);
    EXPECT_EQ(answer, "hello world");
    // The exchange itself is completed, hence true; the wrong checksum turns the category from
    // Download into Error, and the payload must not reach the caller.
    EXPECT_TRUE(library->SendCommand(Key(0), "CONFIG FILE DOWNLOAD damaged.txt", answer, category));
    EXPECT_EQ(category, Category::Error);
    EXPECT_EQ(answer.find("hello world"), std::string::npos);
}

TEST_P(CommandTest, LongCommandsArriveWholeAcrossRecords)
{
    // 1008 is twice 504 and 32752 twice 16376, so each of these two sizes is met exactly, exceeded
    // by one and doubled.
    for (size_t length : { 504u, 505u, 1008u, 16376u, 16377u, 32752u }) {
        SCOPED_TRACE(length);
        std::string command = "NO SUCH COMMAND ";
        // The opening words take 16 characters, so a length of 504 adds 488 times x. A length
        // below 16 would wrap round in the unsigned subtraction.
        command += std::string(length - command.size(), 'x');
        std::string answer;
        TResponseCategory category = Category::Unknown;
        EXPECT_TRUE(library->SendCommand(Key(0), command, answer, category));
        EXPECT_EQ(category, Category::Error);
        // Compared inside EXPECT_TRUE, so a failure does not print texts of up to 32752
        // characters.
        EXPECT_TRUE(Received().back() == command);
    }
}

// These numbers are what GetParam() returns; a further generation would take the branches for
// values above 2 and has to fit their expectations.
INSTANTIATE_TEST_SUITE_P(Generations, CommandTest, ::testing::Values(1, 2, 3, 4), GenerationName);
