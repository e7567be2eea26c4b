/*
 * Spreads the two parts of one TTrapFields over two wizard pages and returns the result as a
 * TTrapRow. Moving forward from the first page requires a host and a port; entering the second
 * shows the fields of the chosen version, and finishing checks them. RunTrapWizard changes the
 * caller's row only after acceptance.
 */
#include "firewall/modules/Snmp/src/FTrapConfigurationWizard.h"

#include "firewall/modules/src/OFirewallSession.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TforTrapConfigurationWizard::TforTrapConfigurationWizard(TFirewallSession* session, const TTrapRow& row,
                                                         QWidget* owner)
    : TforCustomWizard(owner)
{
    setObjectName("forTrapConfigurationWizard");
    setWindowTitle("Adding a trap");
    TTrapRow start = row;
    start.Port = 162;
    TsTrapConfigurationMain = new QWidget(pcWizard);
    TsTrapConfigurationDetail = new QWidget(pcWizard);
    Fields = new TTrapFields(session, start,
                             {"Authentication", "Password", "Confirm password", "Privacy", "Password",
                              "Confirm password"},
                             this);
    auto* main = new QVBoxLayout(TsTrapConfigurationMain);
    Fields->Main->setParent(TsTrapConfigurationMain);
    main->addWidget(Fields->Main);
    main->addStretch();
    auto* detail = new QVBoxLayout(TsTrapConfigurationDetail);
    Fields->Details->setParent(TsTrapConfigurationDetail);
    detail->addWidget(Fields->Details);
    detail->addStretch();
    AddPage(TsTrapConfigurationMain, "TsTrapConfigurationMain");
    AddPage(TsTrapConfigurationDetail, "TsTrapConfigurationDetail");
    connect(Fields, &TTrapFields::Changed, this, [this] { UpdateNextButton(); });
    resize(460, 420);
}

bool TforTrapConfigurationWizard::PageChanging(int from, int to)
{
    // Only the forward step from page 0 to page 1 is guarded; other moves pass without a check.
    return GoingBack() || from != 0 || to != 1 || Fields->CheckHostAndPort();
}

void TforTrapConfigurationWizard::PageChanged(int index)
{
    // The version is chosen on page 0, so its fields are set up on entry here. Each entry puts a
    // V3 trap back to level 2, even if another level was picked before going back.
    if (index == 1)
        Fields->ShowVersion(true);
    UpdateNextButton();
}

void TforTrapConfigurationWizard::UpdateNextButton()
{
    bNext->setEnabled(PageIndex() != 1 || Fields->PassphrasesValid());
}

void TforTrapConfigurationWizard::NextClicked(bool finish)
{
    // When the check fails the dialog stays open, with the entered values kept.
    if (finish && Fields->CheckDetails())
        accept();
}

bool RunTrapWizard(TFirewallSession* session, TTrapRow& row, QWidget* owner)
{
    TforTrapConfigurationWizard wizard(session, row, owner);
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    row = wizard.Row();
    return true;
}
