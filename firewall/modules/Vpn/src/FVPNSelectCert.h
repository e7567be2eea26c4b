#pragma once

// "Select certificates": the certification authorities an IPsec slot trusts
// beyond its tunnels' own, the lines of the slot's section "CA"; and
// "Template selection", the choice among several tunnel templates.

#include "compo/BasicForm.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TBTreeSections;
class TFirewallSession;
class TStringList;

class TforVPNSelectCert : public TforBasic {
    Q_OBJECT
public:
    TforVPNSelectCert(TFirewallSession* session, TBTreeSections& slot, QWidget* owner = nullptr);

    // The authority chosen in the certificate window, unless listed already.
    void bAddClick();
    void bRemoveClick();
    void bClearClick();
    // The rows into the section "CA" of the slot, which they replace.
    void WriteBack();

    QTreeWidget* tlExtraCertList;
    QPushButton* bAdd;
    QPushButton* bRemove;
    QPushButton* bClear;

private:
    void AddRow(const std::string& text);
    void UpdateButtons();

    TFirewallSession* session_;
    TBTreeSections& slot_;
};

// The dialog over the slot; true when it closed with OK and wrote the slot.
bool EditSlotAuthorities(TFirewallSession* session, TBTreeSections* slot, QWidget* owner = nullptr);

class TforSelectTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TforSelectTemplate(QWidget* owner = nullptr);

    QComboBox* cbTemplates;
    QPushButton* bOK;
    QPushButton* bCancel;
};

// With more than one name the window asks which (index counted from 1);
// with none or one the answer is true and 1, without a window.
bool ChooseTemplate(const TStringList* names, int32_t& index);
