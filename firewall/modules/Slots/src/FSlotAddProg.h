#pragma once

// Adds one period to a weekly slot program: the slot (a swatch of its colour
// in front of each), the day and time it starts and, with "Define an end
// date", the day and time it ends.

#include "compo/BasicForm.h"

#include <QTime>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QTimeEdit;
class TSlotConfig;

struct TSlotPeriod {
    int32_t Slot = 0; // 0 for the "Deactivated" item
    int FromDay = 0; // 0 Monday .. 6 Sunday
    QTime FromTime;
    int ToDay = -1; // -1: no end date
    QTime ToTime;
};

class TforSlotAddProg : public TforBasic {
    Q_OBJECT
public:
    TforSlotAddProg(const TSlotConfig& slotList, bool offerDeactivated, QWidget* owner = nullptr);

    // The period chosen, when OK was pressed.
    static bool Execute(const TSlotConfig& slotList, bool offerDeactivated, TSlotPeriod& period, QWidget* owner);
    TSlotPeriod Period() const;

    QListWidget* lbSlots;
    QCheckBox* cbEndDate;
    QComboBox* cbFromDay;
    QTimeEdit* teFrom;
    QGroupBox* gbTo;
    QComboBox* cbToDay;
    QTimeEdit* teTo;
};
