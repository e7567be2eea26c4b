#include "tests/protomgr/ProtomgrHarness.h"

#include <QSettings>

using namespace protomgrtest;
using appliance::LoginFault;
using appliance::LoginStep;

TEST_P(SessionTest, LogsInAndHandsOutTheSession)
{
    StartAppliance([](appliance::Config& c) {
        c.users = { appliance::User("admin", "admin", { "modify", "base", "log" }) };
    });
    // A login starting with "!" keeps it only in the first AUTH line.
    EXPECT_EQ(Login(Key(0), "!admin", "admin", 0x1 | 0x4), ConnectionStatus::Connected);

    TSessionProperties properties;
    EXPECT_EQ(library->SessionProperties(Key(0), properties), 1);
    EXPECT_EQ(properties.Login, "admin");
    EXPECT_EQ(properties.Host, "127.0.0.1");
    EXPECT_EQ(properties.Port, emulator->port());
    EXPECT_EQ(properties.Serial, "TEST0000000001");
    EXPECT_EQ(properties.State, 1);
    EXPECT_EQ(properties.SessionLevel, 0x1u | 0x4u); // modify and base granted
    EXPECT_EQ(properties.Level, 0x1u | 0x4u | 0x8u); // and log held
    EXPECT_EQ(properties.Nonce.size(), 32u);
    EXPECT_EQ(properties.Protocol, GetParam() + 2);
    EXPECT_FALSE(properties.Aborted);
    EXPECT_EQ(callbacks.serialsAsked, std::vector<std::string> { "TEST0000000001" });
    EXPECT_EQ(callbacks.progress.back(), std::make_pair(int64_t { 14 }, int64_t { 14 }));

    const std::vector<std::string> received = Received();
    ASSERT_GE(received.size(), 4u);
    EXPECT_EQ(received[0], "AUTH !admin " + properties.Nonce);
    EXPECT_EQ(received[1], "CHPWD");
    EXPECT_EQ(received.back(), "AUTH ReqLevel=modify,base");

    EXPECT_TRUE(library->StopSession(Key(0)));
    EXPECT_EQ(library->SessionProperties(Key(0), properties), 0);
    EXPECT_EQ(properties.Login, "admin"); // untouched for an unknown key
}

// A session's key is its owner's address: an owner that aborted its session
// and was freed without stopping it leaves the key to the next owner at that
// address, whose login must not meet the aborted session.
TEST_P(SessionTest, ALoginUnderTheKeyOfAnAbortedSessionThatWasNeverStoppedSucceeds)
{
    StartAppliance();
    ASSERT_EQ(Login(Key(0)), ConnectionStatus::Connected);
    library->Abort(Key(0));

    EXPECT_EQ(Login(Key(0)), ConnectionStatus::Connected);
    TSessionProperties properties;
    EXPECT_EQ(library->SessionProperties(Key(0), properties), 1);
    EXPECT_FALSE(properties.Aborted);
    std::string answer;
    TResponseCategory category = Category::Unknown;
    EXPECT_TRUE(library->SendCommand(Key(0), "SYSTEM PROPERTY", answer, category));
    EXPECT_EQ(category, Category::Download);
    EXPECT_TRUE(library->StopSession(Key(0)));
    EXPECT_EQ(library->SessionProperties(Key(0), properties), 0); // the key holds no session left over
}

TEST_P(SessionTest, NoncesAreFreshAndHaveNoByte255)
{
    StartAppliance();
    std::vector<std::string> nonces;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Login(Key(i)), ConnectionStatus::Connected);
        TSessionProperties properties;
        library->SessionProperties(Key(i), properties);
        nonces.push_back(properties.Nonce);
        std::string bytes(QByteArray::fromBase64(QByteArray::fromStdString(properties.Nonce)).toStdString());
        EXPECT_EQ(bytes.size(), 24u);
        EXPECT_EQ(bytes.find('\xff'), std::string::npos);
        library->StopSession(Key(i));
    }
    EXPECT_NE(nonces[0], nonces[1]);
    EXPECT_NE(nonces[1], nonces[2]);
}

TEST_P(SessionTest, LoginFailuresGiveTheirStatus)
{
    const bool oldGeneration = GetParam() <= 2;
    struct Case {
        const char* name;
        std::function<void(appliance::Config&)> appliance;
        std::function<void(TCallbacks&)> caller;
        TConnectionStatus expected;
    };
    const Case cases[] = {
        { "refused proof",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Proof, 202 };
            },
            {}, ConnectionStatus::AuthenticationFailed },
        { "refused nonce",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Nonce, 202 };
            },
            {}, ConnectionStatus::AuthenticationFailed },
        { "user limit",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Rights, 204 };
            },
            {}, ConnectionStatus::UserLimitReached },
        { "privilege",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Rights, 205 };
            },
            {}, ConnectionStatus::NotEnoughPrivilege },
        // A rights answer without a session level is no login.
        { "rights refused",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Rights, 202 };
            },
            {}, ConnectionStatus::AuthenticationFailed },
        { "rights 206",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Rights, 206 };
            },
            {}, ConnectionStatus::AuthenticationFailed },
        { "stranger signature", [](auto& c) { c.signatureFault = appliance::SignatureFault::Stranger; }, {},
            ConnectionStatus::SignatureRefused },
        // A signature that verifies but not over the nonce sent proves
        // nothing either: no password was tried.
        { "signature over another text", [](auto& c) { c.signatureFault = appliance::SignatureFault::OtherContent; },
            {}, ConnectionStatus::SignatureRefused },
        { "no signature", [](auto& c) { c.signatureFault = appliance::SignatureFault::Missing; }, {},
            ConnectionStatus::SignatureRefused },
        // Answers that are no login answer at all are no wrong password.
        { "200 to the nonce",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Nonce, 200 };
            },
            {}, ConnectionStatus::UnknownError },
        { "100 to the nonce",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Nonce, 100 };
            },
            {}, ConnectionStatus::UnknownError },
        { "200 to the exponent",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Exponent, 200 };
            },
            {}, ConnectionStatus::UnknownError },
        { "100 to the proof",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Proof, 100 };
            },
            {}, ConnectionStatus::UnknownError },
        { "200 to the rights",
            [](auto& c) {
                c.loginFault = LoginFault { LoginStep::Rights, 200 };
            },
            {}, ConnectionStatus::UnknownError },
        { "wrong password", [](auto& c) { c.users = { appliance::User("admin", "other") }; }, {},
            ConnectionStatus::AuthenticationFailed },
        { "serial refused", {}, [](TCallbacks& t) { t.acceptSerial = false; },
            oldGeneration ? ConnectionStatus::UnknownError : ConnectionStatus::UnknownSerial },
        { "dropped connection", [](auto& c) { c.dropAfterCommands = 1; }, {},
            ConnectionStatus::DisconnectedGracefully },
        { "time-out",
            [](auto& c) {
                c.faults = { { "CHPWD", appliance::FaultKind::Delay, 3000 } };
            },
            {}, ConnectionStatus::ReadTimeout },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks = {};
        if (c.caller)
            c.caller(callbacks);
        StartAppliance(c.appliance);
        Setup(Key(0));
        library->SetTimeOut(Key(0), 0, 1);
        library->SetTimeOut(Key(0), 1, 30); // the connect time-out changes nothing here
        EXPECT_EQ(library->StartSession(Key(0), "admin", "admin", 0x4), c.expected);
        if (c.expected == ConnectionStatus::SignatureRefused) {
            // Refused at the first answer: no serial question, no password change, no proof.
            EXPECT_EQ(Received().size(), 1u);
            EXPECT_TRUE(callbacks.serialsAsked.empty());
        }
        TSessionProperties properties;
        EXPECT_EQ(library->SessionProperties(Key(0), properties), 0);
        EXPECT_EQ(properties.TimeOut, 1);
        // A session that never logged in says no QUIT.
        EXPECT_FALSE(library->StopSession(Key(0)));
        for (const std::string& line : Received())
            EXPECT_NE(line, "QUIT");
        emulator.reset();
        connections.clear();
    }
}

TEST_P(SessionTest, DemandedPasswordChangeProvesTheReplacementAndSetsTheNewPassword)
{
    // The replacement password is a setting; the emulator expects the one set here.
    const std::string replacement = "Zz9" + std::string(61, 'q');
    QSettings("Tavrik", "ProtocolManagers").setValue("ReplacementPassword", QString::fromStdString(replacement));
    StartAppliance([&](appliance::Config& c) {
        c.users[0].mustChangePassword = true;
        c.replacementPassword = replacement;
    });
    EXPECT_EQ(Login(Key(0)), ConnectionStatus::Connected);
    EXPECT_EQ(callbacks.passwordAsked, 1);
    EXPECT_EQ(emulator->password("admin"), "n3wSecret");
    EXPECT_EQ(Received().back(), "config console setpassphrase n3wSecret");
    TSessionProperties properties;
    library->SessionProperties(Key(0), properties);
    EXPECT_EQ(properties.Password, "n3wSecret"); // the replacement never leaves the library
    QSettings("Tavrik", "ProtocolManagers").remove("ReplacementPassword");
}

TEST_P(SessionTest, RefusedPasswordChangesEndTheLogin)
{
    const bool oldGeneration = GetParam() <= 2;
    struct Case {
        const char* name;
        std::function<void(TCallbacks&)> caller;
        TConnectionStatus expected;
        size_t linesSent;
    };
    const Case cases[] = {
        { "refused by the caller", [](TCallbacks& t) { t.acceptPasswordChange = false; },
            oldGeneration ? ConnectionStatus::UnknownError : ConnectionStatus::PasswordChangeAborted, 2 },
        { "blank new password",
            [](TCallbacks& t) {
                t.newPassword = "  ";
                t.changed = false;
            },
            ConnectionStatus::PasswordMustChange, 2 },
        // Without the callback nothing asks for the change: the appliance
        // then refuses the old password's proof.
        { "no callback", [](TCallbacks& t) { t.offerPasswordChange = false; }, ConnectionStatus::AuthenticationFailed,
            3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks = {};
        c.caller(callbacks);
        StartAppliance([](appliance::Config& config) { config.users[0].mustChangePassword = true; });
        EXPECT_EQ(Login(Key(0)), c.expected);
        EXPECT_EQ(Received().size(), c.linesSent);
        library->StopSession(Key(0));
        emulator.reset();
        connections.clear();
    }
}

TEST_P(SessionTest, WithoutPasswordCallbackNoChpwdIsSent)
{
    callbacks.offerPasswordChange = false;
    StartAppliance();
    EXPECT_EQ(Login(Key(0), "admin", "admin", 0), ConnectionStatus::Connected);
    const std::vector<std::string> received = Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "CHPWD"), 0);
    EXPECT_EQ(received.back(), "AUTH"); // no rights asked
}

TEST_P(SessionTest, WithoutClientOrEntryNothingIsSent)
{
    StartAppliance();
    std::string version;
    library->SetupModule(nullptr, Key(0), 5, {}, {}, {}, 0, 0, version);
    EXPECT_EQ(version, std::to_string(GetParam()));
    EXPECT_EQ(library->StartSession(Key(0), "admin", "admin", 0), ConnectionStatus::None);
    EXPECT_EQ(library->StartSession(Key(1), "admin", "admin", 0), ConnectionStatus::UnknownError);
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(library->StopSession(Key(0)));
}

INSTANTIATE_TEST_SUITE_P(Generations, SessionTest, ::testing::Values(1, 2, 3, 4), GenerationName);
