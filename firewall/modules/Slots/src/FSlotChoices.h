#pragma once

// Two small choices of the slot module: one slot number from a slot list
// (the slot selector), and the slot kinds to activate again (the
// reactivation choice).

#include "compo/BasicForm.h"

#include <cstdint>

class QListWidget;
class QTreeWidget;
class TSlotConfig;

class TforSlotSelector : public TforBasic {
    Q_OBJECT
public:
    TforSlotSelector(const TSlotConfig& slotList, bool allowEmpty, QWidget* owner = nullptr);

    // The slot number 1 to 10 chosen, -1 when cancelled.
    static int32_t Execute(const TSlotConfig& slotList, const QString& caption, bool allowEmpty);
    int32_t Chosen() const { return chosen_; }

    QTreeWidget* grSlots;

protected:
    bool CloseQuery(int result) override;

private:
    void UpdateOk();

    const TSlotConfig& slots_;
    bool allowEmpty_;
    int32_t chosen_ = -1;
};

// The slot kinds as bits: 0 filter, 1 NAT, 2 URL, 3 VPN, 4 proxy.
class TforReactivation : public TforBasic {
    Q_OBJECT
public:
    TforReactivation(uint8_t offered, uint8_t chosen, QWidget* owner = nullptr);

    // False at once for an empty offer; true when confirmed, chosen then the rows checked.
    static bool Execute(uint8_t offered, uint8_t& chosen);
    uint8_t Chosen() const;

    QListWidget* lbKinds;
};
