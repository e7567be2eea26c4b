/*
 * Shows a list of dynamic DNS clients as a table and edits that list in place through check boxes,
 * buttons, keys and a wizard. The list is borrowed: SetList keeps a plain pointer and Refresh
 * makes one row per client, storing the client's address in the row. The list must therefore
 * outlive the rows, and a row has to go before its client does. After an edit, ShowRow rewrites
 * the row from the client and UpdateButtons works out the button states from the selection and the
 * client's state. Refresh, Add and Modify raise filling_ while they write rows, so that
 * ItemChanged does not take these writes for a click by the user.
 */
#include "firewall/modules/DynaDNS/src/frDDNSList.h"

#include "firewall/modules/DynaDNS/src/FDDNSWizard.h"
#include "firewall/modules/src/network/ODDNS.h"

#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the client's address in the colActive cell, apart from the text and check state there.
// ShowRow writes it and ClientOf reads it, so both must use the same column and role.
constexpr int kClientRole = Qt::UserRole + 1;

} // namespace

QString DDNSRenewalText(const std::string& gmtDate)
{
    // fromString wants the whole text to fit the format, so surrounding blanks are trimmed first.
    // A text such as "not a date" gives an invalid value and ends as an empty cell.
    const QDateTime read = QDateTime::fromString(AnsiToQString(gmtDate).trimmed(), "yyyy-MM-dd HH:mm:ss");
    return read.isValid() ? QLocale().toString(read, QLocale::ShortFormat) : QString();
}

TfraDDNSList::TfraDDNSList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("fraDDNSList");
    // Add and Modify go through this function instead of calling exec themselves, so a caller can
    // replace it and drive the wizard without a blocking loop.
    RunWizard = [](TforDDNSWizard& wizard) { return wizard.exec() == QDialog::Accepted; };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vtDDNSClients = PlainTable("vtDDNSClients", {"Active", "Name", "Domain", "Interface", "Last Renewal"}, this);
    // Several rows may be selected for Delete; Modify and ResetState act on exactly one.
    vtDDNSClients->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtDDNSClients->header()->setStretchLastSection(true);
    vtDDNSClients->setColumnWidth(colActive, 64);
    vtDDNSClients->setColumnWidth(colName, 120);
    vtDDNSClients->setColumnWidth(colDomain, 190);
    vtDDNSClients->setColumnWidth(colInterface, 90);
    // The table receives the key presses while it has the focus, so the shortcuts are caught on
    // it, before the tree handles them itself.
    vtDDNSClients->installEventFilter(this);
    layout->addWidget(vtDDNSClients, 1);
    auto* side = new QVBoxLayout;
    bAdd = NamedButton("bAdd", "&Add", this);
    bModify = NamedButton("bModify", "&Modify...", this);
    bDelete = NamedButton("bDelete", "&Delete", this);
    bReset = NamedButton("bReset", "&Reset state", this);
    for (QPushButton* button : {bAdd, bModify, bDelete, bReset})
        side->addWidget(button);
    side->addStretch();
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    side->addWidget(lblCount);
    layout->addLayout(side);

    connect(bAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(bModify, &QPushButton::clicked, this, [this] { Modify(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(bReset, &QPushButton::clicked, this, [this] { ResetState(); });
    connect(vtDDNSClients, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(vtDDNSClients, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(vtDDNSClients, &QTreeWidget::itemDoubleClicked, this, [this] { Modify(); });
    // Qt emits this for text and icon writes too, not just for a click on the box; ItemChanged
    // sorts them out.
    connect(vtDDNSClients, &QTreeWidget::itemChanged, this, &TfraDDNSList::ItemChanged);
    // No list is set yet, so this leaves an empty table with all four buttons off. It needs the
    // buttons and the label created above.
    Refresh();
}

TDDNSClient* TfraDDNSList::ClientOf(const QTreeWidgetItem* item) const
{
    // A null item gives null, and so does a row without a stored address, since an empty QVariant
    // reads as a null pointer.
    return item ? static_cast<TDDNSClient*>(item->data(colActive, kClientRole).value<void*>()) : nullptr;
}

void TfraDDNSList::SetList(TDDNSConfigList* list)
{
    list_ = list;
    Refresh();
}

void TfraDDNSList::ShowRow(QTreeWidgetItem* item, const TDDNSClient& client)
{
    item->setData(colActive, kClientRole, QVariant::fromValue<void*>(const_cast<TDDNSClient*>(&client)));
    if (client.IsBroken()) {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // Clearing the flag alone would leave a box that is drawn but cannot be clicked; the box
        // goes away when the role holds no value.
        item->setData(colActive, Qt::CheckStateRole, QVariant());
        const QStyle::StandardPixmap icon =
            client.ResetPending ? QStyle::SP_BrowserReload : QStyle::SP_MessageBoxWarning;
        item->setIcon(colActive, vtDDNSClients->style()->standardIcon(icon));
        item->setToolTip(colActive, AnsiToQString(DDNSBrokenText(client.BrokenCode)));
    } else {
        // A row can be written more than once, so this branch puts back the flag and removes the
        // icon that the other branch sets.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(colActive, client.State ? Qt::Checked : Qt::Unchecked);
        item->setIcon(colActive, QIcon());
    }
    item->setText(colName, AnsiToQString(client.Name));
    item->setText(colDomain, AnsiToQString(client.HostName));
    item->setText(colInterface, AnsiToQString(client.Interface));
    item->setText(colLastRenewal, DDNSRenewalText(client.LastEventGMTDate));
}

void TfraDDNSList::Refresh()
{
    filling_ = true;
    vtDDNSClients->clear();
    const int count = list_ ? list_->Count() : 0;
    for (int i = 0; i < count; ++i)
        ShowRow(new QTreeWidgetItem(vtDDNSClients), (*list_)[i]);
    // Making the row current also selects it, so Modify and Delete have a target at once.
    if (count > 0)
        vtDDNSClients->setCurrentItem(vtDDNSClients->topLevelItem(0));
    filling_ = false;
    // Called directly because an empty list may change no selection, and the count still has to be
    // shown.
    UpdateButtons();
}

void TfraDDNSList::UpdateButtons()
{
    const QList<QTreeWidgetItem*> selected = vtDDNSClients->selectedItems();
    const TDDNSClient* single = selected.size() == 1 ? ClientOf(selected.front()) : nullptr;
    bAdd->setEnabled(list_ != nullptr);
    bDelete->setEnabled(!selected.isEmpty());
    bModify->setEnabled(single != nullptr);
    // ResetState leaves the client broken and sets ResetPending, which is what turns this button
    // off after one press.
    bReset->setEnabled(single && single->IsBroken() && !single->ResetPending);
    lblCount->setText(QString("%1 item(s)").arg(list_ ? list_->Count() : 0));
}

void TfraDDNSList::ItemChanged(QTreeWidgetItem* item, int column)
{
    TDDNSClient* client = ClientOf(item);
    // ResetState calls ShowRow without raising filling_, and the new icon triggers this slot. The
    // test for a broken client keeps its missing check state from being stored as State off.
    if (filling_ || column != colActive || !client || client->IsBroken())
        return;
    vtDDNSClients->setCurrentItem(item);
    client->State = item->checkState(colActive) == Qt::Checked;
}

void TfraDDNSList::Add()
{
    if (!list_)
        return;
    TforDDNSWizard wizard(session_, nullptr, *list_, window());
    if (!RunWizard(wizard))
        return;
    std::unique_ptr<TDDNSClient> client = wizard.Commit();
    if (list_->IndexOfName(client->Name) >= 0)
        return;
    // The reference is bound before the move, because client is empty afterwards.
    const TDDNSClient& added = *client;
    list_->Add(std::move(client));
    filling_ = true;
    auto* item = new QTreeWidgetItem(vtDDNSClients);
    ShowRow(item, added);
    filling_ = false;
    vtDDNSClients->setCurrentItem(item);
    UpdateButtons();
}

void TfraDDNSList::Modify()
{
    const QList<QTreeWidgetItem*> selected = vtDDNSClients->selectedItems();
    // A double click arrives here without passing through bModify, so the selection is checked
    // again.
    TDDNSClient* client = selected.size() == 1 ? ClientOf(selected.front()) : nullptr;
    if (!client)
        return;
    TforDDNSWizard wizard(session_, client, *list_, window());
    if (!RunWizard(wizard))
        return;
    wizard.Commit();
    filling_ = true;
    ShowRow(selected.front(), *client);
    filling_ = false;
    UpdateButtons();
}

void TfraDDNSList::Delete()
{
    const QList<QTreeWidgetItem*> selected = vtDDNSClients->selectedItems();
    if (selected.isEmpty())
        return;
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    const std::string question = selected.size() == 1
                                     ? messages.GetMessageFmt(1717, {ClientOf(selected.front())->Name})
                                     : messages.GetMessage(1718);
    if (!ZelConfirm(question, kMessageWarning))
        return;
    for (QTreeWidgetItem* item : selected) {
        // The address is read first because it is stored in the row. The row goes before its
        // client, since deleting it can change the selection and run UpdateButtons, which looks
        // into the clients of the rows still selected.
        const TDDNSClient* client = ClientOf(item);
        delete item;
        list_->Remove(*client);
    }
    // Any update fired by the deletion of the last row ran before its client left the list, so the
    // count is written again here.
    UpdateButtons();
}

void TfraDDNSList::ResetState()
{
    const QList<QTreeWidgetItem*> selected = vtDDNSClients->selectedItems();
    TDDNSClient* client = selected.size() == 1 ? ClientOf(selected.front()) : nullptr;
    if (!client || !client->IsBroken())
        return;
    client->ResetPending = true;
    ShowRow(selected.front(), *client);
    UpdateButtons();
}

bool TfraDDNSList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vtDDNSClients && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const std::pair<int, QPushButton*> keys[] = {{Qt::Key_Insert, bAdd}, {Qt::Key_Delete, bDelete},
                                                     {Qt::Key_F2, bModify}};
        for (const auto& [pressed, button] : keys)
            if (key == pressed) {
                if (button->isEnabled())
                    button->click();
                // The key is consumed even when its button is off, so the tree does not act on it
                // in its own way.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
