// The one-line input dialog: answers trimmed and recased as asked, pass
// phrases taken exactly as typed and refused with a double quote or a TAB,
// and the value kept on Cancel. With COMPO_PICTURES set, the dialog is saved
// there (scripts/render.sh input-query).

#include "compo/ZelInputQuery.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

TEST(ZelInputQuery, AnswersFollowTheirMode)
{
    TestApp();
    struct Case {
        const char* typed;
        TInputCase caseMode;
        bool password;
        const char* answer;   // nullptr: refused, the dialog stays open
    };
    const Case cases[] = {
        {"  Corp CA  ", icAsTyped, false, "Corp CA"},
        {" corp ", icUpper, false, "CORP"},
        {"CoRp", icLower, false, "corp"},
        {"", icAsTyped, false, ""},
        {"  pass Phrase ", icUpper, true, "  pass Phrase "},
        {"pass\"phrase", icAsTyped, true, nullptr},
        {"pass\tphrase", icAsTyped, true, nullptr},
        {"pass\"phrase", icAsTyped, false, "pass\"phrase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TdlgInputQuery dialog("Pass phrase", "Enter the pass phrase of the certification authority:", "", c.caseMode,
                              c.password);
        dialog.show();
        dialog.edValue->setText(c.typed);
        TMessageBoxAnswers boxes;
        dialog.btOK->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.answer != nullptr);
        EXPECT_EQ(boxes.texts.size(), c.answer ? 0u : 1u);
        if (c.answer) {
            EXPECT_EQ(dialog.Answer(), c.answer);
        }
        EXPECT_EQ(dialog.edValue->echoMode() == QLineEdit::Password, c.password);
    }
}

TEST(ZelInputQuery, TheValueChangesOnlyOnOK)
{
    TestApp();
    for (bool ok : {true, false}) {
        std::string value = "old";
        QPointer<QTimer> answer = AnswerNextModal([ok](QWidget* modal) {
            auto* dialog = dynamic_cast<TdlgInputQuery*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->edValue->setText(" new ");
            if (const char* folder = std::getenv("COMPO_PICTURES"))
                dialog->grab().save(QDir(folder).filePath("input-query.png"), "PNG");
            (ok ? dialog->btOK : dialog->btCancel)->click();
        });
        EXPECT_EQ(ZelInputQuery("Request", "Login of the new user:", value, icAsTyped, false), ok);
        delete answer.data();
        EXPECT_EQ(value, ok ? "new" : "old");
    }
}

} // namespace
