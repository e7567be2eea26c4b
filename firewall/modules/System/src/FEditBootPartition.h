#pragma once

// The partition reboot window: which partition runs, the firmware of the
// other one and when it was last copied to, and the choice of the partition
// to start next. OK gives the partition chosen; the window itself sends
// nothing beyond reading the partitions.

#include "compo/BasicForm.h"
#include "firewall/modules/System/src/OSystemCmd.h"

class QLabel;
class QRadioButton;
class TFirewallSession;

class TforEditBootPartition : public TforBasic {
    Q_OBJECT
public:
    explicit TforEditBootPartition(const TSystemClone& clone, QWidget* owner = nullptr);
    // 1 main, 2 backup.
    int32_t Chosen() const;

    QLabel* lblCurrent;
    QLabel* lblOtherVersion;
    QLabel* lblLastSave;
    QRadioButton* rbMain;
    QRadioButton* rbBackup;

    // Reads the partitions, shows the window modally; true with the
    // partition chosen on OK. False when the partitions cannot be read or
    // the window is cancelled.
    static bool Launch(TFirewallSession* session, int32_t* partition);
};
