#include "compo/ZelInputQuery.h"

#include "compo/OkCancelButtons.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <tuple>

TdlgInputQuery::TdlgInputQuery(const std::string& caption, const std::string& prompt, const std::string& value,
                               TInputCase caseMode, bool password, QWidget* owner)
    : QDialog(owner)
    , caseMode_(caseMode)
    , password_(password)
{
    setObjectName("dlgInputQuery");
    setWindowTitle(AnsiToQString(caption));
    auto* layout = new QVBoxLayout(this);
    labPrompt = new QLabel(AnsiToQString(prompt), this);
    labPrompt->setObjectName("labPrompt");
    labPrompt->setWordWrap(true);
    edValue = new QLineEdit(AnsiToQString(value), this);
    edValue->setObjectName("edValue");
    if (password)
        edValue->setEchoMode(QLineEdit::Password);
    edValue->setMinimumWidth(300);
    layout->addWidget(labPrompt);
    layout->addWidget(edValue);
    auto* buttons = new QHBoxLayout;
    std::tie(btOK, btCancel) = AddOkCancelButtons(this, buttons);
    for (QPushButton* button : {btOK, btCancel})
        button->setMinimumWidth(89);
    layout->addLayout(buttons);
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

std::string TdlgInputQuery::Answer() const
{
    std::string answer = QStringToAnsi(edValue->text());
    if (password_)
        return answer;
    answer = Trim(answer);
    if (caseMode_ != icAsTyped)
        std::transform(answer.begin(), answer.end(), answer.begin(), [this](unsigned char c) {
            return char(caseMode_ == icUpper ? std::toupper(c) : std::tolower(c));
        });
    return answer;
}

void TdlgInputQuery::btOKClick()
{
    std::string found;
    if (password_ && !HasNoQuoteOrTab(Answer(), found)) {
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(1459, {found}), kMessageError);
        edValue->setFocus();
        return;
    }
    accept();
}

bool ZelInputQuery(const std::string& caption, const std::string& prompt, std::string& value, TInputCase caseMode,
                   bool password)
{
    TdlgInputQuery dialog(caption, prompt, value, caseMode, password);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.Answer();
    return true;
}
