#pragma once

// The intrusion-prevention window opened on an emulated appliance as the
// exports open it, shown without its modal loop, with the helpers its tests
// share: the rubric tree as text, nodes by text, the answered message boxes,
// what was sent, and the pictures saved when ZEL_PICTURES is set.

#include "firewall/modules/Zel/src/FZelConfiguration.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QDir>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace zeltest {

// The engine of the fixture, with the alarms of profile 00 (the first).
inline const std::string kZelWithFirstProfile = std::string(kZel) + R"(
[group 00 Connection]
MSSLimit=0
[alarm 00 0 1]
Action=block
Level=major
Msg=IP address spoofing
Category=ip
Dump=1
[alarm 00 0 2]
Action=block
Level=minor
Msg=Invalid TCP flags
Category=tcp
[alarm 00 3 1207]
Action=pass
Level=minor
Msg=SQL injection attempt
Category=Web attacks
New=1
Sensible=2
[alarm 00 3 1208]
Action=pass
Level=minor
Msg=Cross-site scripting
Category=Web attacks
Reaction=Email
Duration=30
Count=5
[alarm 00 3 1209]
Action=block
Level=major
Modify=0
Msg=Buffer overflow in URL
Category=Web attacks
)";

// The tree as text: one node a line, two blanks per level.
inline std::string TreeText(const QTreeWidget* tree)
{
    std::string text;
    std::function<void(const QTreeWidgetItem*, int)> add = [&](const QTreeWidgetItem* node, int level) {
        text += std::string(size_t(level) * 2, ' ') + node->text(0).toStdString() + "\n";
        for (int i = 0; i < node->childCount(); ++i)
            add(node->child(i), level + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i), 0);
    return text;
}

// The texts of the message boxes answered.
inline std::vector<std::string> Texts(const TMessageBoxAnswers& answers)
{
    std::vector<std::string> texts;
    for (const QString& text : answers.texts)
        texts.push_back(text.toStdString());
    return texts;
}

inline QTreeWidgetItem* Node(const QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

class ZelWindowTest : public ZelTest {
protected:
    void Start(int version, const std::vector<std::string>& rights = {})
    {
        StartApplianceWithAreas(version,
                                {{"zel.txt", version == 1 ? zeltest::kZelV5 : zelText.c_str()},
                                 {"objects.txt", objectsText.c_str()},
                                 {"refusals.txt", refusalsText.c_str()}},
                                [&](appliance::Config& c) { c.users = {appliance::User("admin", "admin", rights)}; });
        // The console asks for the intrusion-prevention right with the modify right.
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = TforZelConfiguration::kModifyRight | TforZelConfiguration::kZelRight;
        ASSERT_TRUE(session->Connect()) << Trace();
        session->Version.SetAsString("8.0.3");
        mark = Received().size();
    }
    // The window as the exports open it, shown without its modal loop.
    void Open(int version, const std::vector<std::string>& rights = {}, int32_t profileNumber = -1)
    {
        ASSERT_NO_FATAL_FAILURE(Start(version, rights));
        form = TforZelConfiguration::Open(session.get(), profileNumber, nullptr);
        ASSERT_NE(form, nullptr) << Trace();
        form->NavigateHelp = [this](const std::string& address) { helpPages.push_back(address); };
        form->RebootAppliance = [this](TFirewallSession*) {
            rebootAfter = Received().size();
            return true;
        };
        form->show();
        Settle();
        mark = Received().size();
    }
    void TearDown() override
    {
        form.reset();
        ZelTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(20); }
    void Choose(const char* node)
    {
        QTreeWidgetItem* item = Node(form->tvRubrik, node);
        ASSERT_NE(item, nullptr) << node;
        form->tvRubrik->setCurrentItem(item);
        Settle();
    }
    // Selects the alarm rows of these IDs.
    void SelectAlarms(std::initializer_list<int> ids)
    {
        form->cxAlarm->clearSelection();
        for (QTreeWidgetItemIterator it(form->cxAlarm); *it; ++it)
            if (std::find(ids.begin(), ids.end(), (*it)->text(acID).toInt()) != ids.end())
                (*it)->setSelected(true);
    }
    TFWObjectV2* Object(const char* name) { return session->GetObjectList().FindObjectAnyKind(name); }
    // The next object choice hands back these objects.
    void NextChoice(std::vector<TFWObjectV2*> objects)
    {
        form->SelectObjects = [objects](TFWObjectV2Select& request) {
            request.Objects = objects;
            return true;
        };
    }
    std::vector<std::string> Changes()
    {
        std::vector<std::string> sent;
        for (const std::string& line : Since())
            if (line.find(" SHOW") == std::string::npos && line.find(" LIST") == std::string::npos)
                sent.push_back(line);
        return sent;
    }
    std::vector<std::string> ProbeRows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < form->grZel->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form->grZel->topLevelItem(i);
            std::string text;
            for (int column = pcState; column <= pcMsg; ++column)
                text += (column ? "|" : "") + row->text(column).toStdString();
            rows.push_back(text);
        }
        return rows;
    }
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("ZEL_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    // What the emulated appliance holds (above command version 1).
    std::string zelText = kZelWithFirstProfile;
    std::string objectsText = kObjects;
    // Commands the appliance refuses ("[refuse ...]" records).
    std::string refusalsText;
    std::unique_ptr<TforZelConfiguration> form;
    std::vector<std::string> helpPages;
    size_t rebootAfter = 0;
};

} // namespace zeltest
