// The QoS configurator on an emulated appliance: invalid percentages are
// painted red and keep the window from being sent, a converted queue moves
// to its new page, the replication of a class's minimum, a name in use, and
// OK with and without changes, adding and deleting, and a load that fails.
// With QOS_PICTURES set, the pages are saved there as pictures
// (scripts/render.sh qos).

#include "firewall/modules/Qos/src/fQosConfig.h"

#include "compo/TavrikEdit.h"
#include "compo/tests/TestApp.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>

namespace {

using sessiontest::ApplianceSessionTest;

// The values are picked for the tests: backup alone has a percentage limit (max=50%), so it alone
// depends on the bandwidth reference. video has equal minimums (1000 and 1000) but different
// maximums (4000 and 8000), which gives one linked pair and one unlinked pair. mail has no comment
// and is the queue the tests edit.
constexpr const char* kQos = R"(
[qos]
bandwidth=2000
drop=0
max_qids=16
policy=RED
policy=TailDrop
policy=Blue
[qid voip]
type=PRIQ
pri=0
color=FF8000
comment=telephony
[qid web]
type=PRIQ
pri=5
color=3080FF
comment=browsing
[qid mail]
type=PRIQ
pri=6
color=80C040
comment=
[qid backup]
type=CBQ
min=100
max=50%
min_rev=0
max_rev=0
color=C04080
comment=nightly backups
[qid video]
type=CBQ
min=1000
max=4000
min_rev=1000
max_rev=8000
color=20A0A0
comment=conferences
[qid guests]
type=CBQ
min=0
max=1500
min_rev=0
max_rev=1500
color=A0A000
comment=guest network
[qid watch]
type=CBQ
min=0
max=0
min_rev=0
max_rev=0
color=0000FF
comment=measure only
)";

// Slot 1 names web and voip and slot 3 names web again, while mail is in neither. Thus web counts
// as used twice, with a gap at slot 2 that the deletion question has to number correctly, and mail
// stays free to be renamed.
constexpr const char* kSlots = R"(
[filter]
active=1
[filter 1]
name=Office
line=[Filter]
line=pass from lan to any qid web
line=pass from lan to any qid voip
[filter 3]
name=Weekend
line=pass from lan to any qid web
)";

// Each test gets its own emulated appliance, session and opened window, so an edit in one test
// cannot reach the next.
class QosWindowTest : public ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartApplianceWithAreas(9, {{"qos.txt", kQos}, {"slots.txt", kSlots}});
        // The window works on the raw session pointer of the base fixture, so it can only be built
        // once the appliance has been started and has to go before the session does.
        form = std::make_unique<TforQoSConfigurator>(session.get());
        ASSERT_TRUE(form->Open()) << Trace();
        form->show();
        Settle();
    }
    void TearDown() override
    {
        // Destroyed before the base class tears down, because the window still refers to the
        // session.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    // The name has to exist: an unknown one gives index -1, which would go straight into GetItem.
    // The queue is looked up afresh at each call, so callers need not keep a pointer across a
    // conversion.
    TQosId* Queue(const char* name) { return form->Config().GetItem(form->Config().IndexOfName(name)); }
    // Selects the queue's row of its grid and lets the edit frame follow.
    void Select(TQueueType type, const char* name)
    {
        // The page is brought up first, then the row made current, and the events run before the
        // last check, which proves that the edit frame holds exactly this queue. A failed ASSERT
        // leaves only this helper; the test itself goes on.
        form->SelectRubric(form->PageOf(type));
        TQIdGridFrame* grid = form->Grid(type);
        QTreeWidgetItem* item = grid->ItemOf(Queue(name));
        ASSERT_NE(item, nullptr);
        grid->vtStringTree->setCurrentItem(item);
        Settle();
        ASSERT_EQ(form->EditFrame(type)->Proxy().Queues(), std::vector<TQosId*>{Queue(name)});
    }
    // Types a value into an edit and presses Enter.
    static void Enter(TTavrikEdit* edit, const QString& text)
    {
        // Setting the text does not by itself count as Enter, so the signal is emitted directly;
        // that needs neither keyboard focus nor a key event.
        edit->setText(text);
        emit edit->returnPressed();
        Settle();
    }
    // Answers the next message box with OK; its text goes to text.
    static void AcceptNextBox(QString& text) { AcceptNextMessageBox(text); }
    void Picture(const char* name)
    {
        // Without the variable nothing is drawn or saved, so an ordinary run leaves no pictures
        // behind.
        if (const char* folder = std::getenv("QOS_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    std::unique_ptr<TforQoSConfigurator> form;
};

// The 2000 of the settings appears as 2 with the unit Mbits. A bandwidth of 0 leaves 50% without a
// reference, so backup turns red while video, which has plain numbers, keeps its colour.
TEST_F(QosWindowTest, APercentageWithoutReferenceIsRedAndKeepsTheWindowFromBeingSent)
{
    EXPECT_TRUE(form->bOK->isEnabled());
    EXPECT_EQ(form->bOK->text(), "&Send");
    EXPECT_EQ(form->GeneralFrame->cbUnit->currentText(), "Mbits");
    EXPECT_EQ(form->GeneralFrame->edBandwidth->text(), "2");
    Picture("qos-general.png");
    Enter(form->GeneralFrame->edBandwidth, "0");
    EXPECT_EQ(form->Config().Bandwidth, 0u);
    // The row is kept and read again after the bandwidth is repaired, so the test also relies on
    // the grid recolouring the row in place instead of rebuilding it.
    QTreeWidgetItem* backup = form->Grid(qtCbq)->ItemOf(Queue("backup"));
    EXPECT_EQ(backup->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(form->Grid(qtCbq)->ItemOf(Queue("video"))->foreground(0).color(), QColor(Qt::red));
    EXPECT_FALSE(form->bOK->isEnabled());
    EXPECT_TRUE(form->panWarning->isVisible());
    EXPECT_EQ(form->stWarning->text(), "Wrong percentage values, bandwidth reference is null");
    Select(qtCbq, "video");
    Picture("qos-cbq-invalid.png");

    // The first unit stores the number as typed: 800 stays 800, where Mbits would make it 800000.
    // With a reference again, the 50% of backup amounts to 400.
    form->GeneralFrame->cbUnit->setCurrentIndex(0);
    Enter(form->GeneralFrame->edBandwidth, "800");
    EXPECT_EQ(form->Config().Bandwidth, 800u);
    EXPECT_NE(backup->foreground(0).color(), QColor(Qt::red));
    EXPECT_TRUE(form->bOK->isEnabled());
    EXPECT_FALSE(form->panWarning->isVisible());
}

TEST_F(QosWindowTest, AConvertedQueueMovesToItsNewPage)
{
    Select(qtPriq, "web");
    form->EditFrame(qtPriq)->pcPages->setCurrentWidget(form->EditFrame(qtPriq)->tsSettings);
    Picture("qos-priq.png");
    // The answer is registered before the click, since the modal dialog runs inside the click and
    // would otherwise wait for a user.
    AnswerNextModal([this](QWidget* modal) {
        auto* dialog = dynamic_cast<TforQIdConvert*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lbText->text(), "Change queuing type of item \"web\".");
        EXPECT_EQ(dialog->cbNewType->count(), 2);
        EXPECT_EQ(dialog->cbNewType->currentText(), "CBQ");
        if (const char* folder = std::getenv("QOS_PICTURES"))
            dialog->grab().save(QDir(folder).filePath("qos-convert.png"), "PNG");
        dialog->bOK->click();
    });
    form->Grid(qtPriq)->bConvert->click();
    Settle();
    // Fetched by name after the conversion, so the checks below hold whether or not the queue
    // object was replaced.
    TQosId* web = Queue("web");
    EXPECT_EQ(web->QueueType, qtCbq);
    EXPECT_EQ(form->pcDetails->currentIndex(), form->PageOf(qtCbq));
    EXPECT_EQ(form->Grid(qtPriq)->ItemOf(web), nullptr);
    EXPECT_EQ(form->Grid(qtCbq)->QueueOf(form->Grid(qtCbq)->vtStringTree->currentItem()), web);
    // The PRIQ settings held no bandwidths, so the converted queue starts with a minimum of 0 and
    // a maximum of 1 in both directions.
    EXPECT_EQ(QosBandwidthToText(web->CbqMin) + " " + QosBandwidthToText(web->CbqMax) + " " +
                  QosBandwidthToText(web->CbqMinRev) + " " + QosBandwidthToText(web->CbqMaxRev),
              "0 1 0 1");
    EXPECT_EQ(form->EditFrame(qtCbq)->Proxy().Queues(), std::vector<TQosId*>{web});
}

TEST_F(QosWindowTest, WithTheMinLinkChangingMinAlsoChangesMinRev)
{
    Select(qtCbq, "video");
    auto* frame = static_cast<TQIdCbqFrame*>(form->EditFrame(qtCbq));
    // The links follow from the stored values: 1000 equals 1000, so the minimums are linked; 4000
    // differs from 8000, so the maximums are not.
    EXPECT_TRUE(frame->MinLink());
    EXPECT_FALSE(frame->MaxLink());
    frame->pcPages->setCurrentWidget(frame->tsSettings);
    Picture("qos-cbq.png");
    const auto text = [](TQosBandwidth b) { return QosBandwidthToText(b); };
    TQosId* video = Queue("video");
    Enter(frame->Controls(qpMin).edit, "2");
    EXPECT_EQ(text(video->CbqMin), "2000") << "2 Mbits";
    EXPECT_EQ(text(video->CbqMinRev), "2000");
    EXPECT_EQ(frame->Controls(qpMinRev).edit->text(), "2");
    EXPECT_EQ(frame->Controls(qpMinRev).unit->currentText(), "Mbits");
    // A differing reverse value breaks the link, so the next change of the minimum to 3000 leaves
    // the reverse one at 1000. Entering 3 there makes both equal and restores the link.
    Enter(frame->Controls(qpMinRev).edit, "1");
    EXPECT_FALSE(frame->MinLink());
    Enter(frame->Controls(qpMin).edit, "3");
    EXPECT_EQ(text(video->CbqMin), "3000");
    EXPECT_EQ(text(video->CbqMinRev), "1000") << "no longer linked";
    Enter(frame->Controls(qpMinRev).edit, "3");
    EXPECT_TRUE(frame->MinLink());

    // A minimum above the maximum is refused and the stored value comes back.
    QString refusal;
    // The box opens while Enter is being handled, so its answer has to be waiting. 5 Mbits is
    // 5000, above the maximum of 4000.
    AcceptNextBox(refusal);
    Enter(frame->Controls(qpMin).edit, "5");
    EXPECT_EQ(refusal, "Minimum bandwidth must be lower or equal to maximum bandwidth.");
    EXPECT_EQ(text(video->CbqMin), "3000");
    EXPECT_EQ(frame->Controls(qpMin).edit->text(), "3");
}

TEST_F(QosWindowTest, ANameInUseIsRefused)
{
    Select(qtPriq, "mail");
    TQIdBasicFrame* frame = form->EditFrame(qtPriq);
    QString refusal;
    AcceptNextBox(refusal);
    // watch is a CBQ queue in lower case and mail a PRIQ one, so the refusal shows that names are
    // compared across types and without regard to case.
    Enter(frame->edName, "WATCH");
    EXPECT_EQ(refusal, "Name already present in configuration. The same name cannot be used twice.");
    EXPECT_EQ(Queue("mail")->Name, "mail");
    EXPECT_EQ(frame->edName->text(), "mail");
    EXPECT_FALSE(frame->LastValid());
    // A queue with a refused value keeps the selection.
    TQIdGridFrame* grid = form->Grid(qtPriq);
    // Choosing voip while the refused name is pending must not move the selection, or the edit
    // frame would switch to another queue.
    grid->vtStringTree->setCurrentItem(grid->ItemOf(Queue("voip")));
    Settle();
    EXPECT_EQ(grid->GetSelection(), std::vector<TQosId*>{Queue("mail")});

    // Used queues keep their name; a letter case change is no change.
    Enter(frame->edName, "Mail");
    EXPECT_TRUE(frame->LastValid());
    EXPECT_EQ(Queue("mail")->Name, "mail");
    Select(qtPriq, "web");
    EXPECT_FALSE(frame->edName->isEnabled()) << "filter slots name it";
}

TEST_F(QosWindowTest, OkSendsTheChangesAndWithoutChangesAborts)
{
    // Nothing was edited, so OK ends with mrAbort and sends nothing. The window is shown again
    // afterwards to go through the changed case.
    form->bOK->click();
    EXPECT_EQ(form->result(), mrAbort);

    form->show();
    Select(qtPriq, "mail");
    auto* priq = static_cast<TQIdPriqFrame*>(form->EditFrame(qtPriq));
    // The slider runs against the priority: position 7 - 2 = 5 stands for priority 2.
    priq->tbPriority->setValue(7 - 2);
    Settle();
    EXPECT_EQ(Queue("mail")->PriqPri, 2);
    EXPECT_EQ(priq->lbLevel->text(), "Level : 2");
    // Marks the end of what the appliance has received so far, so that the commands of opening the
    // window do not enter the comparison.
    size_t mark = Received().size();
    AnswerNextModal([](QWidget* modal) { dynamic_cast<TForZelMessageDlg*>(modal)->BitYes->click(); });
    form->bOK->click();
    Settle();
    EXPECT_EQ(form->result(), mrOk);
    // The changed queue alone is sent, as an ADD with update=1, and the activation follows it.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{
                  "CONFIG OBJECT QOS QID ADD qid=\"mail\" type=\"PRIQ\" update=1 pri=2 color=\"80C040\" comment=\"\"",
                  "CONFIG OBJECT QOS ACTIVATE"}));
}

} // namespace

namespace {

TEST_F(QosWindowTest, AddingNamesTheQueueAndDeletingAUsedQueueAsksTwice)
{
    form->SelectRubric(form->PageOf(qtPriq));
    form->Grid(qtPriq)->bAdd->click();
    Settle();
    ASSERT_GE(form->Config().IndexOfName("PriQ_01"), 0);
    TQosId* added = Queue("PriQ_01");
    EXPECT_EQ(form->Grid(qtPriq)->GetSelection(), std::vector<TQosId*>{added});
    // Three PRIQ queues come from the settings, and the new one makes four.
    EXPECT_EQ(form->Grid(qtPriq)->stItemCount->text(), "4 item(s)");

    Select(qtPriq, "web");
    std::vector<QString> questions;
    // The second answer is registered inside the first, before Yes is clicked, because that click
    // is what lets the second question open. Registered later, it would come too late.
    AnswerNextModal([&](QWidget* first) {
        auto* box = dynamic_cast<TForZelMessageDlg*>(first);
        questions.push_back(box->LabMessage->toPlainText());
        AnswerNextModal([&](QWidget* second) {
            auto* again = dynamic_cast<TForZelMessageDlg*>(second);
            questions.push_back(again->LabMessage->toPlainText());
            again->BitYes->click();
        });
        box->BitYes->click();
    });
    form->Grid(qtPriq)->bDelete->click();
    Settle();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Do you really want to delete selected item \"web\" ?");
    EXPECT_EQ(questions[1], "Item is used by the filter configuration, in the following slots :\n- 1 Office\n"
                            "- 3 Weekend\n\nDo you really want to delete selected item \"web\" ?");
    EXPECT_EQ(form->Config().IndexOfName("web"), -1);
    EXPECT_EQ(form->Grid(qtPriq)->stItemCount->text(), "3 item(s)");
    ASSERT_TRUE(form->Config().IsModified(true));
    // The added PriQ_01 is not in this list; it holds web alone, still marked as used by the
    // filter slots.
    ASSERT_EQ(form->Config().DiffList(TQosListKind::qlDelete).size(), 1u);
    EXPECT_TRUE(form->Config().DiffList(TQosListKind::qlDelete)[0]->IsUsed()) << "removed with force=1";
}

} // namespace

namespace {

// Has no window of its own: the other fixture demands that Open succeeds, which is just what must
// fail here.
class QosUnreadableTest : public ApplianceSessionTest {};

TEST_F(QosUnreadableTest, AConfigurationThatCannotBeReadOpensNoWindow)
{
    // The appliance hangs up on the general settings.
    StartAppliance([](appliance::Config& c) {
        // The fault is set before the session connects and hits only the command that reads the
        // general settings, so the login itself still works.
        c.state = appliance::ApplianceEmulator::defaultState();
        c.faults.push_back({"CONFIG OBJECT QOS SHOW", appliance::FaultKind::Drop, 0});
    });
    ASSERT_TRUE(session->Connect());
    std::vector<QString> boxes;
    // If the configurator opened after all, it would be the next modal; the cast would then give
    // null and the test would say so.
    AnswerNextModal([&](QWidget* modal) {
        auto* box = dynamic_cast<TForZelMessageDlg*>(modal);
        ASSERT_NE(box, nullptr) << "no window opens";
        boxes.push_back(box->LabMessage->toPlainText());
        box->BitOk->click();
    });
    EXPECT_FALSE(TforQoSConfigurator::Launch(session.get()));
    EXPECT_EQ(boxes, std::vector<QString>{"Cannot display configuration. Configuration is broken."});
}

} // namespace
