#pragma once

// A session against an appliance emulator on loopback, with a user interface
// that records what the session layer asks of it and handlers that record
// the states reported and whether they ran in the main thread.

#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/protomgr/ProtomgrHarness.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sessiontest {

class TestWaitForm : public IWaitForm {
public:
    void ShowWait(const std::optional<std::string>&) override { ++level; }
    void HideWait(bool force) override { level = force ? 0 : std::max(0, level - 1); }
    void SetText(const std::string& text) override { texts.push_back(text); }
    void SetProgress(int64_t position, int64_t, int64_t maximum) override
    {
        progress.push_back(position);
        maxima.push_back(maximum);
    }
    void SetProgressVisible(bool) override {}
    bool IsVisible() const override { return level > 0; }
    void SetCancelHandler(std::function<void()> onCancel) override
    {
        cancelOffers += onCancel ? 1 : 0;
        cancel = std::move(onCancel);
    }
    int level = 0;
    std::vector<std::string> texts;
    std::function<void()> cancel; // the Cancel button's press, while it is shown
    int cancelOffers = 0;         // how many times a Cancel button was shown
    std::vector<int64_t> progress; // the positions of the progress bar, in order
    std::vector<int64_t> maxima;   // the maximum shown with each position
};

struct TShown {
    int kind;
    std::string text;
};

class TestUi : public ISessionUi {
public:
    TestUi() { SetSessionUi(this); }
    ~TestUi() override { SetSessionUi(nullptr); }
    void ShowMessage(const std::string& text, int kind, int) override { messages.push_back({kind, text}); }
    bool Confirm(const std::string& text, int kind, int, const std::string&, bool) override
    {
        questions.push_back({kind, text});
        return confirmAnswer;
    }
    void MessageDlgHtml(const std::string& html, int kind, int, int, bool) override
    {
        boxes.push_back({kind, html});
        if (whileBoxShown)
            whileBoxShown();
    }
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return std::make_unique<TestWaitForm>(); }

    std::vector<TShown> messages, questions, boxes;
    bool confirmAnswer = true;
    // Runs while an HTML box is up, as the events a modal box serves.
    std::function<void()> whileBoxShown;
};

// Runs the event loop for ms milliseconds.
inline void RunEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds or about five seconds passed.
inline bool RunEventsUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 250 && !done(); ++i)
        RunEvents(20);
    return done();
}

class ApplianceSessionTest : public ::testing::Test {
protected:
    // Starts the emulator with the change applied to its configuration and
    // makes a session on it that accepts the serial and the command version.
    void StartAppliance(const std::function<void(appliance::Config&)>& change = {})
    {
        appliance::Config config;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        if (change)
            change(config);
        emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        std::string error;
        ASSERT_TRUE(emulator->start(&error)) << error;
        protomgrtest::TrustInSealib(emulator->ca());
        list = std::make_unique<TTCPClientList>();
        list->OnSerialCheck = [this](TTcpClientItem*, void*, const std::string& serial) {
            serials.push_back(serial);
            return true;
        };
        list->OnAcceptVersion = [this](TTcpClientItem*, TCommandVersion version, bool& accepted) {
            versions.push_back(version);
            accepted = true;
        };
        session = NewSession("admin", "admin");
    }

    // The emulator keeping the shipped state (ApplianceEmulator::defaultState)
    // at a command version, and the session connected to it.
    void StartStatefulAppliance(int commandVersion)
    {
        StartAppliance([commandVersion](appliance::Config& c) {
            c.commandVersion = commandVersion;
            c.state = appliance::ApplianceEmulator::defaultState();
        });
        ASSERT_TRUE(session->Connect()) << Trace();
    }

    // The emulator keeping a state folder of its own with the given areas
    // (file name, text) at a command version, and the session connected to
    // it; change alters the rest of the configuration (faults, users).
    void StartApplianceWithAreas(int commandVersion, std::initializer_list<std::pair<const char*, const char*>> areas,
                                 const std::function<void(appliance::Config&)>& change = {})
    {
        stateFolder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(stateFolder->isValid());
        for (const auto& [fileName, text] : areas) {
            QFile file(stateFolder->filePath(fileName));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        StartAppliance([&](appliance::Config& c) {
            c.commandVersion = commandVersion;
            c.state = stateFolder->path().toStdString();
            if (change)
                change(c);
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        ASSERT_EQ(session->GetCommandVersion(), commandVersion);
    }

    // The emulator keeping a state folder of its own with the given areas
    // (file name, text) at a command version, its administrator holding
    // rights (empty: every right), and the session connected asking for
    // requestedLevel; change alters the rest of the configuration.
    void StartApplianceAs(int commandVersion, const std::vector<std::pair<std::string, std::string>>& areas,
                          const std::vector<std::string>& rights, uint32_t requestedLevel,
                          const std::function<void(appliance::Config&)>& change = {})
    {
        stateFolder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(stateFolder->isValid());
        for (const auto& [fileName, text] : areas) {
            QFile file(stateFolder->filePath(QString::fromStdString(fileName)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.c_str());
        }
        StartAppliance([&](appliance::Config& c) {
            c.commandVersion = commandVersion;
            c.state = stateFolder->path().toStdString();
            c.users = {appliance::User("admin", "admin", rights)};
            if (change)
                change(c);
        });
        session->RequestedLevel = requestedLevel;
        ASSERT_TRUE(session->Connect()) << Trace();
    }

    std::unique_ptr<TFirewallSession> NewSession(const std::string& login, const std::string& password)
    {
        auto made
            = std::make_unique<TFirewallSession>(list.get(), emulator->address(), login, password, TSessionOptions {});
        made->Port = emulator->port();
        made->SetTimeOut(TTimeOutKind::Read, 5);
        made->SetTimeOut(TTimeOutKind::Connect, 5);
        made->RequestedLevel = 0x3;
        made->OnStatusChanged = [this](TTcpClientItem*, TConnectionStatus status, const std::string&) {
            statuses.push_back(status);
            if (!IsMainThread())
                ++handlersOutsideMainThread;
        };
        return made;
    }

    void TearDown() override
    {
        session.reset();
        list.reset();
        emulator.reset();
    }

    // The lines the appliance received, in order.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> lines;
        for (const auto& command : emulator->commands())
            lines.push_back(command.line);
        return lines;
    }

    // The lines received that begin with prefix, in order.
    std::vector<std::string> ReceivedStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Received())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // The lines received after the first mark lines, keepalives aside; mark
    // moves past them.
    std::vector<std::string> ReceivedSince(size_t& mark) const
    {
        const std::vector<std::string> all = Received();
        std::vector<std::string> lines;
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i] != "NOP")
                lines.push_back(all[i]);
        mark = all.size();
        return lines;
    }

    // The states reported and the lines received, for failure messages.
    std::string Trace() const
    {
        std::string text = "states:";
        for (TConnectionStatus status : statuses)
            text += " " + std::to_string(StatusIndex(status));
        text += "\nreceived:";
        for (const std::string& line : Received())
            text += "\n  " + line;
        return text;
    }

    // The appliance records what it reads on its own thread.
    bool LastReceivedBecomes(const std::string& line) const
    {
        return RunEventsUntil([&] {
            std::vector<std::string> lines = Received();
            return !lines.empty() && lines.back() == line;
        });
    }

    bool Saw(TConnectionStatus status) const
    {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }

    TestUi ui;
    std::unique_ptr<appliance::ApplianceEmulator> emulator;
    std::unique_ptr<TTCPClientList> list;
    std::unique_ptr<TFirewallSession> session;
    std::unique_ptr<QTemporaryDir> stateFolder;
    std::vector<TConnectionStatus> statuses;
    std::vector<std::string> serials;
    std::vector<TCommandVersion> versions;
    int handlersOutsideMainThread = 0;
};

} // namespace sessiontest
