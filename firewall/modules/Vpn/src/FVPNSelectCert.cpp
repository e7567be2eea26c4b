/*
 * Edits a slot's list of authority names and asks which template to use. EditSlotAuthorities runs
 * the first dialog: the constructor copies the slot's lines into rows, the buttons change just
 * those rows, and WriteBack replaces the section only after OK, so a cancel leaves the slot as it
 * was. ChooseTemplate runs the second dialog and gives an index counted from 1, with no window
 * when there is nothing to choose between.
 */
#include "firewall/modules/Vpn/src/FVPNSelectCert.h"

#include "firewall/modules/Vpn/src/FVPNCert.h"
#include "firewall/modules/Vpn/src/ZelBTree.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/StringList.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = "CA";

} // namespace

TforVPNSelectCert::TforVPNSelectCert(TFirewallSession* session, TBTreeSections& slot, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , slot_(slot)
{
    setObjectName("forVPNSelectCert");
    setWindowTitle("Select certificates");
    auto* layout = new QHBoxLayout(ClientArea());
    tlExtraCertList = new QTreeWidget(ClientArea());
    tlExtraCertList->setObjectName("tlExtraCertList");
    tlExtraCertList->setHeaderLabels({"Certificates list"});
    tlExtraCertList->setRootIsDecorated(false);
    tlExtraCertList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(tlExtraCertList, 1);
    auto* buttons = new QVBoxLayout;
    bAdd = new QPushButton("&Add", ClientArea());
    bAdd->setObjectName("bAdd");
    bRemove = new QPushButton("&Remove", ClientArea());
    bRemove->setObjectName("bRemove");
    bClear = new QPushButton("Clear", ClientArea());
    bClear->setObjectName("bClear");
    for (QPushButton* button : {bAdd, bRemove, bClear})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    for (const std::string& line : slot_.ReadSectionLines(kSection))
        AddRow(line);
    UpdateButtons();
    resize(420, 300);
    connect(bAdd, &QPushButton::clicked, this, [this] { bAddClick(); });
    connect(bRemove, &QPushButton::clicked, this, [this] { bRemoveClick(); });
    connect(bClear, &QPushButton::clicked, this, [this] { bClearClick(); });
}

void TforVPNSelectCert::AddRow(const std::string& text)
{
    // The tree passed as parent owns the new row, so the pointer needn't be kept.
    new QTreeWidgetItem(tlExtraCertList, {AnsiToQString(text)});
}

void TforVPNSelectCert::UpdateButtons()
{
    const bool rows = tlExtraCertList->topLevelItemCount() > 0;
    bRemove->setEnabled(rows);
    bClear->setEnabled(rows);
}

void TforVPNSelectCert::bAddClick()
{
    TCertificate chosen;
    if (!ChooseCertificate(kShowAuthorities, chosen, session_, Message(486)))
        return;
    const QString name = AnsiToQString(chosen.InternalName);
    // An exact match, letter case included, means the name is already listed; the second one is
    // dropped without a message.
    if (!tlExtraCertList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    AddRow(chosen.InternalName);
    UpdateButtons();
}

void TforVPNSelectCert::bRemoveClick()
{
    // Deleting an item also takes it out of the tree. The selection comes back as a separate list,
    // so the removals don't disturb the loop.
    qDeleteAll(tlExtraCertList->selectedItems());
    UpdateButtons();
}

void TforVPNSelectCert::bClearClick()
{
    if (tlExtraCertList->topLevelItemCount() > 0 && ZelConfirm(Message(1697)))
        tlExtraCertList->clear();
    UpdateButtons();
}

void TforVPNSelectCert::WriteBack()
{
    // AppendLine only adds, so without the erase the old names would stay in front of the rows.
    // With no rows, nothing is written back after it.
    slot_.EraseSection(kSection);
    for (int i = 0; i < tlExtraCertList->topLevelItemCount(); ++i)
        slot_.AppendLine(kSection, QStringToAnsi(tlExtraCertList->topLevelItem(i)->text(0)));
}

bool EditSlotAuthorities(TFirewallSession* session, TBTreeSections* slot, QWidget* owner)
{
    // A null session or slot gives the same result as a cancel, before a dialog is built.
    if (!session || !slot)
        return false;
    TforVPNSelectCert dialog(session, *slot, owner);
    if (dialog.exec() != mrOk)
        return false;
    dialog.WriteBack();
    return true;
}

TforSelectTemplate::TforSelectTemplate(QWidget* owner)
    : QDialog(owner)
{
    setObjectName("forSelectTemplate");
    setWindowTitle("Template selection");
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel("Select a Template ", this);
    caption->setObjectName("labTemplate");
    layout->addWidget(caption);
    cbTemplates = new QComboBox(this);
    cbTemplates->setObjectName("cbTemplates");
    layout->addWidget(cbTemplates);
    AddOkCancelRow(layout, this, "&OK", bOK, bCancel);
    connect(bOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(bCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(320, 110);
    AttachTranslator(this, "Translator");
}

bool ChooseTemplate(const TStringList* names, int32_t& index)
{
    // Set before the first return, so a null list or one with at most one name gives template 1
    // without asking. After a cancel the index is 1 as well, and only the false result tells the
    // two apart.
    index = 1;
    if (!names || names->Count() <= 1)
        return true;
    TforSelectTemplate window(QApplication::activeWindow());
    window.cbTemplates->clear();
    for (const std::string& name : *names)
        window.cbTemplates->addItem(AnsiToQString(name));
    window.cbTemplates->setCurrentIndex(0);
    if (window.exec() != mrOk)
        return false;
    // The combo counts from 0 and templates from 1, so the third row gives 3.
    index = window.cbTemplates->currentIndex() + 1;
    return true;
}
