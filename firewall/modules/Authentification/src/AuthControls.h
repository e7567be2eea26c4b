#pragma once

// The controls both authentication windows build alike. What their edits
// may hold: shared keys, domains and
// principals none of the characters TAB ! " & ( ) * , ; < = > \ | ~ (a typed
// or pasted text holding one is refused whole, with a beep); NetBIOS names
// only "-", ".", "_", digits and letters, turned to upper case.

#include "commonlib/FileSystemName.h"

#include <QValidator>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QLineEdit;
class QWidget;
class TZELObjectBtn;

#include <array>
#include <functional>
#include <string>

// The key kinds: a domain or a principal travels quoted, a shared key as one
// word of the command line.
enum class TKeyKind : bool { Quoted, Word };

// The first character of text that a key of the kind cannot hold; none: 0.
char RefusedKeyChar(const std::string& text, TKeyKind kind);

class TKeyValidator : public QValidator {
public:
    TKeyValidator(TKeyKind kind, QObject* parent) : QValidator(parent), kind_(kind) {}
    State validate(QString& input, int& position) const override;

private:
    TKeyKind kind_;
};

class TNetbiosValidator : public QValidator {
public:
    // beep: a refused character is told with a beep.
    TNetbiosValidator(bool beep, QObject* parent) : QValidator(parent), beep_(beep) {}
    State validate(QString& input, int& position) const override;

private:
    bool beep_;
};

// An edit of a key, a domain or a principal under its object name; a masked
// one (a shared key, one word) shows that an empty edit keeps the appliance's key.
QLineEdit* KeyEdit(QWidget* parent, const char* name, bool masked);
// An edit of a NetBIOS name; beep: a refused character is told with a beep.
QLineEdit* NetbiosEdit(QWidget* parent, const char* name, bool beep);
QCheckBox* NamedCheck(QWidget* parent, const char* name, const char* caption);
// The row of an edit that takes a file's name and its "..." button.
QHBoxLayout* FileChoiceRow(QWidget* parent, QLineEdit* edit, const char* buttonName, QPushButton*& button);
// A RADIUS server's rows: its host and port buttons, its key and the key's
// confirmation, named by names in that order.
void RadiusRows(QFormLayout* form, QWidget* parent, const std::array<const char*, 4>& names, TZELObjectBtn*& server,
                TZELObjectBtn*& port, QLineEdit*& key, QLineEdit*& confirmation);
// The button shows a chosen object: neither none nor the none pseudo-object.
bool ShowsObject(const TZELObjectBtn* button);
// Pressing button asks choose (read at each press) for a file; a chosen
// name goes into edit.
void ChooseFileOnClick(QPushButton* button, QLineEdit* edit, const std::function<TPath()>& choose);
