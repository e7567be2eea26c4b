#pragma once

// The base of the module windows that work with a session: OK only with the
// right to modify.

#include "compo/BasicForm.h"

#include <functional>
#include <string>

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

// read (a slot's download and what goes with it) behind the session's wait window; its result.
bool ReadBehindWaitForm(TFirewallSession* session, const std::function<bool()>& read);

// The bar above a rules grid: "Slot name :" in bold with the name field, then
// "Comment :" with the comment field (which takes twice the width).
QGridLayout* NewSlotNameBar(QWidget* parent, QLineEdit* name, QLineEdit* comment);

// The name or comment of a slot goes between double quotes on the command
// line: a text that the command-value rule refuses (QuoteCommandField) is
// shown as an error naming the field, and its edit focused; false then.
bool AcceptSlotText(QLineEdit* edit, const char* field, const std::string& text);
// The fields of the slot name bar, trimmed, checked before a slot is sent:
// a name that is empty or "empty" (message 669), then a "Slot name" or
// "Slot comment" that AcceptSlotText refuses; false then.
bool AcceptSlotNameBar(QLineEdit* name, QLineEdit* comment);
