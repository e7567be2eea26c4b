#include "firewall/modules/frames/src/FrRulesControlPanel.h"

#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "commonlib/MessageTable.h"

#include <QPushButton>
#include <QVBoxLayout>

TfrmRulesControlPanel::TfrmRulesControlPanel(QWidget* parent)
    : QWidget(parent)
    , bExpandedMode(new QPushButton(this))
    , bNewSeparator(new QPushButton("New &separator", this))
{
    setObjectName("frmRulesControlPanel");
    bExpandedMode->setObjectName("bExpandedMode");
    bExpandedMode->setCheckable(true);
    bNewSeparator->setObjectName("bNewSeparator");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(bExpandedMode);
    layout->addWidget(bNewSeparator);
    layout->addStretch(1);
    connect(bExpandedMode, &QPushButton::clicked, this, [this](bool checked) {
        if (rules_)
            rules_->SetExpandedMode(checked);
        Refresh();
    });
    connect(bNewSeparator, &QPushButton::clicked, this, [this] {
        if (rules_)
            rules_->NewSeparator();
    });
    Refresh();
}

void TfrmRulesControlPanel::Bind(TfrmRulesEdition* rules)
{
    rules_ = rules;
    const auto previous = rules->OnModeChanged;
    rules->OnModeChanged = [this, previous](QObject* sender) {
        if (previous)
            previous(sender);
        Refresh();
    };
    Refresh();
}

void TfrmRulesControlPanel::Refresh()
{
    const bool expanded = rules_ && rules_->IsExpandedMode();
    bExpandedMode->setChecked(expanded);
    // The caption names the mode a press switches to.
    bExpandedMode->setText(QString::fromStdString(GlobalTranslationContainer().GetMessage(expanded ? 659 : 658)));
    bNewSeparator->setVisible(rules_ && rules_->SeparatorsAllowed && rules_->Editable());
}
