/*
 * Edits the settings an IPsec slot keeps in its Global section, through a modal dialog.
 * EditSlotProperties loads the controls from the slot and writes them back after OK. A period is
 * shown as a number and a unit in two combo boxes and stored as one text such as "7/day". The
 * table behind Units() drives display, loading and writing alike, so a unit's position in it is
 * also its index in the unit box.
 */
#include "firewall/modules/Vpn/src/FVPNSlotProp.h"

#include "firewall/modules/Vpn/src/ZelBTree.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace {

// Caption is the text shown, Word the spelling kept in the slot, and Numbers the choices offered
// with that unit.
struct TUnit {
    const char* Caption;
    const char* Word;
    std::vector<int> Numbers;
};

const std::array<TUnit, 4>& Units()
{
    static const std::array<TUnit, 4> units{{
        {"Minutes", "min", {1, 5, 10, 15, 30}},
        {"Hours", "hour", {1, 3, 6, 12}},
        {"Days", "day", {1, 7, 15}},
        {"Months", "month", {1}},
    }};
    return units;
}

// Index of "Days" in Units(); it has to follow if the rows are reordered.
constexpr int kDays = 2;
const char* kGlobal = "Global";

} // namespace

TforVPNSlotProperties::TforVPNSlotProperties(TFirewallSession* session, TBTreeSections& slot, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , slot_(slot)
{
    setObjectName("forVPNSlotProperties");
    setWindowTitle(tr("VPN Slot Properties"));
    auto* layout = new QVBoxLayout(ClientArea());
    cbConsiderIPsecPeersAsInterbal = new QCheckBox(tr("Consider IPSec peers as internal"), ClientArea());
    cbConsiderIPsecPeersAsInterbal->setObjectName("cbConsiderIPsecPeersAsInterbal");
    cbUseOldSA = new QCheckBox(tr("Use the oldest SA"), ClientArea());
    cbUseOldSA->setObjectName("cbUseOldSA");
    cbDumpCA = new QCheckBox(tr("Trust internal PKI"), ClientArea());
    cbDumpCA->setObjectName("cbDumpCA");
    cbDumpCRL = new QCheckBox(tr("Check internal CRL :"), ClientArea());
    cbDumpCRL->setObjectName("cbDumpCRL");
    gbCRLDumpFrequency = new QGroupBox(tr("Frequency"), ClientArea());
    gbCRLDumpFrequency->setObjectName("gbCRLDumpFrequency");
    auto* frequency = new QHBoxLayout(gbCRLDumpFrequency);
    cbDumpCRLFreq = new QComboBox(gbCRLDumpFrequency);
    cbDumpCRLFreq->setObjectName("cbDumpCRLFreq");
    // The numbers of the unit chosen, sent as they read.
    KeepFromTranslation(cbDumpCRLFreq);
    cbDumpCRLFreqList = new QComboBox(gbCRLDumpFrequency);
    cbDumpCRLFreqList->setObjectName("cbDumpCRLFreqList");
    for (const TUnit& unit : Units())
        cbDumpCRLFreqList->addItem(tr(unit.Caption));
    frequency->addWidget(cbDumpCRLFreq);
    frequency->addWidget(cbDumpCRLFreqList, 1);
    layout->addWidget(cbConsiderIPsecPeersAsInterbal);
    layout->addWidget(cbUseOldSA);
    layout->addWidget(cbDumpCA);
    auto* crl = new QHBoxLayout;
    crl->addSpacing(20);
    auto* crlColumn = new QVBoxLayout;
    crlColumn->addWidget(cbDumpCRL);
    crlColumn->addWidget(gbCRLDumpFrequency);
    crl->addLayout(crlColumn);
    layout->addLayout(crl);
    layout->addStretch();
    bOK->setText(tr("&OK"));
    bCancel->setText(tr("&Cancel"));
    // Fills the number box before anything is loaded, so a slot without a period shows 1 and Days.
    SelectUnit(kDays);
    ApplyAuthorityRule();
    // The activated signal comes from the user's choice alone, so the setCurrentIndex inside
    // SelectUnit does not call it again.
    connect(cbDumpCRLFreqList, &QComboBox::activated, this, [this](int unit) { SelectUnit(unit); });
    connect(cbDumpCRLFreq, &QComboBox::currentIndexChanged, this, [this] { UpdateOk(); });
    connect(cbDumpCA, &QCheckBox::clicked, this, [this] { ApplyAuthorityRule(); });
    connect(cbDumpCRL, &QCheckBox::clicked, this,
            [this] { gbCRLDumpFrequency->setEnabled(cbDumpCRL->isChecked()); });
}

// Refills the numbers for the unit and picks the first; unit must be a valid index into Units(),
// as it is not checked here.
void TforVPNSlotProperties::SelectUnit(int unit)
{
    cbDumpCRLFreqList->setCurrentIndex(unit);
    cbDumpCRLFreq->clear();
    for (int number : Units()[static_cast<size_t>(unit)].Numbers)
        cbDumpCRLFreq->addItem(QString::number(number));
    cbDumpCRLFreq->setCurrentIndex(0);
    UpdateOk();
}

// The CRL check depends on the PKI box, and the frequency on the CRL check. Clearing the first
// therefore clears the second and greys out both. LoadFromSlot calls this itself because
// setChecked does not emit clicked.
void TforVPNSlotProperties::ApplyAuthorityRule()
{
    cbDumpCRL->setEnabled(cbDumpCA->isChecked());
    if (!cbDumpCA->isChecked())
        cbDumpCRL->setChecked(false);
    gbCRLDumpFrequency->setEnabled(cbDumpCRL->isChecked());
}

// A period needs both its number and its unit.
void TforVPNSlotProperties::UpdateOk()
{
    bOK->setEnabled(cbDumpCRLFreq->currentIndex() >= 0 && cbDumpCRLFreqList->currentIndex() >= 0);
}

// An empty period, or one whose unit word is unknown, leaves the two period boxes as they were.
void TforVPNSlotProperties::LoadFromSlot()
{
    cbConsiderIPsecPeersAsInterbal->setChecked(slot_.ReadBool(kGlobal, "InternalPeers", false));
    cbUseOldSA->setChecked(slot_.ReadBool(kGlobal, "UseOldSA", false));
    cbDumpCA->setChecked(slot_.ReadBool(kGlobal, "DumpCA", false));
    cbDumpCRL->setChecked(cbDumpCA->isChecked() && slot_.ReadBool(kGlobal, "DumpCRL", false));
    ApplyAuthorityRule();
    const std::string period = slot_.ReadString(kGlobal, "DumpProg", "");
    if (period.empty())
        return;
    // "15/min" gives the number "15" and the word "min". Without a slash the word stays empty and
    // matches no unit.
    const size_t slash = period.find('/');
    const std::string number = period.substr(0, slash);
    const std::string word = slash == std::string::npos ? std::string() : period.substr(slash + 1);
    for (size_t unit = 0; unit < Units().size(); ++unit)
        if (SameText(word, Units()[unit].Word)) {
            SelectUnit(static_cast<int>(unit));
            // SelectUnit must run first, as it fills the list searched here. A number not offered
            // for the unit, such as 2 with "day", gives index -1, and OK stays disabled until a
            // number is picked.
            cbDumpCRLFreq->setCurrentIndex(cbDumpCRLFreq->findText(AnsiToQString(number)));
            return;
        }
}

void TforVPNSlotProperties::WriteToSlot()
{
    slot_.WriteBool(kGlobal, "InternalPeers", cbConsiderIPsecPeersAsInterbal->isChecked());
    slot_.WriteBool(kGlobal, "UseOldSA", cbUseOldSA->isChecked());
    slot_.WriteBool(kGlobal, "DumpCA", cbDumpCA->isChecked());
    slot_.WriteBool(kGlobal, "DumpCRL", cbDumpCRL->isChecked());
    const int unit = cbDumpCRLFreqList->currentIndex();
    const bool built = unit >= 0 && cbDumpCRLFreq->currentIndex() >= 0;
    // The period is written even when the CRL check is off. With 7 and Days chosen the text is
    // "7/day"; "15/min" stands in when either box has no selection.
    slot_.WriteString(kGlobal, "DumpProg",
                      built ? QStringToAnsi(cbDumpCRLFreq->currentText()) + "/" + Units()[static_cast<size_t>(unit)].Word
                            : std::string("15/min"));
}

bool EditSlotProperties(TFirewallSession* session, TBTreeSections& slot)
{
    TforVPNSlotProperties dialog(session, slot, QApplication::activeWindow());
    dialog.LoadFromSlot();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.WriteToSlot();
    return true;
}
