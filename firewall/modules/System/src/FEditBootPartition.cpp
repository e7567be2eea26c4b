#include "firewall/modules/System/src/FEditBootPartition.h"

#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString PartitionText(uint8_t partition)
{
    switch (partition) {
    case 1: return "Main";
    case 2: return "Backup";
    default: return "None";
    }
}

} // namespace

TforEditBootPartition::TforEditBootPartition(const TSystemClone& clone, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forEditBootPartition");
    setWindowTitle("Partition reboot");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* facts = new QFormLayout;
    lblCurrent = new QLabel(PartitionText(clone.Partition), ClientArea());
    lblCurrent->setObjectName("lblCurrent");
    lblOtherVersion = new QLabel(clone.OtherVersion.empty() ? "-" : AnsiToQString(clone.OtherVersion));
    lblOtherVersion->setObjectName("lblOtherVersion");
    const std::string lastSave = FormatDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", clone.LastSave);
    lblLastSave = new QLabel(clone.LastSave == 0 || lastSave.empty() ? "Never" : AnsiToQString(lastSave));
    lblLastSave->setObjectName("lblLastSave");
    facts->addRow("Running partition:", lblCurrent);
    facts->addRow("Firmware of the other partition:", lblOtherVersion);
    facts->addRow("Last copy to the other partition:", lblLastSave);
    layout->addLayout(facts);

    auto* choice = new QGroupBox("Start the appliance on", ClientArea());
    choice->setObjectName("gbPartition");
    auto* choices = new QVBoxLayout(choice);
    rbMain = new QRadioButton("the main partition", choice);
    rbMain->setObjectName("rbMain");
    rbBackup = new QRadioButton("the backup partition", choice);
    rbBackup->setObjectName("rbBackup");
    choices->addWidget(rbMain);
    choices->addWidget(rbBackup);
    layout->addWidget(choice);
    const bool hasPartitions = clone.Partition == 1 || clone.Partition == 2;
    (clone.Partition == 2 ? rbBackup : rbMain)->setChecked(true);
    choice->setEnabled(hasPartitions);
    bOK->setEnabled(hasPartitions);
    if (!hasPartitions) {
        auto* none = new QLabel("This appliance has no backup partition.", ClientArea());
        none->setObjectName("lblNoPartition");
        layout->addWidget(none);
    }
    resize(420, sizeHint().height());
}

int32_t TforEditBootPartition::Chosen() const
{
    return rbBackup->isChecked() ? 2 : 1;
}

bool TforEditBootPartition::Launch(TFirewallSession* session, int32_t* partition)
{
    TSystemCmd command(session);
    if (!command.Clone(nullptr))
        return false;
    TforEditBootPartition form(TSystemCmd::DecodeClone(command.GetSections()));
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    if (form.exec() != QDialog::Accepted)
        return false;
    *partition = form.Chosen();
    return true;
}
