#pragma once

// The implicit rules dialog: which implicit-rule categories and which of the
// appliance's own services the filter opens by itself.

#include "firewall/modules/filter/src/FilterOptionDialogs.h"
#include "firewall/modules/src/rules/OFilter.h"

class QTreeWidget;
class TZelInfoZone;

// The caption of an implicit category or service key (compared without
// regard to case); an unknown key is its own caption.
std::string ImplicitKeyCaption(const std::string& key);

class TforImplicitRules : public TforSessionBasic {
    Q_OBJECT
public:
    TforImplicitRules(QWidget* owner, TFirewallSession* session);

    // Read by the caller before the dialog is shown.
    TFilterShowConfig Config;
    // What the dialog showed; Apply sends only a changed configuration.
    TFilterShowConfig Reference;

    TZelInfoZone* InfoZone;
    QTreeWidget* tlCategories;

    // Sends the edited configuration when it changed and activates the
    // filter. False when the appliance refused the change (nothing
    // activated) or the activation (tried again by the next Apply).
    bool Apply();

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void Fill();

    // The configuration was sent and its activation is still to come.
    bool activationPending_ = false;
};
