// The application-launch wizard and the new-name input: the command of each
// operating system with every value quoted for its shell, the wizard's
// pages and checks, and the names the input accepts.

#include "firewall/modules/XVpn/src/FxvpnWizLaunchApplication.h"
#include "firewall/modules/XVpn/src/UInputNewName.h"

#include "compo/ZelInfoZone.h"
#include "compo/ZelInputQuery.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One row of a table. A null command means that BuildCommand has to return nothing, and refused
// then holds the field name it has to report. Rows that expect a command leave refused at its
// default, since Check reads it in the refusal branch alone.
struct CommandCase {
    const char* what;
    TLaunchCommand launch;
    const char* command; // none: refused
    const char* refused = "";
};

// ASSERT_TRUE leaves just this function, so a wrong refusal ends its own row, with the reported
// field in the message, and the caller's loop goes on with the next row. It also keeps the
// comparison from dereferencing an empty optional.
void Check(const CommandCase& c)
{
    SCOPED_TRACE(c.what);
    std::string field;
    const std::optional<std::string> command = TFWizLaunchApplication::BuildCommand(c.launch, field);
    if (c.command) {
        ASSERT_TRUE(command.has_value()) << field;
        EXPECT_EQ(*command, c.command);
    } else {
        // The streamed *command is evaluated only when the expectation fails, which is when the
        // optional does hold a value.
        EXPECT_FALSE(command.has_value()) << *command;
        EXPECT_EQ(field, c.refused);
    }
}

TEST(LaunchCommand, Windows)
{
    // A value is quoted when it needs it: /s stays bare, a blank or & brings double quotes, and an
    // empty parameter becomes "" so that it keeps its place. The fixed title after start matters
    // because start takes a first quoted argument as the window title.
    const CommandCase cases[] = {
        {"command line, parameter with a blank", {lsWindows, false, "notepad", "", {"C:\\My files\\a.txt"}},
            "start \"vpnssl shell\" notepad \"C:\\My files\\a.txt\""},
        {"application with a blank", {lsWindows, true, "C:\\Program Files\\App\\app.exe", "", {"/s", ""}},
            "\"C:\\Program Files\\App\\app.exe\" /s \"\""},
        {"an operator stays inside quotes", {lsWindows, true, "app", "", {"a&del x"}}, "app \"a&del x\""},
        {"a double quote is refused", {lsWindows, true, "app\" & calc", "", {}}, nullptr, "Application name"},
        {"a variable is refused", {lsWindows, false, "app", "", {"%TEMP%"}}, nullptr, "Params list"},
    };
    for (const CommandCase& c : cases)
        Check(c);
}

TEST(LaunchCommand, MacOS)
{
    // Quoting happens twice here, once for the value and once for the whole line handed on as one
    // argument. Remote Desktop first becomes 'Remote Desktop'; inside the outer quotes each single
    // quote is then written as '\'', which gives the expected text.
    const CommandCase cases[] = {
        {"command line", {lsMacOS, false, "top", "", {"-l", "1"}},
            "/Applications/Utilities/Terminal.app/Contents/MacOS/Terminal -Shell 'top -l 1'"},
        {"application with a blank", {lsMacOS, true, "Remote Desktop", "", {}},
            "/bin/sh -c 'open -a '\\''Remote Desktop'\\'''"},
        {"a substitution stays text", {lsMacOS, false, "echo", "", {"$(reboot)"}},
            "/Applications/Utilities/Terminal.app/Contents/MacOS/Terminal -Shell 'echo '\\''$(reboot)'\\'''"},
    };
    for (const CommandCase& c : cases)
        Check(c);
}

TEST(LaunchCommand, LinuxAndOthers)
{
    // The command-line form goes through /bin/sh -c and is quoted twice, while the application
    // form follows -e directly and is quoted once. For lsOther the X server path is left out, as
    // the row with /ignored shows.
    const CommandCase cases[] = {
        {"command line", {lsLinux, false, "top", "/usr/bin/xterm", {}}, "/bin/sh -c '/usr/bin/xterm -x top'"},
        {"application with a parameter", {lsLinux, true, "ssh", "/usr/bin/xterm", {"admin@10.0.0.1"}},
            "/usr/bin/xterm -e ssh admin@10.0.0.1"},
        {"a quote and a back quote stay text", {lsLinux, true, "it's", "/usr/bin/xterm", {"`id`"}},
            "/usr/bin/xterm -e 'it'\\''s' '`id`'"},
        {"a line break is refused", {lsLinux, true, "top", "/usr/bin/xterm\nreboot", {}}, nullptr, "X-Server Path"},
        {"other, name with a blank", {lsOther, false, "my app", "/ignored", {}}, "'my app'"},
        {"other, parameters", {lsOther, true, "run", "", {"a;b", "c"}}, "run 'a;b' c"},
    };
    for (const CommandCase& c : cases)
        Check(c);
}

TEST(LaunchWizard, PagesChecksAndTheCommand)
{
    TestApp();
    TFWizLaunchApplication wizard;
    // The path starts disabled and follows the chosen system. The loop ends on lsOther, so Linux
    // has to be clicked again before the path can be used further down.
    EXPECT_FALSE(wizard.neXServerPath->isEnabled());
    for (int system : {lsMacOS, lsLinux, lsOther}) {
        wizard.operationSystems->button(system)->click();
        EXPECT_EQ(wizard.neXServerPath->isEnabled(), system == lsLinux);
    }
    wizard.operationSystems->button(lsLinux)->click();
    wizard.bNext->click();
    EXPECT_EQ(wizard.PageIndex(), 1);
    // Two parameters, the first one empty; the focused one deleted.
    for (const char* typed : {"", "-fullscreen"}) {
        // The answer is set up before the click on bAdd, because that click does not return while
        // the modal dialog is open.
        AnswerNextModal([typed](QWidget* modal) {
            auto* input = dynamic_cast<TdlgInputQuery*>(modal);
            ASSERT_NE(input, nullptr);
            input->edValue->setText(typed);
            input->btOK->click();
        });
        wizard.bAdd->click();
    }
    ASSERT_EQ(wizard.tdxParams->rowCount(), 2);
    EXPECT_TRUE(wizard.bDelete->isEnabled());
    // Row 1 holds -fullscreen, so the empty parameter in row 0 is the one that remains for the
    // final command.
    wizard.tdxParams->setCurrentCell(1, 0);
    wizard.bDelete->click();
    EXPECT_EQ(wizard.tdxParams->rowCount(), 1);
    {
        TMessageBoxAnswers boxes;
        // Three blanks count as no name, so the page has to refuse them like an empty field.
        wizard.neApplicationName->setText("   ");
        wizard.bNext->click();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "You must enter an application name");
        EXPECT_TRUE(wizard.isVisible() || wizard.result() != QDialog::Accepted);
    }
    wizard.neApplicationName->setText("top");
    wizard.neXServerPath->setText("/usr/bin/xterm");
    wizard.bNext->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    std::string field;
    // The remaining empty parameter is quoted as '' and the outer quoting turns each of those two
    // quotes into '\'', followed by the closing quote of the whole argument.
    EXPECT_EQ(wizard.BuildCommand(field).value_or(""), "/bin/sh -c '/usr/bin/xterm -x top '\\'''\\'''");
}

TEST(NewName, AcceptsWhatTheAppliancesNamesMayHold)
{
    // A message of 0 stands for an accepted name. The length limit has its own number, 2072, while
    // an empty name and a forbidden character share 99. The name sales+staff appears twice to show
    // that + is refused only when it is passed as extra.
    struct Case {
        std::string name;
        std::vector<char> extra;
        int message;
    };
    const Case cases[] = {
        {std::string(24, 'a'), {}, 0},
        {std::string(25, 'a'), {}, 2072},
        {"", {}, 99},
        {"web server", {}, 99},
        {"web-1.corp_A", {}, 0},
        {"sales+staff", {'+'}, 99},
        {"sales+staff", {}, 0},
        {"a#b", {}, 99},
        {"it's", {}, 99},
        {"a\tb", {}, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows that Accepts writes the message on success too, where 0 is
        // expected.
        int message = -1;
        EXPECT_EQ(TFInputNewName::Accepts(c.name, c.extra, message), c.message == 0);
        EXPECT_EQ(message, c.message);
    }
}

TEST(NewName, TheDialogSaysWhyAndKeepsTheNameUntilOk)
{
    TestApp();
    TFInputNewName dialog;
    // The extra characters have to be set before BuildInfoText, which puts them at the end of the
    // list, here + after #.
    dialog.SetExtraChars({'+'});
    dialog.BuildInfoText();
    const std::string info = dialog.aizInputName->Caption();
    // The characters are escaped for HTML and joined by a comma and a blank, so the forbidden
    // comma itself shows up as ",,".
    EXPECT_NE(info.find("&quot;, &amp;, ~, |, =, *, &lt;, &gt;, !, (, ), \\, $, %, ?, ', `, @, ,, #, +"),
        std::string::npos)
        << info;
    EXPECT_NE(info.find("Names can not exceed 24 chars"), std::string::npos);
    {
        TMessageBoxAnswers boxes;
        // Both refusals run on the same dialog, since a refused OK leaves it open for another try:
        // 25 characters give the length text, a+b the general one.
        dialog.edNewName->setText(QString(25, 'x'));
        dialog.bOK->click();
        dialog.edNewName->setText("a+b");
        dialog.bOK->click();
        EXPECT_EQ(boxes.texts, (std::vector<QString>{"Names can not exceed 24 chars", "Invalid name !"}));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    AnswerNextModal([](QWidget* modal) {
        auto* input = dynamic_cast<TFInputNewName*>(modal);
        ASSERT_NE(input, nullptr);
        input->edNewName->setText("intranet");
        input->bOK->click();
    });
    std::string name;
    EXPECT_TRUE(InputNewName(name, {}));
    EXPECT_EQ(name, "intranet");
    // A rejected dialog must not touch the caller's string, so the name from the accepted round is
    // still there afterwards.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(InputNewName(name, {}));
    EXPECT_EQ(name, "intranet");
}

} // namespace
