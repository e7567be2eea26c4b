#pragma once

#include "crosspgui/data/ClientId.h"

#include <QWidget>

class QGridLayout;
class QGroupBox;
class QLabel;
class QTreeView;
class RaidModel;
class SystemDiskModel;
class SystemDiskSortModel;
class TreeView;
class TreeViewColumnsMenu;

// The content of the hardware view: the 3G modem, the cryptographic card,
// the RAID arrays and the log disks of one appliance, each box hidden when
// the appliance lacks that hardware.
class HardwareWidget : public QWidget
{
    Q_OBJECT

public:
    HardwareWidget();

    // Switches to another appliance (the same one again changes nothing)
    // and redraws every box.
    void setClientId(const ClientId& newClient);

    void updateGprs();
    // Each of these redraws its box only when changed is true.
    void updateCryptoCard(bool changed);
    void updateRaid(bool changed);
    void updateDisks(bool changed);
    void updateAll();

private:
    void setupForm();
    QGroupBox* setupGprs();
    QGroupBox* setupCryptoCard();
    QLabel* valueLabel(QWidget* parent, const char* name);
    void addPair(QGridLayout* grid, int row, int column, const char* captionName, const char* caption,
                 QLabel* value);

    ClientId client;
    RaidModel* raidModel;
    SystemDiskModel* diskModel;
    SystemDiskSortModel* diskSortModel;
    bool diskColumnsPending = true;
    TreeViewColumnsMenu* diskColumnsMenu = nullptr;

    QGroupBox* gbGprs = nullptr;
    QLabel* labGprsSignalQualityIcon = nullptr;
    QLabel* labOperatorValue = nullptr;
    QGroupBox* gbCryptocard = nullptr;
    QLabel* imgCryptoState = nullptr;
    QLabel* labCryptoState = nullptr;
    QGroupBox* gbCryptoCardError = nullptr;
    QLabel* labLibVersionValue = nullptr;
    QLabel* labDriverVersionValue = nullptr;
    QLabel* labStatsErrorValue = nullptr;
    QLabel* labInternalErrorValue = nullptr;
    QLabel* labAsymErrorValue = nullptr;
    QLabel* labSymErrorValue = nullptr;
    QLabel* labRdmByteFlowValue = nullptr;
    QLabel* labDESFlowValue = nullptr;
    QLabel* labRdmGenRequestValue = nullptr;
    QLabel* labDHRequestValue = nullptr;
    QLabel* labRSARequestValue = nullptr;
    QLabel* labDESRequestValue = nullptr;
    QGroupBox* gbRaid = nullptr;
    QTreeView* tvRaid = nullptr;
    QGroupBox* gbDisks = nullptr;
    TreeView* tvDisks = nullptr;
};
