#include "firewall/modules/frames/src/FrRulesControlPanel.h"

#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "commonlib/MessageTable.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

TfrmRulesControlPanel::TfrmRulesControlPanel(QWidget* parent)
    : QWidget(parent)
    , bExpandedMode(new QPushButton(this))
    , bNewSeparator(new QPushButton("New &separator", this))
    , bUpRule(new QPushButton("Up a rule", this))
    , bInsertRule(new QPushButton("Insert a rule", this))
    , bDownRule(new QPushButton("Down a rule", this))
    , bRemoveRules(new QPushButton("Remove selected rules", this))
{
    setObjectName("frmRulesControlPanel");
    bExpandedMode->setObjectName("bExpandedMode");
    bExpandedMode->setCheckable(true);
    bNewSeparator->setObjectName("bNewSeparator");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(bExpandedMode);
    layout->addWidget(bNewSeparator);
    layout->addSpacing(8);
    for (auto [button, name] : { std::pair { bUpRule, "bUpRule" }, { bInsertRule, "bInsertRule" },
             { bDownRule, "bDownRule" }, { bRemoveRules, "bRemoveRules" } }) {
        button->setObjectName(name);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    const auto onRules = [this](const std::function<void(TfrmRulesEdition&)>& run) {
        return [this, run] {
            if (rules_ && rules_->Editable())
                run(*rules_);
        };
    };
    connect(bUpRule, &QPushButton::clicked, this, onRules([](TfrmRulesEdition& r) { r.MoveSelectionUp(); }));
    connect(bInsertRule, &QPushButton::clicked, this, onRules([](TfrmRulesEdition& r) { r.AddRowBefore(false); }));
    connect(bDownRule, &QPushButton::clicked, this, onRules([](TfrmRulesEdition& r) { r.MoveSelectionDown(); }));
    connect(bRemoveRules, &QPushButton::clicked, this, onRules([](TfrmRulesEdition& r) { r.DeleteSelection(true); }));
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

void TfrmRulesControlPanel::Setup(TfrmRulesEdition* rules, bool modeVisible, bool separatorVisible)
{
    modeVisible_ = modeVisible;
    separatorVisible_ = separatorVisible;
    Bind(rules);
}

void TfrmRulesControlPanel::Refresh()
{
    const bool expanded = rules_ && rules_->IsExpandedMode();
    bExpandedMode->setChecked(expanded);
    // The caption names the mode a press switches to.
    bExpandedMode->setText(QString::fromStdString(GlobalTranslationContainer().GetMessage(expanded ? 659 : 658)));
    bExpandedMode->setVisible(modeVisible_);
    bNewSeparator->setVisible(separatorVisible_ && rules_ && rules_->SeparatorsAllowed && rules_->Editable());
    for (QPushButton* button : { bUpRule, bInsertRule, bDownRule, bRemoveRules })
        button->setEnabled(rules_ && rules_->Editable());
}
