#pragma once

// Controls and checks that the SNMP window, the trap editor and the trap
// wizard share.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace snmpui {

inline constexpr uint32_t kModifyLevel = 1;
inline constexpr size_t kMinPassphrase = 8;
inline constexpr const char* kVersions[] = {"V1", "V2c", "V3"};
inline constexpr const char* kLevels[] = {"noAuthNoPriv", "authNoPriv", "authPriv"};

std::string Std(const QLineEdit* edit);
void ShowError(const std::string& text);
// Message 730 naming the field's label.
std::string EmptyField(const QString& label);

// A line edit; allowed: the pattern of its characters (nullptr: any).
QLineEdit* Edit(const char* name, const char* allowed, QWidget* parent);
QLineEdit* Passphrase(const char* name, QWidget* parent);
QRadioButton* Radio(const char* name, const char* caption, QWidget* parent);
// Two exclusive choices on one line.
QHBoxLayout* Choice(QRadioButton* a, QRadioButton* b);

// A group of a passphrase, its confirmation and the choice of its algorithm.
struct TPassphraseGroupLayout {
    const char* name;
    const char* caption;
    const char* note; // nullptr: none
    const char* enter;
    const char* enterLabel;
    const char* confirm;
    const char* confirmLabel;
    const char* typeLabel;
    const char* first;
    const char* firstCaption;
    const char* second;
    const char* secondCaption;
};

struct TPassphraseGroup {
    QGroupBox* box;
    QLineEdit* enter;
    QLineEdit* confirm;
    QRadioButton* first;
    QRadioButton* second;
};

TPassphraseGroup PassphraseGroup(const TPassphraseGroupLayout& layout, QWidget* parent);

// A passphrase and its confirmation: equal and, unless empty is allowed, at least eight characters.
bool PassphraseValid(const QLineEdit* enter, const QLineEdit* confirm, bool emptyAllowed);
// The first double quote or tab of a visible, enabled passphrase edit, shown
// and focused; true when there is none.
bool PassphraseCharsAllowed(QLineEdit* edit);

} // namespace snmpui
