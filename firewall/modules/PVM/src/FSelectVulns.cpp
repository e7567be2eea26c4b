/*
 * Runs the modal choice of vulnerabilities on a private copy of the caller's list. The constructor
 * fills the copy and hands it to the embedded grid frame, whose change signal keeps the count
 * label current. OK is refused while nothing is ticked. Once it is accepted, the static entry
 * point copies the result back; on cancel the caller's list stays as it was.
 */
#include "firewall/modules/PVM/src/FSelectVulns.h"

#include "firewall/modules/PVM/src/FVulnerabilities.h"
#include "firewall/modules/PVM/src/ODataSourceVulneratilities.h"

#include "compo/PersistentFormData.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelGridFont.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TforSelectVulns::TforSelectVulns(const TRvaConfigutation& config, TRvaProfileVulnList& selection,
                                 TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forSelectVulns");
    setWindowTitle("Vulnerability selection");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    frVulnerabilities = new TfrVulnerabilities(ClientArea());
    layout->addWidget(frVulnerabilities);
    lblNbVulns = new QLabel(panValidate);
    lblNbVulns->setObjectName("lblNbVulns");
    if (auto* buttons = qobject_cast<QBoxLayout*>(panValidate->layout()))
        buttons->insertWidget(0, lblNbVulns);
    // Drops the handlers already tied to OK, so that a click goes through the check in bOKClick
    // alone.
    disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    // Init creates the model that SetSelection and the column layout below work on, so it comes
    // first.
    frVulnerabilities->Init(config, session);
    working_.Assign(selection);
    frVulnerabilities->SetSelection(&working_);
    connect(frVulnerabilities, &TfrVulnerabilities::selectionChanged, this, [this] { UpdateCount(); });
    ApplyGridFontSettings(this);
    LoadTreeListLayout(frVulnerabilities->GridVulnerabilitiesTableView->horizontalHeader(), "forSelectVulns");
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();
    // Needed for the first display, because the signal was connected after the selection was set.
    UpdateCount();
    resize(860, 560);
}

TforSelectVulns::~TforSelectVulns()
{
    SaveTreeListLayout(frVulnerabilities->GridVulnerabilitiesTableView->horizontalHeader(), "forSelectVulns");
}

bool TforSelectVulns::SelectVulnerabilities(const TRvaConfigutation& config, TRvaProfileVulnList& selection,
                                            TFirewallSession* session)
{
    TforSelectVulns dialog(config, selection, session, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selection.Assign(*dialog.frVulnerabilities->GetSelection());
    return true;
}

// Ticked entries over the rows the filter leaves: 3 ticks with 40 rows showing give 3/40, and a
// filter that leaves one row gives 3/1.
void TforSelectVulns::UpdateCount()
{
    lblNbVulns->setText(QString("%1/%2")
                            .arg(frVulnerabilities->Source()->Selection().Count())
                            .arg(frVulnerabilities->GridVulnerabilitiesTableView->model()->rowCount()));
}

void TforSelectVulns::bOKClick()
{
    if (frVulnerabilities->Source()->Selection().Count() == 0) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(2449), kMessageInformation);
        return;
    }
    done(QDialog::Accepted);
}
