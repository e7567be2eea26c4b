#include "firewall/modules/Zel/src/FZelSigValue.h"

#include "firewall/modules/Zel/src/FrZelSigDefaults.h"
#include "firewall/modules/Zel/src/ImgListBox.h"
#include "firewall/modules/Zel/src/ZelPictures.h"
#include "firewall/modules/Zel/src/OZELCmd.h"

#include "compo/Translator.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TforZelSignatureValue::TforZelSignatureValue(TFirewallSession* session, TZELCmd& command, OZEL::TZELConfig& config,
                                             TProfile& profile, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(command)
    , config_(config)
    , profile_(profile)
{
    setObjectName("forZelSignatureValue");
    setWindowTitle("Zel Signatures default values");
    SetConfirmOnCancel(false);
    auto* layout = new QHBoxLayout(ClientArea());
    auto* left = new QVBoxLayout;
    auto* caption = new QLabel("Signature classification:", ClientArea());
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    left->addWidget(caption);
    lbSigClassif = new TImgListBox(ClientArea());
    lbSigClassif->setObjectName("lbSigClassif");
    lbSigClassif->SetItemHeight(16);
    lbSigClassif->SetImages(ZelPictures(TZelPictures::Classification, this));
    lbSigClassif->OnGetImageIndex = [](QObject*, int, int& image) { image = 0; };
    // The entry of the classifications still to come stands out in blue.
    lbSigClassif->OnGetFontStyle = [](QObject*, int item, TOwnerDrawState state, TFontStyles&, QColor& colour,
                                      bool&) {
        if (item == 0 && !(state & (OwnerDraw::Selected | OwnerDraw::Focused)))
            colour = QColor(0, 0, 255);
    };
    lbSigClassif->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(lbSigClassif, 1);
    layout->addLayout(left, 2);
    frZelSignatureDefaults1 = new TfrZelSignatureDefaults(ClientArea());
    layout->addWidget(frZelSignatureDefaults1, 3);
    connect(lbSigClassif, &QListWidget::itemSelectionChanged, this, [this] { lbSigClassifClick(); });
    disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] {
        if (bOKClick())
            done(QDialog::Accepted);
    });
    resize(520, 400);
}

bool TforZelSignatureValue::Execute(TFirewallSession* session, TZELCmd& command, OZEL::TZELConfig& config,
                                    TProfile& profile)
{
    TforZelSignatureValue dialog(session, command, config, profile);
    return dialog.Initialize() && dialog.exec() == QDialog::Accepted;
}

bool TforZelSignatureValue::Initialize()
{
    SetSendMode(true);
    const uint32_t level = session_->GetSessionLevel();
    bOK->setEnabled((level & 0x1) && (level & 0x80000));
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();

    const QSignalBlocker blocker(lbSigClassif);
    auto* upcoming = new QListWidgetItem(AnsiToQString(translator->TranslateText("<New classifications>")), lbSigClassif);
    upcoming->setData(Qt::UserRole, kNewClassifications);
    for (int i = 0; i < config_.Classifications.Count(); ++i) {
        const OZEL::TClassificationProperty* classification = config_.Classifications.GetItem(i);
        if (classification->Number == 0)
            continue;
        auto* item = new QListWidgetItem(AnsiToQString(classification->Caption), lbSigClassif);
        item->setData(Qt::UserRole, classification->Number);
    }
    lbSigClassif->setCurrentRow(0);
    selection_ = {0};
    shown_ = kNewClassifications;
    if (!command_.GetAutoConf(config_, &profile_))
        return false;
    frZelSignatureDefaults1->Init();
    frZelSignatureDefaults1->SetTemplate(TemplateOf(shown_));
    return true;
}

int32_t TforZelSignatureValue::TemplateOf(int32_t tag) const
{
    const OZEL::TClassificationProperty* classification = config_.Classifications.FindByNumber(tag);
    return classification ? classification->Template : config_.Classifications.NewAlarmTemplate;
}

void TforZelSignatureValue::StoreTemplate()
{
    if (!frZelSignatureDefaults1->Modified())
        return;
    const int32_t packed = frZelSignatureDefaults1->GetTemplate();
    for (int row : selection_) {
        const QListWidgetItem* item = lbSigClassif->item(row);
        if (!item)
            continue;
        if (OZEL::TClassificationProperty* classification
            = config_.Classifications.FindByNumber(item->data(Qt::UserRole).toInt()))
            classification->Template = packed;
        else
            config_.Classifications.NewAlarmTemplate = packed;
    }
}

void TforZelSignatureValue::lbSigClassifClick()
{
    StoreTemplate();
    const QList<QListWidgetItem*> selected = lbSigClassif->selectedItems();
    if (selected.size() == 1) {
        shown_ = selected.front()->data(Qt::UserRole).toInt();
        frZelSignatureDefaults1->SetTemplate(TemplateOf(shown_));
    }
    selection_.clear();
    for (int row = 0; row < lbSigClassif->count(); ++row)
        if (lbSigClassif->item(row)->isSelected())
            selection_.push_back(row);
}

bool TforZelSignatureValue::bOKClick()
{
    StoreTemplate();
    // A refusal of the appliance is shown by the command and the choice stays on screen.
    return command_.SetAutoConf(config_, &profile_) && command_.Activate();
}
