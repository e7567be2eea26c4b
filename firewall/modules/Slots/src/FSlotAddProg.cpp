/*
 * Builds a modal form in which one slot, a start and an optional end are picked, and turns the
 * widgets' state into a TSlotPeriod. Execute() runs the form and, after OK, calls Period(), which
 * reads the widgets directly; no period is kept in between. The slot number travels in the
 * Qt::UserRole data of the list items, where the delegate reads it to pick a colour and Period()
 * reads it as the result.
 */
#include "firewall/modules/Slots/src/FSlotAddProg.h"

#include "firewall/modules/Slots/src/SlotTexts.h"
#include "firewall/modules/src/rules/OSlot.h"

#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// A rounded swatch of the slot's colour in front of the text.
class TSwatchDelegate : public QStyledItemDelegate {
public:
    TSwatchDelegate(const TSlotColors& colors, QObject* parent)
        : QStyledItemDelegate(parent)
        , colors_(colors)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class paints into a copy of the option whose left edge is moved right. In a row
        // 20 pixels high the swatch is 14 wide and the text area starts 22 pixels in.
        QStyleOptionViewItem shifted = option;
        const int side = option.rect.height() - 6;
        shifted.rect.setLeft(option.rect.left() + side + 8);
        // The base paint covers just the shifted area, so the highlight is first laid over the
        // full row; otherwise the strip under the swatch would stay unselected.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        QStyledItemDelegate::paint(painter, shifted, index);
        const int32_t slot = index.data(Qt::UserRole).toInt();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::darkGray);
        painter->setBrush(colors_.At(slot));
        painter->drawRoundedRect(QRect(option.rect.left() + 4, option.rect.top() + 3, side, side), 3, 3);
        painter->restore();
    }

private:
    TSlotColors colors_;
};

QComboBox* DayBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // The order is part of the result: Period() stores the index of the entry as the day number, 0
    // for Monday to 6 for Sunday.
    for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        box->addItem(QObject::tr(day));
    return box;
}

QTimeEdit* TimeBox(QWidget* parent)
{
    auto* edit = new QTimeEdit(QTime(0, 0), parent);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

} // namespace

TforSlotAddProg::TforSlotAddProg(const TSlotConfig& slotList, bool offerDeactivated, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName(QStringLiteral("forSlotAddProg"));
    setWindowTitle(tr("Add a slot schedule"));
    TSlotColors colors;
    colors.Load();
    // Entry 0 is the "Deactivated" row; its loaded colour is replaced in this local copy, not in
    // the settings.
    colors.Of[0] = Qt::black;
    auto* layout = new QVBoxLayout(ClientArea());
    auto* slotGroup = new QGroupBox(tr("Slot"), ClientArea());
    auto* slotLayout = new QVBoxLayout(slotGroup);
    lbSlots = new QListWidget(slotGroup);
    lbSlots->setObjectName(QStringLiteral("lbSlots"));
    // A view does not own its delegate, so the list is passed as parent to have it deleted.
    lbSlots->setItemDelegate(new TSwatchDelegate(colors, lbSlots));
    auto addItem = [this](const QString& text, int32_t slot) {
        auto* item = new QListWidgetItem(text, lbSlots);
        // The row cannot stand for the slot: with "Deactivated" offered and slots 2 and 5 defined,
        // rows 0, 1 and 2 carry 0, 2 and 5.
        item->setData(Qt::UserRole, slot);
    };
    if (offerDeactivated)
        addItem(SlotMsg(330) + QStringLiteral("0 (") + SlotMsg(2096) + QStringLiteral(")"), 0);
    for (int i = 0; i < slotList.Slots.Count(); ++i) {
        const TSlot* slot = slotList.Slots.GetItem(i);
        addItem(SlotMsg(330) + QString::number(slot->Number) + QStringLiteral(" - ") + SlotQ(slot->Name), slot->Number);
    }
    lbSlots->setCurrentRow(0);
    slotLayout->addWidget(lbSlots);
    cbEndDate = new QCheckBox(tr("Define an end date"), slotGroup);
    cbEndDate->setObjectName(QStringLiteral("cbEndDate"));
    slotLayout->addWidget(cbEndDate);
    layout->addWidget(slotGroup);

    auto* times = new QHBoxLayout;
    auto* fromGroup = new QGroupBox(tr("From"), ClientArea());
    auto* fromLayout = new QFormLayout(fromGroup);
    cbFromDay = DayBox(fromGroup);
    teFrom = TimeBox(fromGroup);
    fromLayout->addRow(tr("Day :"), cbFromDay);
    fromLayout->addRow(tr("Time :"), teFrom);
    times->addWidget(fromGroup);
    gbTo = new QGroupBox(tr("To"), ClientArea());
    auto* toLayout = new QFormLayout(gbTo);
    cbToDay = DayBox(gbTo);
    teTo = TimeBox(gbTo);
    toLayout->addRow(tr("Day :"), cbToDay);
    toLayout->addRow(tr("Time :"), teTo);
    // toggled is sent on a change, not at the start, so the group must be disabled here to match
    // the unchecked box.
    gbTo->setEnabled(false);
    times->addWidget(gbTo);
    layout->addLayout(times);
    connect(cbEndDate, &QCheckBox::toggled, gbTo, &QWidget::setEnabled);
    // With no row, Period() would return slot 0, which means "Deactivated", so OK is not offered.
    bOK->setEnabled(lbSlots->count() > 0);
    resize(420, 360);
}

bool TforSlotAddProg::Execute(const TSlotConfig& slotList, bool offerDeactivated, TSlotPeriod& period, QWidget* owner)
{
    TforSlotAddProg dialog(slotList, offerDeactivated, owner);
    if (dialog.exec() != mrOk)
        return false;
    // Assigned after OK alone: a cancelled dialog leaves the caller's period as it was.
    period = dialog.Period();
    return true;
}

TSlotPeriod TforSlotAddProg::Period() const
{
    TSlotPeriod period;
    if (const QListWidgetItem* item = lbSlots->currentItem())
        period.Slot = item->data(Qt::UserRole).toInt();
    period.FromDay = cbFromDay->currentIndex();
    period.FromTime = teFrom->time();
    // The end widgets hold Monday 00:00 even when unused, so the check box decides. Wednesday
    // 08:30 without an end gives FromDay 2, ToDay -1 and an invalid ToTime.
    if (cbEndDate->isChecked()) {
        period.ToDay = cbToDay->currentIndex();
        period.ToTime = teTo->time();
    }
    return period;
}
