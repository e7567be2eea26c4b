/*
 * Asks for a topology name in a small form and hands it back trimmed. TopologyName() is the one
 * reading of the edit that the OK button, the closing check and the returned value share, so a
 * name made of blanks counts as empty in all three.
 */
#include "console/dialogs/FTopoName.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/TavrikEdit.h"
#include "compo/Translator.h"

#include <QPushButton>
#include <QVBoxLayout>

TforTopoName::TforTopoName(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forTopoName");
    setWindowTitle("New topology");
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(12, 28, 12, 8);   // room for the edit's label above it
    edMain = new TTavrikEdit(ClientArea());
    edMain->setObjectName("edMain");
    edMain->EditLabel()->SetCaption("Enter a name for your new topology :");
    edMain->setMinimumWidth(320);
    layout->addWidget(edMain);
    layout->addStretch(1);
    connect(edMain, &QLineEdit::textChanged, this, &TforTopoName::UpdateOkButton);

    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->AttachToRepository();
    Translator->Translate();
    resize(380, 120);
}

std::string TforTopoName::TopologyName() const
{
    return Trim(QStringToAnsi(edMain->text()));
}

void TforTopoName::UpdateOkButton()
{
    bOK->setEnabled(!TopologyName().empty());
}

void TforTopoName::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    edMain->selectAll();
    edMain->setFocus();
    // An empty prefill changes nothing in the edit, so textChanged does not fire; without this
    // call the button would keep whatever state it had.
    UpdateOkButton();
}

bool TforTopoName::CloseQuery(int result)
{
    // Applies the button's rule again at closing, so an empty name is refused however the
    // acceptance came about. A cancel passes with an empty edit.
    if (result == QDialog::Accepted && TopologyName().empty()) {
        edMain->setFocus();
        return false;
    }
    return TforBasic::CloseQuery(result);
}

bool AskTopologyName(std::string& name, QWidget* owner)
{
    TforTopoName dialog(owner);
    dialog.edMain->setText(AnsiToQString(name));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.TopologyName();
    return true;
}
