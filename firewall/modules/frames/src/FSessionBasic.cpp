/*
 * Runs the common duties of windows that work on an appliance session: enabling OK by access
 * right, reading behind the wait window, and building and checking the slot name bar.
 * AcceptSlotNameBar is the gate before a slot is sent and relies on AcceptSlotText for each field.
 * The checks stop at the first refused field, so one error is shown at a time and the focus lands
 * on its edit.
 */
#include "firewall/modules/frames/src/FSessionBasic.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TforSessionBasic::TforSessionBasic(QWidget* owner, TFirewallSession* session)
    : TforBasic(owner)
    , session_(session)
{
}

void TforSessionBasic::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Bit 0 of the session level is the right to modify; without a session, OK stays disabled.
    // Evaluated at each show, after the base has done its own work.
    bOK->setEnabled(session_ && (session_->GetSessionLevel() & 1) != 0);
}

bool ReadBehindWaitForm(TFirewallSession* session, const std::function<bool()>& read)
{
    if (IWaitForm* wait = session->WaitForm())
        wait->ShowWait(Message(704));
    // The read runs even when the session has no wait form.
    const bool done = read();
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    return done;
}

QGridLayout* NewSlotNameBar(QWidget* parent, QLineEdit* name, QLineEdit* comment)
{
    auto* bar = new QGridLayout;
    auto* nameLabel = new QLabel("Slot name :", parent);
    nameLabel->setObjectName("labSlotName");
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    bar->addWidget(nameLabel, 0, 0);
    name->setObjectName("edSlotName");
    bar->addWidget(name, 0, 1);
    auto* commentLabel = new QLabel("Comment :", parent);
    commentLabel->setObjectName("labSlotComment");
    bar->addWidget(commentLabel, 0, 2);
    comment->setObjectName("edSlotComment");
    bar->addWidget(comment, 0, 3);
    bar->setColumnStretch(1, 1);
    bar->setColumnStretch(3, 2);
    return bar;
}

bool AcceptSlotText(QLineEdit* edit, const char* field, const std::string& text)
{
    try {
        // The quoted result is dropped: the call serves only to throw on a text it refuses.
        QuoteCommandField(field, text);
        return true;
    } catch (const ECommandValueError& e) {
        ZelShowMessage(e.what(), kMessageError);
        edit->setFocus();
        return false;
    }
}

bool AcceptSlotNameBar(QLineEdit* name, QLineEdit* comment)
{
    const std::string nameText = Trim(QStringToAnsi(name->text()));
    // Message 633 is compared without regard to case, after trimming.
    if (nameText.empty() || SameText(nameText, Message(633))) {
        ZelShowMessage(Message(669), kMessageError);
        name->setFocus();
        return false;
    }
    return AcceptSlotText(name, "Slot name", nameText)
        && AcceptSlotText(comment, "Slot comment", Trim(QStringToAnsi(comment->text())));
}
