/*
 * Implements two modal pickers that hand their result back through static Execute() functions. The
 * slot selector shows ten fixed rows, where row n stands for slot n + 1, and its OK button follows
 * the current row. Its answer is recorded in CloseQuery(), before the form goes away. The
 * reactivation form turns a bit mask into checkable rows and back, with kKindRows as the shared
 * mapping for both directions.
 */
#include "firewall/modules/Slots/src/FSlotChoices.h"

#include "firewall/modules/Slots/src/SlotTexts.h"
#include "firewall/modules/src/rules/OSlot.h"

#include "commonlib/ZelDateTime.h"

#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QIcon ActiveSlotIcon()
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(QColor(0x2E, 0xA0, 0x44));
    painter.drawEllipse(1, 1, 12, 12);
    return QIcon(picture);
}

// Stored colour values (blue in the high byte) of the alternating rows.
QColor RowColour(int row, int column)
{
    // Both columns alternate, the second one shade lighter: row 0 is Grey then Light, row 1 is
    // Light then white.
    static const QColor Grey(0xEC, 0xEC, 0xEC), Light(0xF6, 0xF6, 0xF6);
    if (column % 2 == 0)
        return row % 2 == 0 ? Grey : Light;
    return row % 2 == 0 ? Light : QColor(Qt::white);
}

struct TKindRow {
    uint8_t Bit;
    int32_t Message;
};
// The order here is the order of the rows shown. The message numbers are not consecutive (1188 is
// followed by 1190), so they cannot be computed from the bit position.
constexpr TKindRow kKindRows[] = {{0x01, 1185}, {0x02, 1186}, {0x04, 1187}, {0x08, 1188}, {0x10, 1190}};

} // namespace

// The list is kept by reference for UpdateOk(), so it must outlive the form.
TforSlotSelector::TforSlotSelector(const TSlotConfig& slotList, bool allowEmpty, QWidget* owner)
    : TforBasic(owner)
    , slots_(slotList)
    , allowEmpty_(allowEmpty)
{
    setObjectName(QStringLiteral("forSlotSelector"));
    setWindowTitle(tr("Slot selector"));
    auto* layout = new QVBoxLayout(ClientArea());
    grSlots = new QTreeWidget(ClientArea());
    grSlots->setObjectName(QStringLiteral("grSlots"));
    grSlots->setRootIsDecorated(false);
    grSlots->setHeaderLabels({tr("Name"), tr("Last modified")});
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (int row = 0; row < 10; ++row) {
        const int32_t number = row + 1;
        const TSlot* slot = slotList.FindSlot(number);
        auto* item = new QTreeWidgetItem(grSlots);
        item->setText(0, SlotRowName(number, slot ? SlotQ(slot->Name) : SlotMsg(633)));
        item->setText(1, slot ? SlotModified(*slot) : SlotMsg(633));
        if (slot && number == slotList.ActiveSlot)
            item->setIcon(0, ActiveSlotIcon());
        for (int column = 0; column < 2; ++column) {
            item->setBackground(column, RowColour(row, column));
            // Empty slots are greyed just when they cannot be chosen; with allowEmpty they are
            // valid answers and keep the normal text colour.
            if (!slot && !allowEmpty)
                item->setForeground(column, grey);
        }
    }
    grSlots->setColumnWidth(0, 260);
    layout->addWidget(grSlots);
    connect(grSlots, &QTreeWidget::currentItemChanged, this, [this] { UpdateOk(); });
    connect(grSlots, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Going through the button applies the rule of UpdateOk() to a double click too, so an
        // empty slot is not accepted by that route when empties are barred.
        if (bOK->isEnabled())
            bOK->click();
    });
    grSlots->setCurrentItem(grSlots->topLevelItem(0));
    UpdateOk();
    resize(460, 340);
}

void TforSlotSelector::UpdateOk()
{
    // Without a current item the index is -1, which keeps OK disabled.
    const int row = grSlots->indexOfTopLevelItem(grSlots->currentItem());
    bOK->setEnabled(row >= 0 && (allowEmpty_ || slots_.FindSlot(row + 1)));
}

bool TforSlotSelector::CloseQuery(int result)
{
    // Rows count from 0 and slots from 1, so row 3 gives slot 4. Any result other than OK stores
    // -1.
    chosen_ = result == mrOk ? grSlots->indexOfTopLevelItem(grSlots->currentItem()) + 1 : -1;
    return TforBasic::CloseQuery(result);
}

int32_t TforSlotSelector::Execute(const TSlotConfig& slotList, const QString& caption, bool allowEmpty)
{
    TforSlotSelector form(slotList, allowEmpty, QApplication::activeWindow());
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    // The result of exec() is not needed, because Chosen() already tells a cancel by -1.
    form.exec();
    return form.Chosen();
}

TforReactivation::TforReactivation(uint8_t offered, uint8_t chosen, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName(QStringLiteral("forReactivation"));
    setWindowTitle(tr("Choose what to reactivate"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(tr("Choose the slot type you want to reactivate."), ClientArea()));
    lbKinds = new QListWidget(ClientArea());
    lbKinds->setObjectName(QStringLiteral("lbKinds"));
    for (const TKindRow& row : kKindRows) {
        // A kind that is not offered gets no row, so its bit is dropped from the result even if it
        // was set in chosen. Offered 0x03 with chosen 0x06 shows two rows, the second checked, and
        // OK returns 0x02.
        if (!(offered & row.Bit))
            continue;
        auto* item = new QListWidgetItem(SlotMsg(row.Message), lbKinds);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen & row.Bit ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(lbKinds);
    auto* information = new QLabel(
        tr("Vpn is always presented unchecked.<br>Reactivating NAT slot <b>flushes</b> connection states."),
        ClientArea());
    information->setTextFormat(Qt::RichText);
    information->setWordWrap(true);
    layout->addWidget(information);
    resize(360, 300);
}

uint8_t TforReactivation::Chosen() const
{
    uint8_t chosen = 0;
    for (int i = 0; i < lbKinds->count(); ++i) {
        const QListWidgetItem* item = lbKinds->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // The items carry no bit, so the kind is found again by its text. The five messages must
        // therefore differ from one another in each language.
        for (const TKindRow& row : kKindRows)
            if (item->text() == SlotMsg(row.Message))
                chosen |= row.Bit;
    }
    return chosen;
}

bool TforReactivation::Execute(uint8_t offered, uint8_t& chosen)
{
    if (offered == 0)
        return false;
    // The caller's mask goes in by value as the initial checks and is overwritten after OK, so a
    // cancel leaves it unchanged.
    TforReactivation form(offered, chosen, QApplication::activeWindow());
    if (form.exec() != mrOk)
        return false;
    chosen = form.Chosen();
    return true;
}
