#include "console/dialogs/FConfigClientTools.h"
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/frPrefTools.h"

#include "console/project/OClientTools.h"
#include "console/project/OConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using TRows = std::vector<std::pair<std::string, TPath>>;

std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }

class ClientTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        for (const char* name : {"cockpit", "monitor", "postmon", "logdesk", "notepad"})
            std::ofstream(Program(name)) << "#!/bin/sh\n";
        tools.RegisterTool(0, "9.1.0.5", Program("cockpit"));
        tools.RegisterTool(1, "9.2.0.0", Program("monitor"));
    }
    std::string Program(const char* name) const { return (QStringToPath(dir.path()) / "").Bytes() + name; }
    QTemporaryDir dir;
    TClientToolsManager tools;
};

TEST_F(ClientTools, EachKindListsItsVersionsAndOkRegistersTheRows)
{
    TforConfigClientTools window(tools, {0, 1, 2});
    window.show();
    ASSERT_EQ(window.Lists().size(), 3u);
    EXPECT_EQ(window.tvRubrik->topLevelItem(1)->text(0), "Watchpost");
    TfrmVersionList& helmsman = *window.Lists()[0];
    EXPECT_EQ(helmsman.Rows(), (TRows{{"9.1.0.5", Program("cockpit")}}));
    helmsman.btAddVersion->click();
    helmsman.btAddVersion->click();   // a row without program is there already
    ASSERT_EQ(helmsman.lvVersions->topLevelItemCount(), 2);
    helmsman.lvVersions->topLevelItem(1)->setText(0, "9.3.0.1");
    EXPECT_TRUE(helmsman.SetFileOfFocusedRow(Program("cockpit")));
    TfrmVersionList& monitor = *window.Lists()[1];
    monitor.btAddVersion->click();
    monitor.lvVersions->topLevelItem(1)->setText(0, "9.3.0.0");
    EXPECT_TRUE(monitor.SetFileOfFocusedRow(Program("postmon")));   // its older name
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    ASSERT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(tools.GetVersions(0), (std::vector<std::string>{"9.1.0.5", "9.3.0.1"}));
    EXPECT_EQ(tools.GetToolPath(1, "9.0.0.0"), Program("postmon"));   // the highest monitor
}

TEST_F(ClientTools, AProgramOfAnotherKindOrAMissingVersionIsRefused)
{
    struct Case {
        const char* name;
        const char* program;
        const char* version;
        std::string box;
    };
    const Case cases[] = {
        {"another program", "notepad", "9.1.0.0", Message(1497)},
        {"no such file", "logdesk-missing", "9.1.0.0", Message(1497)},
        {"no version", "logdesk", "", "Enter the version"},
        {"a version of three numbers", "logdesk", "9.1.0", "Enter the version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TforConfigClientTools window(tools, {2});
        window.show();
        TfrmVersionList& list = *window.Lists()[0];
        list.btAddVersion->click();
        list.lvVersions->topLevelItem(0)->setText(0, c.version);
        std::string text;
        ModalScript boxes({[&](QWidget* box) {
            text = BoxText(box);
            CloseBox(box);
        }});
        if (list.SetFileOfFocusedRow(Program(c.program)))
            QTest::mouseClick(window.bOK, Qt::LeftButton);
        EXPECT_NE(text.find(c.box == Message(1497) ? "This file is not a Logdesk executable." : c.box),
                  std::string::npos)
            << text;
        EXPECT_TRUE(tools.GetVersions(2).empty());
    }
}

TEST_F(ClientTools, RemovingAskedForFilledRowsAndATwiceTypedVersionReplaces)
{
    TforConfigClientTools window(tools, {0});
    window.show();
    TfrmVersionList& list = *window.Lists()[0];
    list.btAddVersion->click();
    list.btRemove->click();   // the empty row goes without a question
    ASSERT_EQ(list.lvVersions->topLevelItemCount(), 1);
    {
        ModalScript no({[](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitNo->click(); }});
        list.btRemove->click();
        EXPECT_EQ(no.Done(), 1u);
        EXPECT_EQ(list.lvVersions->topLevelItemCount(), 1);
    }
    list.btAddVersion->click();
    EXPECT_TRUE(list.SetFileOfFocusedRow(Program("cockpit")));
    std::string question;
    ModalScript yes({[&](QWidget* box) {
        question = BoxText(box);
        static_cast<TForZelMessageDlg*>(box)->BitYes->click();
    }});
    list.lvVersions->topLevelItem(1)->setText(0, "9.1.0.5");
    EXPECT_NE(question.find("9.1.0.5 already exist"), std::string::npos) << question;
    EXPECT_EQ(list.Rows(), (TRows{{"9.1.0.5", Program("cockpit")}}));
    ModalScript remove({[](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitYes->click(); }});
    list.btRemove->click();
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_FALSE(list.btRemove->isEnabled());
}

TEST_F(ClientTools, TheHelmPageOpensTheWindowForItsKinds)
{
    TGlobalConfig global;
    global.ClientTools = tools;
    TfrmPrefToolsTavrik page(global);
    struct Case {
        QToolButton* button;
        std::vector<std::string> rubrics;
    };
    const Case cases[] = {
        {page.btFirewall, {"Helmsman", "Watchpost", "Logdesk"}},
        {page.btKeelgate, {"Keelgate Manager", "Keelgate Monitor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rubrics.front());
        std::vector<std::string> shown;
        ModalScript window({[&](QWidget* modal) {
            auto* tools = static_cast<TforConfigClientTools*>(modal);
            for (int i = 0; i < tools->tvRubrik->topLevelItemCount(); ++i)
                shown.push_back(tools->tvRubrik->topLevelItem(i)->text(0).toStdString());
            tools->bCancel->click();
        }});
        c.button->click();
        EXPECT_EQ(shown, c.rubrics);
    }
}

} // namespace
