/*
 * Gives the directory windows their common widgets, message boxes and input filters. Choosing goes
 * through functions that a window holds: CertificateWindow and ObjectWindow make the usual ones,
 * and ChooseCertificate or ChooseObject runs one and puts the result on the button. The button
 * itself stores the choice, and a window reads it back from there when it sends the settings. Text
 * crosses between Qt strings and ANSI strings at this layer, so callers handle std::string.
 */
#include "firewall/modules/Ldap/src/LdapControls.h"

#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/model/OCertificate.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ldapui {

namespace {

constexpr uint32_t kDirectoryRights = 0x1 | 0x2 | 0x4;

} // namespace

std::string Std(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

void ShowError(const std::string& text)
{
    ZelShowMessage(text, kMessageError);
}

void ShowInformation(const std::string& text)
{
    ZelShowMessage(text, kMessageInformation);
}

bool Confirm(const std::string& text)
{
    return ZelConfirm(text);
}

bool HoldsDirectoryRights(TFirewallSession* session)
{
    // Comparing with the whole mask asks for the three bits together: a level of 3 gives 3 & 7 =
    // 3, which is not 7, and is refused. A test for non-zero would let it through.
    return (session->GetSessionLevel() & kDirectoryRights) == kDirectoryRights;
}

void RefuseCharacters(QLineEdit* edit, std::string_view refused)
{
    // Builds a negated class: refusing "*<" gives [^\*\<]*. Escaping keeps a character such as ]
    // or ^ from changing the class, and the final * lets an empty field pass. The validator
    // filters what the user enters, not text put in by setText.
    QString pattern = "[^";
    for (char c : refused)
        pattern += QRegularExpression::escape(QString(QChar(c)));
    pattern += "]*";
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

std::string PasswordCharacterFault(const std::string& password)
{
    std::string found;
    return HasNoQuoteOrTab(password, found) ? std::string() : GlobalTranslationContainer().GetMessageFmt(1459, {found});
}

QSpinBox* PortField(const char* name, QWidget* parent)
{
    auto* port = new QSpinBox(parent);
    port->setObjectName(name);
    // The range comes first: a new spin box stops at 99 and would cut 389 down to that.
    port->setRange(1, 65535);
    port->setValue(389);
    return port;
}

QGroupBox* FieldGroup(const char* name, const char* caption, const char* fieldName, const char* label, QLineEdit*& field,
                      QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setCheckable(true);
    group->setChecked(false);
    auto* form = new QFormLayout(group);
    field = new QLineEdit(group);
    field->setObjectName(fieldName);
    // Matches the unchecked group by hand, as no toggled signal has reached the field yet.
    field->setEnabled(false);
    AddFieldRow(form, label, field);
    QLineEdit* edit = field;
    // Unchecking drops the text, so a group checked again starts from an empty field.
    QObject::connect(group, &QGroupBox::toggled, edit, [edit](bool on) {
        edit->setEnabled(on);
        if (!on)
            edit->clear();
    });
    return group;
}

// Hint 798 gives kind 1 and another hint gives kind 4; ChooseCertificate turns the kind back into
// the title 798 or 799.
TCertificateButton::TCertificateButton(const char* name, int hintMessage, QWidget* parent)
    : QPushButton(parent)
    , Kind(hintMessage == 798 ? 1 : 4)
    , hintMessage_(hintMessage)
{
    setObjectName(name);
    Reset();
}

void TCertificateButton::Reset()
{
    // Without this flag Certificate() would return the hint as if it were a name.
    chosen_ = false;
    setText(AnsiToQString("<" + Msg(hintMessage_) + ">"));
}

void TCertificateButton::SetChosen(const std::string& certificate)
{
    chosen_ = true;
    setText(AnsiToQString(certificate));
}

std::string TCertificateButton::Certificate() const
{
    // The caption is the one place where the name is kept, so it must change through SetChosen or
    // Reset, not through setText.
    return chosen_ ? QStringToAnsi(text()) : std::string();
}

TObjectButton::TObjectButton(const char* name, std::string defaultText, QWidget* parent)
    : QPushButton(parent)
    , defaultText_(std::move(defaultText))
{
    setObjectName(name);
    SetObject(nullptr);
}

void TObjectButton::SetObject(TFWObjectV2* object)
{
    // The pointer is kept, not owned. The none pseudo-object is stored too, so Object() can be
    // non-null while the default text shows.
    object_ = object;
    // The none pseudo-object shows the default text, in the user's language.
    setText(AnsiToQString(object && object != &ObjectNone() ? object->GetName() : defaultText_));
}

QGroupBox* CertificateGroup(QWidget* parent, const char* name, const char* caption, std::initializer_list<QCheckBox*> above,
                            QCheckBox* beside, TCertificateButton* certificate, const TChooseCertificate* choose,
                            const char* note)
{
    // The pointer is followed at each click, so a function replaced after the group was built is
    // the one used. What it points to must outlive the button.
    QObject::connect(certificate, &QPushButton::clicked, certificate,
                     [certificate, choose] { ChooseCertificate(certificate, *choose); });
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    for (QCheckBox* box : above)
        layout->addWidget(box);
    auto* line = new QHBoxLayout;
    line->addWidget(beside);
    line->addWidget(certificate, 1);
    layout->addLayout(line);
    if (note)
        layout->addWidget(NamedNote((std::string(name) + "Note").c_str(), note, group));
    return group;
}

TChooseCertificate CertificateWindow(TFirewallSession* session)
{
    return [session](int32_t kind, std::string& name, const std::string& title) {
        TCertificate chosen;
        if (!IVpn::CertificateChoose(session, kind, chosen, title))
            return false;
        // On a cancelled window the name stays untouched; here it becomes the appliance's own name
        // for the certificate.
        name = chosen.InternalName;
        return true;
    };
}

TSelectObjects ObjectWindow(TFirewallSession* session)
{
    return [session](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session, &request); };
}

void ChooseCertificate(TCertificateButton* button, const TChooseCertificate& choose)
{
    // The current name goes in as the starting choice. A cancelled window or an empty name drops
    // it: the button does not keep its former certificate.
    std::string name = button->Certificate();
    const int title = button->Kind == 1 ? 798 : 799;
    if (choose(button->Kind, name, Msg(title)) && !name.empty())
        button->SetChosen(name);
    else
        button->Reset();
}

bool ChooseObject(TObjectButton* button, uint32_t kinds, bool offerNone, const TSelectObjects& select)
{
    TFWObjectV2Select request(static_cast<TSelectKinds>(kinds), offerNone ? sboOfferNone : 0, 0, ssLocal | ssGlobal);
    request.MaxCount = 1;
    if (button->Object())
        request.AddObject(button->Object());
    // Unlike a certificate button, an object button keeps what it showed when the selection is
    // cancelled or empty.
    if (!select(request) || request.Objects.empty())
        return false;
    button->SetObject(request.Objects.front());
    return true;
}

} // namespace ldapui
