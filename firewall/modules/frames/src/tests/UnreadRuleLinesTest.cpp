// A slot line that the rule kind cannot read, in the rules managers of the
// address translation, URL and filter modules opened through their bindings
// against the emulated appliance: the grid shows the line as it stands in the
// rule's row, edits none of its cells, moves it as a row, names it in the
// findings, and OK sends it back unchanged at its new place with the edits of
// the rules around it.

#include "firewall/modules/frames/src/FRulesManager.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/ORules.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host Firewall_out]
ip=192.168.1.254
[network lan]
ip=10.0.0.0
mask=24
[service http]
port=80
proto=tcp
)";

constexpr const char* kGroups = R"(
[group work]
modify=1
url=*.example.com
)";

// Slot 1 of each kind: a rule the kind reads, then a line it cannot read.
constexpr const char* kSlots = R"(
[nat 1]
name=Outbound
line=[NAT]
line=map out lan to any -> Firewall_out # outbound
line=nomap out lan lan # kept by hand
[url 1]
name=Office
line=[Filter]
line=Default=1
line=[Rules]
line=lan,work=Pass # office sites
line=lan,adult
[filter 1]
name=Office
line=[Filter]
line=pass from lan to any port http # web
line=frobnicate the packets
)";

// A rule kind: its manager's binding, the line it cannot read, and the line
// the rule before it goes back as once its comment is "checked".
struct TKind {
    const char* name;
    std::function<bool(TFirewallSession*, std::string*, std::string*)> open;
    const char* unread;
    const char* edited;
};

class UnreadRuleLinesTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(9, { { "objects.txt", kObjects }, { "slots.txt", kSlots }, { "urlgroups.txt", kGroups } });
        session->EnableErrorMessages(true);
        TEthernet* out = session->GetNetworkConfig().Interfaces().AddEthernet("Ethernet0");
        out->Name = "out";
        out->Addresses.Add("192.168.1.254", "255.255.255.0", "");
        out->SetAddress("192.168.1.254");
        out->SetMask("255.255.255.0");
    }
    static std::vector<std::string> Texts(const QTreeWidget& tree)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            texts.push_back(tree.topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    // The lines of a slot file; with oneBlank, each run of blanks made one.
    static std::vector<std::string> Lines(const std::string& file, bool oneBlank)
    {
        std::vector<std::string> lines(1);
        for (const char ch : file) {
            if (ch == '\n')
                lines.emplace_back();
            else if (ch != '\r' && !(oneBlank && ch == ' ' && !lines.back().empty() && lines.back().back() == ' '))
                lines.back() += ch;
        }
        return lines;
    }
    // What the user does in the window of the kind, up to OK.
    static void Work(const TKind& c, QWidget* modal)
    {
        auto* window = dynamic_cast<TforRulesManager*>(modal);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        auto* frame = window->findChild<TfrmRulesEdition*>("frmRules");
        ASSERT_NE(frame, nullptr);
        QTreeWidget& grid = *frame->TreeRules;
        ASSERT_EQ(grid.topLevelItemCount(), 2);
        const auto* kept = static_cast<TTreeRule*>(grid.topLevelItem(1));
        ASSERT_TRUE(kept->Rule->IsUnread());
        EXPECT_TRUE(kept->isFirstColumnSpanned()) << "the line takes the row";
        EXPECT_EQ(kept->text(0).toStdString(), "2");
        EXPECT_EQ(kept->Cells[1].Text, c.unread);
        EXPECT_EQ(kept->toolTip(0).toStdString(), c.unread);

        // No cell of the line opens an editor, its status does not turn, and "Off" passes it by.
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QModelIndex cell = grid.model()->index(1, column);
            grid.setCurrentIndex(cell);
            grid.edit(cell);
            EXPECT_EQ(grid.indexWidget(cell), nullptr) << "column " << column;
        }
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
            QPoint(grid.columnViewportPosition(1) + 4, grid.visualItemRect(grid.topLevelItem(1)).center().y()));
        grid.clearSelection();
        grid.topLevelItem(1)->setSelected(true);
        frame->SetSelectionEnabled(!kept->Rule->Enabled);
        frame->ResetSelection();
        EXPECT_EQ(kept->Cells[1].Text, c.unread);

        // Moved above the rule, it keeps its line and the finding follows its number.
        frame->MoveSelectionUp();
        ASSERT_EQ(grid.topLevelItem(0), kept);
        EXPECT_EQ(kept->text(0).toStdString(), "1");
        if (std::string(c.name) == "filter")
            ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return !window->frmDiagnostic->Analysing(); }));
        EXPECT_FALSE(window->frmDiagnostic->HasErrors()) << Texts(*window->frmDiagnostic->TreeErrors).front();
        const std::vector<std::string> warnings = Texts(*window->frmDiagnostic->TreeWarnings);
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), "[1] line not understood, kept as it stands"),
            warnings.end())
            << (warnings.empty() ? "" : warnings.front());
        EXPECT_TRUE(window->frmDiagnostic->tsMain->isTabVisible(1)) << "the warnings are shown";

        // The rule below it is edited in its comment cell.
        const int commentColumn = ColumnTitled(grid, "Comment");
        ASSERT_GE(commentColumn, 0);
        const QModelIndex comment = grid.model()->index(1, commentColumn);
        grid.setFocus();
        grid.setCurrentIndex(comment);
        grid.edit(comment);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(comment));
        ASSERT_NE(editor, nullptr);
        editor->setText("checked");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();

        TMessageBoxAnswers answers(true, true);
        window->bOK->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0].toStdString(),
            "There is still warnings in rules, do you really want to send your configuration?");
    }
    static int ColumnTitled(const QTreeWidget& grid, const QString& title)
    {
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.headerItem()->text(c) == title)
                return c;
        return -1;
    }
};

TEST_F(UnreadRuleLinesTest, TheLineShowsAsItStandsEditsNothingMovesAndGoesBackUnchanged)
{
    const TKind cases[] = {
        { "nat",
            [](TFirewallSession* s, std::string* name, std::string* comment) {
                return INat::ManageNatRules(s, name, comment, 1, 1, nullptr, 1);
            },
            "nomap out lan lan # kept by hand", "map out lan to any -> Firewall_out # checked" },
        { "url",
            [](TFirewallSession* s, std::string* name, std::string* comment) {
                return IUrl::ManageUrlRules(s, name, comment, 1, 1, nullptr, 1);
            },
            "lan,adult", "lan,work=Pass # checked" },
        { "filter",
            [](TFirewallSession* s, std::string* name, std::string* comment) {
                return IFilter::ManageFilterRules(s, name, comment, 1, 1, nullptr, 1, 0);
            },
            "frobnicate the packets", "pass from lan to any port http # checked" },
    };
    for (const TKind& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerNextModal([&](QWidget* modal) {
            Work(c, modal);
            // A step that failed leaves the window open: it closes without sending.
            if (modal->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                modal->hide();
            }
        });
        const size_t uploads = emulator->uploads().size();
        std::string name, comment;
        ASSERT_TRUE(c.open(session.get(), &name, &comment)) << Trace();
        ASSERT_EQ(emulator->uploads().size(), uploads + 1);
        const std::string file = emulator->uploads().back().content;
        const std::vector<std::string> lines = Lines(file, false);
        const std::vector<std::string> rules = Lines(file, true);
        const auto unread = std::find(lines.begin(), lines.end(), c.unread);
        const auto edited = std::find(rules.begin(), rules.end(), c.edited);
        ASSERT_NE(unread, lines.end()) << "the line as it was read\n" << file;
        ASSERT_NE(edited, rules.end()) << file;
        EXPECT_EQ(unread - lines.begin() + 1, edited - rules.begin()) << "the line stands before the rule\n" << file;
    }
}

} // namespace
