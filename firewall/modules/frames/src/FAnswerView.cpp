/*
 * Sends a list of commands through a session and shows their answers in one modal window. Launch
 * builds the form first, adds each answer as it arrives and opens the window only once all
 * commands have succeeded, so a failure leaves nothing on screen.
 */
#include "firewall/modules/frames/src/FAnswerView.h"

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TforAnswerView::TforAnswerView(const std::string& caption, const std::string& explanation, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forAnswerView");
    setWindowTitle(AnsiToQString(caption));
    SetCloseMode(true);
    bOK->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    lblExplanation = new QLabel(AnsiToQString(explanation), ClientArea());
    lblExplanation->setObjectName("lblExplanation");
    lblExplanation->setWordWrap(true);
    mmAnswers = new QPlainTextEdit(ClientArea());
    mmAnswers->setObjectName("mmAnswers");
    mmAnswers->setReadOnly(true);
    mmAnswers->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmAnswers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(lblExplanation);
    layout->addWidget(mmAnswers, 1);
    resize(560, 440);
}

// The empty paragraph at the end sets one command's block apart from the next.
void TforAnswerView::AddAnswer(const std::string& command, const std::vector<std::string>& lines)
{
    mmAnswers->appendPlainText(AnsiToQString("> " + command));
    for (const std::string& line : lines)
        mmAnswers->appendPlainText(AnsiToQString(line));
    mmAnswers->appendPlainText(QString());
}

bool TforAnswerView::Launch(TFirewallSession* session, const std::string& caption, const std::string& explanation,
    const std::vector<std::string>& commands)
{
    TforAnswerView form(caption, explanation);
    TCommandDomain command(session);
    // Commands run in the given order, and the first failure ends the loop, dropping the unseen
    // form with the answers gathered so far.
    for (const std::string& line : commands) {
        TStringList answer;
        if (!command.SendCommandToList(line, &answer, 1, 0, 1))
            return false;
        std::vector<std::string> lines;
        for (int i = 0; i < answer.Count(); ++i)
            lines.push_back(answer[i]);
        form.AddAnswer(line, lines);
    }
    // Back to the top, so reading starts at the first command and not at the last text added.
    form.mmAnswers->moveCursor(QTextCursor::Start);
    if (commands.empty()) {
        form.mmAnswers->hide();
        form.resize(420, form.minimumSizeHint().height());
    }
    // The wait window has to go before exec, which blocks until the user closes the form.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == QDialog::Accepted;
}
