// The check answers cached per interface, the check summary shown before
// interfaces that other configurations use are sent removed or changed,
// and the interface pictures, on an emulated appliance. With
// INTERFACE_PICTURES set, the summary is saved there as a picture
// (scripts/render.sh interface-frames).

#include "firewall/modules/Network/src/DNetwork.h"
#include "firewall/modules/Network/src/FCheckSummary.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frCheckUsing.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/network/OWifi.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ImageList.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace {

// Three enabled interfaces with different parts: lan and lab are used by configurations in
// kChecks, dmz by none.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=lan
Address=192.168.1.1
Mask=255.255.255.0
[interface Ethernet1]
Name=dmz
Address=10.0.0.1
Mask=255.0.0.0
[interface Ethernet2]
Name=lab
Address=172.16.0.1
Mask=255.255.0.0
)";

// What the appliance answers when asked who uses an interface. lan has two Configuration lines,
// which gives the count of 2 below, and shares nat with lab. dmz has no section.
constexpr const char* kChecks = R"(
[check lan]
Configuration=Module=nat
Configuration=Module=url
Group=Group=servers
[check lab]
Configuration=Module=nat
)";

using Lines = std::vector<std::string>;

// Loads the same interfaces twice, into reference and edited. A test changes edited only, and the
// code under test compares the two.
class CheckSummaryTest : public sessiontest::ApplianceSessionTest {
protected:
    void Open(int version, const char* refusals = "")
    {
        StartApplianceWithAreas(version, {{"network.txt", kNetwork}, {"interfacechecks.txt", kChecks},
                                          {"refusals.txt", refusals}});
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(reference)) << Trace();
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(edited)) << Trace();
        // Taken after the loads, so that their commands don't show up in what a test expects to
        // have been sent.
        mark = Received().size();
    }
    // Dereferences the result of the search, so the name must still be in edited: one from
    // kNetwork, not yet renamed or removed.
    TInterface& Edited(const char* name) { return *edited.Interfaces().FindByName(name); }
    static Lines Tree(const QTreeWidget* tree)
    {
        Lines lines;
        // The iterator visits a parent before its children, so the lines read from top to bottom
        // as on screen. It takes a non-const tree, hence the cast; nothing is changed.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
            lines.push_back(std::string((*it)->parent() ? "  " : "") + (*it)->text(0).toStdString());
        return lines;
    }

    TNetworkConfig reference, edited;
    // Open does not empty the cache, so answers outlive a change of appliance within a test unless
    // Clear is called.
    TCheckSections cache;
    size_t mark = 0;
};

TEST_F(CheckSummaryTest, AnswersAreFetchedOnceAndFailuresStayQuiet)
{
    Open(7);
    TSections& lan = cache.Fetch(session.get(), "lan");
    EXPECT_EQ(lan.ReadSectionLines("Configuration").Count(), 2);
    // The same address for "LAN" shows that names are matched without regard to case and that the
    // stored answer itself is returned.
    EXPECT_EQ(&cache.Fetch(session.get(), "LAN"), &lan);
    EXPECT_EQ(ReceivedSince(mark), Lines{"CONFIG NETWORK INTERFACE CHECK ifname=lan"});
    EXPECT_FALSE(cache.Has("dmz"));
    // Get, unlike Fetch, sends nothing: an unknown name gets an empty entry, which Has reports
    // from then on. That is why Has is checked both before and after.
    EXPECT_EQ(cache.Get("dmz").Count(), 0);
    EXPECT_TRUE(cache.Has("dmz"));
    // The earlier check command is no longer listed, so reading with ReceivedSince also moves mark
    // forward.
    EXPECT_EQ(ReceivedSince(mark), Lines{});
    TearDown();

    Open(7, "[refuse check]\nwords=CONFIG NETWORK INTERFACE CHECK\n");
    TMessageBoxAnswers boxes;
    // Asks for lab because lan is still cached from the first appliance and would not reach this
    // one. A refused command gives an empty answer and no message box.
    EXPECT_EQ(cache.Fetch(session.get(), "lab").Count(), 0);
    EXPECT_EQ(ReceivedSince(mark), Lines{"CONFIG NETWORK INTERFACE CHECK ifname=lab"});
    EXPECT_EQ(boxes.texts, std::vector<QString>{});
}

TEST_F(CheckSummaryTest, TheSummaryIsShownOnlyWhenAConfigurationUsesAChangedInterface)
{
    // The summary needs an interface that is both changed and known from the cache to be used.
    // Changing dmz fails the second condition because its answer is empty, and lab fails it
    // because it is never fetched here, although kChecks has a user for it.
    const struct Case {
        const char* name;
        std::function<void()> edit;
        bool shown;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"a changed interface nothing uses", [this] { Edited("dmz").MTU = 1400; }, false},
        {"a used interface never shown", [this] { Edited("lab").MTU = 1400; }, false},
        {"a used interface renamed", [this] { Edited("lan").Name = "inside"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(7);
        // Drops the answers of the previous case, so each one starts with just lan and dmz known.
        cache.Clear();
        cache.Fetch(session.get(), "lan");
        cache.Fetch(session.get(), "dmz");
        c.edit();
        bool shown = false;
        QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
            shown = true;
            static_cast<TforCheckSummary*>(modal)->bOK->click();
        });
        // The result is true in every case, also when no dialog opens: with nothing to show, the
        // caller may go on.
        EXPECT_TRUE(ShowCheckSummary(session.get(), reference, edited, cache));
        // If no dialog came, the timer may still be waiting and could answer one of a later case.
        // If it is already gone, the QPointer is null and delete does nothing.
        delete answer.data();
        EXPECT_EQ(shown, c.shown);
        TearDown();
    }
}

TEST_F(CheckSummaryTest, SelectingAConfigurationListsTheInterfacesItUses)
{
    Open(7);
    cache.Fetch(session.get(), "lan");
    cache.Fetch(session.get(), "lab");
    // The two fetches above are left out of the count, so the final check covers the dialog alone.
    mark = Received().size();
    edited.Interfaces().Remove(&Edited("lan"));
    Edited("lab").MTU = 1400;
    // Both answers run on the same edits and cache, so the first round must leave them as they
    // were.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
            auto* summary = static_cast<TforCheckSummary*>(modal);
            EXPECT_EQ(summary->windowTitle(), "Check summary");
            // Nat appears once although both lan and lab use it, and lan's Group line adds no
            // node.
            EXPECT_EQ(Tree(summary->frmCheckUsing->Tree), (Lines{"Configuration", "  Nat", "  URL"}));
            // Child 0 is Nat, used by both interfaces, and child 1 is URL, used by lan alone. lan
            // has to be listed with an icon even though it has been removed from edited.
            const struct {
                int child;
                QStringList interfaces;
            } selections[] = {{0, {"lan", "lab"}}, {1, {"lan"}}};
            for (const auto& s : selections) {
                QTreeWidgetItem* node = summary->frmCheckUsing->Tree->topLevelItem(0)->child(s.child);
                // Making the node current is what refills lvInterfaces, so the list is read only
                // afterwards.
                summary->frmCheckUsing->Tree->setCurrentItem(node);
                QStringList listed;
                for (int i = 0; i < summary->lvInterfaces->count(); ++i) {
                    listed << summary->lvInterfaces->item(i)->text();
                    EXPECT_FALSE(summary->lvInterfaces->item(i)->icon().isNull());
                }
                EXPECT_EQ(listed, s.interfaces);
            }
            if (const char* folder = std::getenv("INTERFACE_PICTURES"); folder && ok) {
                sessiontest::RunEvents(30);
                EXPECT_TRUE(summary->grab().save(QDir(folder).filePath("check-summary.png"), "PNG"));
            }
            (ok ? summary->bOK : summary->bCancel)->click();
        });
        EXPECT_EQ(ShowCheckSummary(session.get(), reference, edited, cache), ok);
        delete answer.data();
    }
    // The dialog works from the cached answers and sends no command of its own.
    EXPECT_EQ(ReceivedSince(mark), Lines{});
}

TEST_F(CheckSummaryTest, EachInterfaceHasItsPicture)
{
    // Each item sets just what its case needs and leaves the rest to the constructor's defaults.
    // The dial-ups of version 5 are driven by DialStatus, the one of version 6 by State. An index
    // of -1 means there is no picture.
    const struct Case {
        const char* name;
        int version;
        std::function<std::unique_ptr<TInterface>()> make;
        int index;
    } cases[] = {
        {"Ethernet enabled, not protected", 6, [] {
             auto e = std::make_unique<TEthernet>();
             e->Protected = false;
             return e;
         }, 0},
        {"Ethernet disabled, protected", 6, [] {
             auto e = std::make_unique<TEthernet>();
             e->State = false;
             return e;
         }, 11},
        {"Wi-Fi protected", 6, [] { return std::make_unique<TWifi>(); }, 3},
        {"bridge disabled", 6, [] {
             auto b = std::make_unique<TBridge>();
             b->State = false;
             return b;
         }, 14},
        {"VLAN not protected", 6, [] {
             auto v = std::make_unique<TVLan>();
             v->Protected = false;
             return v;
         }, 5},
        {"dial-up on, version 6", 6, [] {
             auto d = std::make_unique<TDialup>();
             d->State = true;
             return d;
         }, 8},
        {"dial-up backup, version 5", 5, [] {
             auto d = std::make_unique<TDialup>();
             d->DialStatus = "Backup";
             return d;
         }, 9},
        {"dial-up of unknown status, version 5", 5, [] {
             auto d = std::make_unique<TDialup>();
             d->DialStatus = "later";
             return d;
         }, -1},
        {"PPPoE over a disabled port", 5, [] {
             auto d = std::make_unique<TDialup>();
             d->DialStatus = "on";
             d->DialType = dtPPPoE;
             d->PPPoEInterface = "dmz";
             return d;
         }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.version);
        // Done for every case, but only the PPPoE item refers to dmz, through PPPoEInterface.
        reference.Interfaces().FindByName("dmz")->State = false;
        TdmNetwork network;
        network.SetSession(session.get());
        const std::unique_ptr<TInterface> item = c.make();
        EXPECT_EQ(network.GetInterfaceImageIndex(reference, *item), c.index);
        if (c.index >= 0) {
            EXPECT_FALSE(network.ilMain().Picture(c.index).isNull());
        }
        // Ends this appliance before the next case opens another. The framework calls TearDown
        // once more after the test, so it has to bear a second call in a row.
        TearDown();
    }
}

} // namespace
