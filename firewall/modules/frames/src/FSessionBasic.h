#pragma once

// The base of the module windows that work with a session: OK only with the
// right to modify.

#include "compo/BasicForm.h"

class QGridLayout;
class QLineEdit;
class TFirewallSession;

class TforSessionBasic : public TforBasic {
    Q_OBJECT
public:
    TforSessionBasic(QWidget* owner, TFirewallSession* session);
    TFirewallSession* Session() const { return session_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFirewallSession* session_;
};

// The bar above a rules grid: "Slot name :" in bold with the name field, then
// "Comment :" with the comment field (which takes twice the width).
QGridLayout* NewSlotNameBar(QWidget* parent, QLineEdit* name, QLineEdit* comment);
