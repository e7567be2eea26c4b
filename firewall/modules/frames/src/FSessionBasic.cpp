#include "firewall/modules/frames/src/FSessionBasic.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

TforSessionBasic::TforSessionBasic(QWidget* owner, TFirewallSession* session)
    : TforBasic(owner)
    , session_(session)
{
}

void TforSessionBasic::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    bOK->setEnabled(session_ && (session_->GetSessionLevel() & 1) != 0);
}

QGridLayout* NewSlotNameBar(QWidget* parent, QLineEdit* name, QLineEdit* comment)
{
    auto* bar = new QGridLayout;
    auto* nameLabel = new QLabel("Slot name :", parent);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    bar->addWidget(nameLabel, 0, 0);
    name->setObjectName("edSlotName");
    bar->addWidget(name, 0, 1);
    bar->addWidget(new QLabel("Comment :", parent), 0, 2);
    comment->setObjectName("edSlotComment");
    bar->addWidget(comment, 0, 3);
    bar->setColumnStretch(1, 1);
    bar->setColumnStretch(3, 2);
    return bar;
}

bool IsSlotTextSendable(const std::string& text, const char* field, std::string& reason)
{
    if (text.find_first_of("\"\t\r\n") == std::string::npos)
        return true;
    reason = std::string("The slot ") + field + " may not hold a double quote, a TAB or a line break.";
    return false;
}

bool AcceptSlotNameBar(QLineEdit* name, QLineEdit* comment)
{
    const std::string nameText = Trim(name->text().toStdString());
    if (nameText.empty() || SameText(nameText, Message(633))) {
        ZelShowMessage(Message(669), kMessageError);
        name->setFocus();
        return false;
    }
    std::string reason;
    for (const auto& [text, field, edit] : { std::tuple(nameText, "name", name),
             std::tuple(Trim(comment->text().toStdString()), "comment", comment) }) {
        if (!IsSlotTextSendable(text, field, reason)) {
            ZelShowMessage(reason, kMessageError);
            edit->setFocus();
            return false;
        }
    }
    return true;
}
