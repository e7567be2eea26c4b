#pragma once

// What the directory wizard and the directory setup form share: message
// texts, the rights that sending needs, the character filters of the name
// fields, and the certificate and object buttons.

#include <QPushButton>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class TFirewallSession;
class TFWObjectV2;
class TFWObjectV2Select;

namespace ldapui {

std::string Msg(int number);
std::string Std(const QLineEdit* edit);

// A port from 1 to 65535, 389 at first.
QSpinBox* PortField(const char* name, QWidget* parent);
// A check group with one field: the field is usable while the group is
// checked, and emptied when it is cleared.
QGroupBox* FieldGroup(const char* name, const char* caption, const char* fieldName, const char* label, QLineEdit*& field,
                      QWidget* parent);
// An error box.
void ShowError(const std::string& text);
void ShowInformation(const std::string& text);
bool Confirm(const std::string& text);

// Sending a directory needs the rights $1, $2 and $4 together.
bool HoldsDirectoryRights(TFirewallSession* session);

// Characters refused in the organisation and domain component, in base and
// CA DNs of the wizard, and in the DNs of the setup form.
inline constexpr std::string_view kNameRefused = "\"!&()*,;<=>|~";
inline constexpr std::string_view kWizardDnRefused = "\"!&()*;<>|~";
inline constexpr std::string_view kSetupDnRefused = "\"!&()*<>|~";
// Makes the field refuse those characters as they are typed or pasted.
void RefuseCharacters(QLineEdit* edit, std::string_view refused);

// Message 1459 naming the first double quote or tab of a password; empty when there is none.
std::string PasswordCharacterFault(const std::string& password);

// How the windows choose a certificate (kind, in-out name, title) and
// objects; vpnmod's certificate window and objectsmod's selection unless a
// caller replaces them.
using TChooseCertificate = std::function<bool(int32_t kind, std::string& name, const std::string& title)>;
using TSelectObjects = std::function<bool(TFWObjectV2Select& request)>;

// A certificate button: the chosen certificate's name, or "<" a hint ">".
class TCertificateButton : public QPushButton {
public:
    TCertificateButton(const char* name, int hintMessage, QWidget* parent);
    void Reset();
    void SetChosen(const std::string& certificate);
    bool Chosen() const { return chosen_; }
    // The chosen certificate's name; empty when none is chosen.
    std::string Certificate() const;
    const int Kind;

private:
    int hintMessage_;
    bool chosen_ = false;
};

// A button that shows one configuration object, or its default text.
class TObjectButton : public QPushButton {
public:
    TObjectButton(const char* name, std::string defaultText, QWidget* parent);
    TFWObjectV2* Object() const { return object_; }
    void SetObject(TFWObjectV2* object);

private:
    std::string defaultText_;
    TFWObjectV2* object_ = nullptr;
};

TChooseCertificate CertificateWindow(TFirewallSession* session);
TSelectObjects ObjectWindow(TFirewallSession* session);

// A group of check boxes, the last of them with its certificate button
// beside it, and a note below when one is given. The button asks choose
// (kept by the window) for a certificate.
QGroupBox* CertificateGroup(QWidget* parent, const char* name, const char* caption, std::initializer_list<QCheckBox*> above,
                            QCheckBox* beside, TCertificateButton* certificate, const TChooseCertificate* choose,
                            const char* note = nullptr);
inline constexpr const char* kServerNameWarning =
    "Warning: the server object name must match the FQDN from the peer's certificate.";

// Asks for a certificate of the button's kind; the button shows the choice,
// or its hint again when nothing was chosen.
void ChooseCertificate(TCertificateButton* button, const TChooseCertificate& choose);
// Asks for one object of kinds (none offered only with offerNone); the
// button shows the first one chosen; false when nothing was chosen.
bool ChooseObject(TObjectButton* button, uint32_t kinds, bool offerNone, const TSelectObjects& select);

} // namespace ldapui
