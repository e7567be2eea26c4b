#pragma once

// The choice of the appliances of a pair to shut down: this one, its peer or both.

#include "compo/BasicForm.h"

class QRadioButton;

class TforShutDown : public TforBasic {
    Q_OBJECT
public:
    explicit TforShutDown(QWidget* owner = nullptr);
    // 1 this appliance, 2 the peer, 3 both.
    int32_t Choice() const;

    QRadioButton* rbThis;
    QRadioButton* rbPeer;
    QRadioButton* rbBoth;

    // The choice on OK; 0 when cancelled.
    static int32_t Ask();
};
