// The web update box against the update-server emulator on loopback (offscreen).

#include "console/dialogs/FWaitingWebUpdate.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "tests/support/RunUntil.h"
#include "tests/updateserver/WebUpdateFixture.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using updateserver::UpdateServerEmulator;

// Each test gets its own emulator, folder and lists. The context holds a pointer to the lists, so
// it is declared after them: members go in reverse order, and the context is gone before what it
// points to.
class WebUpdateWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        // A failed ASSERT here makes gtest skip the test's body, so no box is opened against a
        // server that did not start.
        ASSERT_TRUE(server.start(&error)) << error;
        updateserver::PointAt(context, server);
        // Joining with an empty name leaves a separator at the end of the folder's path.
        context.UpdateFolder = (QStringToPath(folder.path()) / "").Bytes();
        context.Lists = &lists;
    }
    // The address is expected to end with a slash: "c.exe" then gives the path /bin/c.exe, the key
    // under which the cancelling test serves its file.
    std::string FileUrl(const std::string& name) const { return "https://" + server.serverAddress() + "bin/" + name; }

    UpdateServerEmulator server;
    QTemporaryDir folder;
    std::string error;
    TResourceLists lists;
    TWebUpdateContext context;
};

TEST_F(WebUpdateWindowsTest, TheBoxClosesOnSuccessAndStaysAsALogOnFailure)
{
    struct Case {
        std::string answer;
        bool accepted;
        std::string logged;
    };
    const Case cases[] = {
        {updateserver::ResourceLine("admin_console", "3.5.0.0", 1, 0, 0, "x", FileUrl("c.exe")), true, "Informations successfuly analyzed."},
        {"ERROR:401", false, "The update server refused the account or its password."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Set before the box opens, as both cases share one server; the box is new each time.
        server.configure([&](updateserver::Config& config) { config.resourceAnswer = c.answer; });
        TforWaitingWebUpdate box(context);
        box.Manager().AddTask(new TGetInformationUpdateTask(&box.Manager()));
        box.Manager().AddTask(new TScanLocalFilesUpdateTask(&box.Manager()));
        box.open();
        // The end of the tasks alone is not enough: the box must also have closed or turned into a
        // log, or the checks below could run too early.
        ASSERT_TRUE(RunUntil([&] { return box.Manager().IsTerminated() && (!box.isVisible() || box.IsLog()); }, 20000));
        EXPECT_EQ(box.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(box.IsLog(), !c.accepted);
        EXPECT_TRUE(box.memInfo->toPlainText().contains(AnsiToQString(c.logged)));
        if (!c.accepted) {
            EXPECT_TRUE(box.isVisible());
            EXPECT_FALSE(box.panGauge->isVisible());
            EXPECT_TRUE(box.isSizeGripEnabled());
            box.AddLine("Fichier re\xe7u");   // the tasks' texts are 8-bit (Windows-1252)
            EXPECT_TRUE(box.memInfo->toPlainText().endsWith(QString::fromUtf8("Fichier re\u00e7u")));
            box.close();   // the run is over: no question
        }
    }
}

TEST_F(WebUpdateWindowsTest, CancellingAsksAndAYesStopsTheTransferAndRemovesThePartialFile)
{
    // Three million bytes with a pause at each chunk keep the transfer running long enough to be
    // cancelled midway.
    const std::string content(3000000, 'i');
    server.configure([&](updateserver::Config& c) {
        c.files["/bin/c.exe"] = content;
        c.chunkDelayMs = 30;
    });
    lists.Web().AddFromLine(updateserver::ResourceLine("admin_console", "3.5.0.0", 1, 0, 0, content, FileUrl("c.exe")));
    const std::string target = lists.Web()[0].LocalPath(context.UpdateFolder).Bytes();
    // The last three characters are replaced and the dot stays: a target ending in "c.exe" gives
    // "c.~tmp".
    const std::string partial = target.substr(0, target.size() - 3) + "~tmp";

    TforWaitingWebUpdate box(context);
    std::vector<std::string> questions;
    bool answer = false;
    // Stands in for the question to the user. It captures the answer by reference, so changing the
    // variable later changes the reply to the next click.
    box.Ask = [&](const std::string& question) {
        questions.push_back(question);
        return answer;
    };
    box.Manager().AddTask(new TBinariesDownloadUpdateTask(&box.Manager(), &lists.Web()[0]));
    box.open();
    // The partial file must have been seen first, otherwise its absence at the end would prove
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(partial) && box.pbProgress->value() > 0; }, 20000));
    box.butCancel->click();   // "no": the download goes on
    EXPECT_EQ(questions, std::vector<std::string>{"Cancel current job and close the window ?"});
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.Manager().IsTerminated());

    answer = true;
    // Nothing is waited for after this click: the stop, the closing and the removal must be done
    // when it returns.
    box.butCancel->click();
    EXPECT_TRUE(box.Manager().IsTerminated());
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(std::filesystem::exists(partial));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(lists.Downloaded().Count(), 0);
}

TEST_F(WebUpdateWindowsTest, BranchRequestsGoInGroupsOfTen)
{
    TBranchWebUpdate appliances;
    // The number in each serial is also the item's index, which the last two checks rely on; 25
    // items make groups of 10, 10 and 5.
    for (int i = 0; i < 25; ++i)
        appliances.AddItem("SN" + std::to_string(i), "adm", "pw");
    // One serial falls in the first group and one in the last, so answers must reach the right
    // item across requests.
    server.configure([](updateserver::Config& c) { c.branches = {{"SN3", 1}, {"SN24", 4}}; });
    EXPECT_TRUE(GetFirewallsBranchFromWeb(appliances, context));
    const std::vector<updateserver::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 0; i < requests.size(); ++i) {
        // A newline ends every serial, the last included, so counting newlines counts serials.
        const std::string serials = requests[i].fields.at("branche_ry");
        EXPECT_EQ(std::count(serials.begin(), serials.end(), '\n'), i < 2 ? 10 : 5);
    }
    EXPECT_EQ(appliances[3].Branch, 1);
    EXPECT_EQ(appliances[24].Branch, 4);
}

} // namespace

namespace {

TEST(BasicWaitingBoxTest, TheActivityPictureFollowsProgressOrRunsByItselfWhenIdle)
{
    DialogTestApp();
    struct Case {
        const char* name;
        bool idle;
        int step, position;
        bool advances;
    };
    // With step 3, position 6 is a multiple and draws, 7 is not. Position 0 is a multiple too but
    // means no progress, so only the idle box advances there.
    const Case cases[] = {
        {"progress moves the picture", false, 1, 5, true},
        {"no progress yet", false, 1, 0, false},
        {"a step draws at its multiples only", false, 3, 6, true},
        {"between two multiples", false, 3, 7, false},
        {"idle runs without progress", true, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TforBasicWaitingBox box;
        box.Step = c.step;
        box.pbProgress->setValue(c.position);
        box.SetIdle(c.idle);
        // Read after the setup, so only the one draw below can make a difference; no event loop
        // runs in between for the timer to tick.
        const int before = box.CurrentPicture();
        box.DrawNextActivityFrame();
        EXPECT_EQ(box.CurrentPicture() != before, c.advances);
        EXPECT_EQ(box.timAutoDraw->isActive(), c.idle);
    }
    TforBasicWaitingBox box;
    box.SetIdle(true);
    // A full round from the first picture must come back to it; the bar is never moved, so idle
    // mode alone drives the draws.
    for (int i = 0; i < TforBasicWaitingBox::kFrames; ++i)
        box.DrawNextActivityFrame();
    EXPECT_EQ(box.CurrentPicture(), 0);   // eight pictures round
    box.SetIdle(false);
    EXPECT_FALSE(box.timAutoDraw->isActive());
    EXPECT_TRUE(box.imgActivity->pixmap().isNull());
}

} // namespace
