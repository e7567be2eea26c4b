#include "firewall/modules/ObjectsDB/src/FReactivation.h"

#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The words of the kinds 0 to 4 in message 1189.
constexpr int kKindWords[] = {1185, 1186, 1187, 1188, 1190};

} // namespace

TforReactivation::TforReactivation(QWidget* owner) : TforBasic(owner)
{
    setObjectName("forReactivation");
    setWindowTitle("Choose what to reactivate");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* label = new QLabel("Choose the slot type you want to reactivate.", ClientArea());
    label->setObjectName("labChoose");
    layout->addWidget(label);
    auto* info = new QLabel("Vpn is always presented unchecked.          Reactivate NAT slot flushes connection "
                            "states.",
                            ClientArea());
    info->setObjectName("stInfo");
    info->setWordWrap(true);
    info->setStyleSheet("background: #FFFFE1; border: 1px solid #C0C0A0; padding: 4px");
    layout->addWidget(info);
    lvKinds = new QListWidget(ClientArea());
    lvKinds->setObjectName("lvKinds");
    layout->addWidget(lvKinds, 1);
    resize(360, 280);
}

void TforReactivation::SetKinds(TReactivationKinds offered, TReactivationKinds chosen)
{
    lvKinds->clear();
    chosen_ = chosen;
    for (int kind = 0; kind < 5; ++kind) {
        if (!((offered >> kind) & 1u))
            continue;
        auto* item = new QListWidgetItem(
            AnsiToQString(GlobalTranslationContainer().GetMessageFmt(1189, {Message(kKindWords[kind])})), lvKinds);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, kind);
    }
}

void TforReactivation::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        Translator->Translate();
        for (int i = 0; i < lvKinds->count(); ++i) {
            QListWidgetItem* item = lvKinds->item(i);
            const int kind = item->data(Qt::UserRole).toInt();
            item->setCheckState((chosen_ >> kind) & 1u ? Qt::Checked : Qt::Unchecked);
        }
    }
    TforBasic::showEvent(event);
}

bool TforReactivation::CloseQuery(int result)
{
    if (result == mrOk) {
        chosen_ = 0;
        for (int i = 0; i < lvKinds->count(); ++i)
            if (lvKinds->item(i)->checkState() == Qt::Checked)
                chosen_ = TReactivationKinds(chosen_ | (1u << lvKinds->item(i)->data(Qt::UserRole).toInt()));
    }
    return true;
}

bool ShowReactivation(TReactivationKinds offered, TReactivationKinds& chosen)
{
    TforReactivation dialog(QApplication::activeWindow());
    dialog.SetKinds(offered, chosen);
    if (dialog.exec() != mrOk)
        return false;
    chosen = dialog.Chosen();
    return true;
}
