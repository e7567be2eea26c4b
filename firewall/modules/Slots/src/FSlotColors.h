#pragma once

// The colour of each slot number, kept in the settings and used by every slot
// window: a row per number, double-clicked to choose its colour, "Reset
// colors" back to the defaults, OK to keep them.

#include "compo/BasicForm.h"

#include <QColor>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

class TdlgSlotColors : public TforBasic {
    Q_OBJECT
public:
    explicit TdlgSlotColors(QWidget* owner = nullptr);

    // True when closed with OK; the colours were written then.
    static bool Execute(QWidget* owner = nullptr);
    QColor ColorOf(int number) const;
    void SetColorOf(int number, const QColor& color);
    void ResetColors();

    // How a row's colour is chosen: the system colour dialog by default.
    std::function<QColor(const QColor&)> ChooseColor;

    QTreeWidget* grColors;
    QPushButton* bReset;

protected:
    bool CloseQuery(int result) override;

private:
    void RowDoubleClicked(QTreeWidgetItem* item);
};
