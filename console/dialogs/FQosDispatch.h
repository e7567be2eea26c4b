#pragma once

// The QoS deployment dialog: the source and destinations of firmware 6.1 up
// to the last supported one, the notice of the smallest element capacity
// among the destinations, and the choice of copying only the elements the
// source's filter rules use.

#include "console/dialogs/FGenericDispatch.h"

class QCheckBox;
class QLabel;

class TfrmQosDispatchOptions : public QWidget {
    Q_OBJECT
public:
    explicit TfrmQosDispatchOptions(QWidget* parent = nullptr);
    QCheckBox* cbOnlyUsedQosItems;
};

class TforQosDispatch : public TforGenericDispatch {
    Q_OBJECT
public:
    TforQosDispatch(TProject& project, TDispatching& job, QWidget* owner = nullptr);

    void LoadFromJob() override;
    void SaveToJob() override;
    bool CanAddDestination(TClient& client) override;
    bool IsUsableSource(const TClient& client) const override;
    // The notice of the smallest capacity among the destinations in range; hidden without one.
    void UpdateCapacityNotice();

    QLabel* lblWarning;
    QLabel* lblCapacity;
    TfrmQosDispatchOptions* frmQosDispatchOptions;

private:
    QString capacityText_;   // translated once
};

// A firmware version from 6.1.0.0 up to, not including, 9.9.9.9.
bool IsQosDispatchVersion(const TClient& client);
