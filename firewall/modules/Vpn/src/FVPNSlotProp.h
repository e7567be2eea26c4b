#pragma once

// "VPN Slot Properties": the settings of an IPsec slot that apply to all its
// tunnels, kept in the slot's [Global] section.

#include "compo/BasicForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class TBTreeSections;
class TFirewallSession;

class TforVPNSlotProperties : public TforBasic {
    Q_OBJECT
public:
    explicit TforVPNSlotProperties(TFirewallSession* session, TBTreeSections& slot, QWidget* owner = nullptr);

    void LoadFromSlot();
    void WriteToSlot();

    QCheckBox* cbConsiderIPsecPeersAsInterbal;
    QCheckBox* cbUseOldSA;
    QCheckBox* cbDumpCA;
    QCheckBox* cbDumpCRL;
    QGroupBox* gbCRLDumpFrequency;
    QComboBox* cbDumpCRLFreq;
    QComboBox* cbDumpCRLFreqList;

private:
    void SelectUnit(int unit);
    void ApplyAuthorityRule();
    void UpdateOk();

    TFirewallSession* session_;
    TBTreeSections& slot_;
};

// Loads the dialog from the slot, and on OK writes it back; true on OK.
bool EditSlotProperties(TFirewallSession* session, TBTreeSections& slot);
