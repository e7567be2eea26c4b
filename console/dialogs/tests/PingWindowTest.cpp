// The "Ping" window over a project of emulated appliances, some of them
// stopped, and other items on loopback: each row's result, the totals, the
// reachability written into the items, the stop question and the export.

#include "console/dialogs/FPing.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "console/project/OObjects.h"
#include "console/tasks/OPingTask.h"

#include "firewall/modules/src/OConnectClient.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace {

constexpr uint8_t kRouterKind = 25;

// The computer's own echo requests on loopback; no host past it answers,
// whatever network the computer is on.
class LoopbackOnlyProbe : public TPingProbe {
public:
    bool Echo(const std::string& address, int timeoutMs) override
    {
        return address.starts_with("127.") && loopback_->Echo(address, timeoutMs);
    }

private:
    std::unique_ptr<TPingProbe> loopback_ = CreatePingProbe();
};

// Holds the emulated appliances, the connection list and the items that a test hands to the
// window. Rows follow the order in which items are added, so tests find an item and its row by the
// same index.
class PingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        // Accepts whatever serial an appliance reports, so the check cannot turn an emulated one
        // away.
        threads_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    }
    // Runs before the members are destroyed. Members go in reverse order of declaration, so the
    // items would otherwise be freed before the connection list.
    void TearDown() override { threads_.AbortAll(); }

    // Ten appliances on the emulator farm; those of stopped are not running.
    void AddAppliances(const std::set<int>& stopped)
    {
        for (int index = 0; index < 10; ++index) {
            // A stopped appliance is left out of the farm but still gets its item below, so it has
            // a row and an address where nothing was started.
            if (!stopped.count(index)) {
                std::string error;
                ASSERT_TRUE(farm_.add(index, {}, &error)) << error;
            }
            auto client = std::make_unique<TClient>("fw" + std::to_string(index));
            client->SetAddress(appliance::ApplianceFarm::address(index));
            client->SetLogin("admin");
            client->SetPassword("admin");
            // The plain pointer must be taken before the move, which leaves client empty.
            items_.push_back(client.get());
            owned_.push_back(std::move(client));
        }
    }
    // Returns the item so that a test can change it before Setup; the fixture keeps ownership, and
    // the pointer stays good until the test ends.
    TEntity* AddItem(const std::string& name, const std::string& address, uint8_t kind = kRouterKind)
    {
        auto item = std::make_unique<TEntity>(kind, name);
        item->SetAddress(address);
        items_.push_back(item.get());
        owned_.push_back(std::move(item));
        return items_.back();
    }
    // Shows the window and waits for PingEnded, for 30 seconds at most. The result comes from the
    // export button, which is enabled only once the checks have ended, so a timeout gives false.
    static bool RunUntilEnded(TforPingCenter& window)
    {
        QEventLoop loop;
        QObject::connect(&window, &TforPingCenter::PingEnded, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        window.show();
        // Quitting a loop that has not started has no effect. If the checks ended during show(),
        // entering the loop now would wait out the full 30 seconds.
        if (!window.bExport->isEnabled())
            loop.exec();
        return window.bExport->isEnabled();
    }
    static std::string Column(const TforPingCenter& window, int row, int column)
    {
        return window.Rows->item(row, column)->text().toStdString();
    }

    appliance::ApplianceFarm farm_;
    TTCPClientList threads_;
    // Owns the entities while items_ lists the same ones as plain pointers. Growing this vector
    // moves the owners, not the entities, so those pointers stay valid.
    std::vector<std::unique_ptr<TEntity>> owned_;
    std::vector<TEntity*> items_;
};

// Rows 0 to 9 are the appliances, with 3 and 7 stopped; 10 is gateway, 11 remote, 12 lost and 13
// busy. The indexes and totals below rest on this order.
TEST_F(PingWindow, ShowsEachItemsAnswerAndExportsTheRows)
{
    AddAppliances({3, 7});
    AddItem("gateway", "127.0.0.1");
    AddItem("remote", "192.0.2.1");   // never answers
    AddItem("lost", "no-such-host.invalid");
    TEntity* working = AddItem("busy", "127.0.0.1");
    working->ReachableState = osWorking;   // a collection has it: its state stays

    TforPingCenter window(&threads_, 4);
    // Installed before Setup, so that the checks are made with the loopback probe and not with one
    // that reaches the network.
    window.Manager().MakeProbe = [] { return std::make_unique<LoopbackOnlyProbe>(); };
    window.Setup(items_);
    // 10 appliances and 4 other items make 14; no event loop has run yet, so none is counted as
    // done.
    EXPECT_EQ(window.labTotalPing->text().toStdString(), "0 / 14");
    EXPECT_EQ(Column(window, 0, TforPingCenter::colStatus), "Ping in progress...");
    EXPECT_EQ(window.bOK->text().toStdString(), "Cancel");
    EXPECT_FALSE(window.bExport->isEnabled());
    ASSERT_TRUE(RunUntilEnded(window));

    // Expected for a stopped appliance, where an ordinary item without an answer reads "Offline".
    // Both kinds count as offline in the totals.
    const std::string filtered = "No response. Filter rules can block ping command";
    std::ostringstream expected;
    for (int index = 0; index < 10; ++index) {
        const bool stopped = index == 3 || index == 7;
        const auto* client = static_cast<const TClient*>(items_[static_cast<size_t>(index)]);
        SCOPED_TRACE(client->Name());
        EXPECT_EQ(client->ReachableState, stopped ? osUnreachable : osReachable);
        EXPECT_EQ(client->OnlineState, stopped ? osOffline : osOnline);
        expected << client->Name() << " - " << client->Address() << ": " << (stopped ? filtered : "Online") << "\n";
    }
    expected << "gateway - 127.0.0.1: Online\nremote - 192.0.2.1: Offline\n"
                "lost - no-such-host.invalid: Offline\nbusy - 127.0.0.1: Online\n";
    EXPECT_EQ(items_[10]->ReachableState, osReachable);
    EXPECT_EQ(items_[11]->ReachableState, osUnreachable);
    EXPECT_EQ(items_[12]->ReachableState, osUnreachable);
    // The row of busy reads "Online" and is counted, yet the item keeps osWorking: the result is
    // shown but not written into it.
    EXPECT_EQ(working->ReachableState, osWorking);
    // Online are 8 running appliances, gateway and busy; offline are 2 stopped appliances, remote
    // and lost.
    EXPECT_EQ(window.OnlineCount(), 10);
    EXPECT_EQ(window.OfflineCount(), 4);
    EXPECT_EQ(window.labTotalOnline->text().toStdString(), "Total online: 10");
    EXPECT_EQ(window.labTotalOffline->text().toStdString(), "Total offline: 4");
    EXPECT_EQ(window.labTotalPing->text().toStdString(), "14 / 14");
    EXPECT_EQ(window.bOK->text().toStdString(), "Close");

    QTemporaryDir folder;
    const std::string report = QStringToPath(folder.filePath("report.txt")).Bytes();
    std::vector<std::string> shown;
    // These two hooks take the place of the file dialog and the message box, so the click below
    // returns without anyone answering a window.
    window.ChooseReportFile = [&] { return report; };
    window.ShowMessage = [&](const std::string& text, uint8_t) { shown.push_back(text); };
    window.bExport->click();
    std::ifstream in(report);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected.str());
    EXPECT_EQ(shown, std::vector<std::string>{"Report writing success."});

    // A file that cannot be written is reported and the dialog asked again.
    const std::string unwritable = QStringToPath(folder.filePath("missing/report.txt")).Bytes();
    // The first path lies in a folder that was never created, so writing fails; the second choice
    // ends the asking. One error shown and an empty list afterwards prove that the user was asked
    // exactly twice.
    std::vector<std::string> choices = {unwritable, ""};
    shown.clear();
    window.ChooseReportFile = [&] {
        std::string next = choices.front();
        choices.erase(choices.begin());
        return next;
    };
    window.bExport->click();
    EXPECT_EQ(shown, std::vector<std::string>{"File writing error."});
    EXPECT_TRUE(choices.empty());
}

TEST_F(PingWindow, ClosingWhileChecksRunAsksFirst)
{
    AddItem("remote1", "192.0.2.1");
    AddItem("remote2", "192.0.2.2");
    // The replies to the stop question in order, no and then yes. Each one is used up, so a third
    // question would find none left.
    std::vector<bool> answers = {false, true};
    std::vector<std::string> asked;
    TforPingCenter window(&threads_, 2);
    window.Manager().MakeProbe = [] { return std::make_unique<LoopbackOnlyProbe>(); };
    window.Ask = [&](const std::string& question) {
        asked.push_back(question);
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    window.Setup(items_);
    window.show();
    QApplication::processEvents();

    window.bOK->click();   // no: the checks go on
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Manager().IsRunning());
    window.bOK->click();   // yes: stopped, the window closes
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(asked, std::vector<std::string>(2, "Do you really want to stop this process?"));
    // The window is a local object, so its tasks can still be read after it has closed. The first
    // one must be marked as aborted, not as finished.
    EXPECT_EQ(window.Manager().GetTask(0)->GetState(), TaskState::Aborted);
}

} // namespace
