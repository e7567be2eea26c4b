#include "firewall/modules/ObjectsDB/src/FObjectWizardsV2.h"
#include "firewall/modules/ObjectsDB/src/KeyFilter.h"

#include "firewall/modules/ObjectsDB/src/ObjectDBExports.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/ObjectsDB/src/ZELResolver.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectNames.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWUserV2.h"
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/TavrikEdit.h"
#include "compo/Translator.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>

using namespace objectsui;

namespace {

// The number of the text; fallback when it is none.
int32_t NumberOr(const std::string& text, int32_t fallback)
{
    int32_t value = 0;
    return TryStrToInt(Trim(text), value) ? value : fallback;
}

constexpr int kAddressWidth = 150;

// Global-object right without the object right: the new object must be global.
constexpr uint32_t kObjectRight = 0x100;
constexpr uint32_t kGlobalObjectRight = 0x10000;

} // namespace

// ---- The shared wizard

TforObjectWizardV2::TforObjectWizardV2(TFirewallSession* session, TFWObjectV2* object, const std::string& caption,
                                       const std::string& pageName, bool withGlobalBox, QWidget* owner)
    : TforCustomWizard(owner), object_(object), session_(session), creation_(object == nullptr)
{
    setWindowTitle(Q(caption));
    BeginPage(pageName);
    edName = new QLineEdit(page_);
    edName->setObjectName("edName");
    if (withGlobalBox) {
        cbGlobal = new QCheckBox(page_);
        cbGlobal->setObjectName("cbGlobal");
    }
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
}

TforObjectWizardV2::~TforObjectWizardV2() = default;

void TforObjectWizardV2::AddField(const std::string& caption, QWidget* control, bool mandatory)
{
    auto* label = new QLabel(Q(caption), page_);
    label->setObjectName("lbl" + control->objectName().mid(2));
    if (mandatory) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    label->setBuddy(control);
    const int row = grid_->rowCount();
    grid_->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Controls of a fixed width stay at the left, the others fill the row.
    grid_->addWidget(control, row, 1, control->maximumWidth() < QWIDGETSIZE_MAX ? Qt::AlignLeft : Qt::Alignment());
}

QLineEdit* TforObjectWizardV2::AddDescription(const std::string& caption)
{
    auto* edit = new QLineEdit(page_);
    edit->setObjectName("edDescription");
    SetKeyFilter(edit, TWizardKeyFilter::Description);
    AddField(caption, edit, false);
    return edit;
}

void TforObjectWizardV2::FinishPage(const std::string& globalCaption)
{
    int row = grid_->rowCount();
    if (cbGlobal) {
        cbGlobal->setText(Q(globalCaption));
        grid_->addWidget(cbGlobal, row++, 1);
    }
    grid_->setRowStretch(row++, 1);
    auto* legend = new QLabel("Mandatory fields", page_);
    legend->setObjectName("lblMandatory");
    QFont bold = legend->font();
    bold.setBold(true);
    legend->setFont(bold);
    grid_->addWidget(legend, row, 0, 1, 2);
    resize(440, 250);
}

void TforObjectWizardV2::SetKeyFilter(QLineEdit* edit, TWizardKeyFilter filter)
{
    InstallKeyFilter(edit, [filter](char key) { return FilterWizardKey(filter, key); });
}

std::string TforObjectWizardV2::QualifiedName() const
{
    const std::string name = Text(edName);
    return cbGlobal && cbGlobal->isChecked() ? AddGlobalPrefix(name) : name;
}

QWidget* TforObjectWizardV2::BeginPage(const std::string& pageName)
{
    page_ = new QWidget();
    grid_ = new QGridLayout(page_);
    grid_->setContentsMargins(12, 8, 4, 4);
    grid_->setVerticalSpacing(10);
    grid_->setColumnStretch(1, 1);
    AddPage(page_, pageName);
    return page_;
}

void TforObjectWizardV2::AddNote(QWidget* note)
{
    grid_->addWidget(note, grid_->rowCount(), 0, 1, 2);
}

void TforObjectWizardV2::FinishFurtherPage()
{
    grid_->setRowStretch(grid_->rowCount(), 1);
}

bool TforObjectWizardV2::Execute()
{
    const bool ok = exec() == QDialog::Accepted;
    if (!ok && !creation_ && loaded_) {
        RestoreObject();
        object_->State = savedState_;
    }
    return ok;
}

void TforObjectWizardV2::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Translator->Translate(); // once, every page built
    TforCustomWizard::showEvent(event);
    if (!loaded_)
        LoadControls();
}

void TforObjectWizardV2::LoadControls()
{
    loaded_ = true;
    ApplyGlobalBoxRule(true);
    if (creation_) {
        edName->setEnabled(true);
        edName->setFocus();
        return;
    }
    savedState_ = object_->State;
    edName->setText(Q(object_->GetName()));
    edName->setReadOnly(true);
    QPalette palette = edName->palette();
    palette.setColor(QPalette::Base, edName->parentWidget()->palette().color(QPalette::Window));
    edName->setPalette(palette);
    LoadObject();
    FirstEditable()->setFocus();
}

void TforObjectWizardV2::ApplyGlobalBoxRule(bool setCheck)
{
    if (!cbGlobal)
        return;
    const uint32_t level = session_->GetUserLevel();
    const bool globalRight = (level & kGlobalObjectRight) != 0, objectRight = (level & kObjectRight) != 0;
    cbGlobal->setVisible(ThisModuleLibrary().ForceGlobalConfiguration()
                         || TTavrikConfiguration().GetShowGlobalConfiguration());
    if (setCheck)
        cbGlobal->setChecked(creation_ ? globalRight && !objectRight : object_->GetGlobal());
    cbGlobal->setEnabled(creation_ && globalRight && objectRight);
}

bool TforObjectWizardV2::NameTaken()
{
    return session_->GetObjectList().FindObjectAnyKind(QualifiedName()) != nullptr;
}

bool TforObjectWizardV2::CheckInput(TValidationError& error)
{
    ResetValidationError(error);
    if (creation_ && NameTaken()) {
        error = {0, Message(1807), edName};
        return false;
    }
    return ValidateInput(error);
}

bool TforObjectWizardV2::CommitObject()
{
    if (creation_)
        object_ = FileNewObject();
    FillObject();
    if (object_->Commit())
        return true;
    if (creation_) {
        UnfileObject();
        object_ = nullptr;
    }
    return false;
}

void TforObjectWizardV2::NextClicked(bool finish)
{
    if (finish)
        Finish();
}

void TforObjectWizardV2::Finish()
{
    bNext->setEnabled(false);
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(std::nullopt);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto settle = [&] {
        QApplication::restoreOverrideCursor();
        if (wait)
            wait->HideWait(false);
        bNext->setEnabled(true);
    };
    try {
        TValidationError error;
        if (!CheckInput(error)) {
            settle();
            ShowPage(error.Page);
            if (error.Control)
                error.Control->setFocus();
            session_->ShowMessage(error.Message, 1, 0);
            return;
        }
        const bool committed = CommitObject();
        settle();
        if (committed)
            accept();
    } catch (const std::exception& failure) {
        settle();
        session_->ShowMessage(failure.what(), 1, 0);
    }
}

// ---- Networks

TforNetworkWizardV2::TforNetworkWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner)
    : TforObjectWizardV2(session, object, "Network Creation Wizard", "tsNetwork", true, owner)
{
    setObjectName("forNetworkWizardV2");
    SetKeyFilter(edName, TWizardKeyFilter::ObjectName);
    AddField("Network name :", edName, true);
    ipNetwork = new TZELIPEdit(edName->parentWidget());
    ipNetwork->setObjectName("ipNetwork");
    ipNetwork->setFixedSize(kAddressWidth, edName->sizeHint().height());
    AddField("Network IP :", ipNetwork, true);
    ipMask = new TZELIPEdit(edName->parentWidget());
    ipMask->setObjectName("ipMask");
    ipMask->setFixedSize(kAddressWidth, edName->sizeHint().height());
    AddField("Netmask :", ipMask, true);
    edDescription = AddDescription("Description:");
    FinishPage("Mark this network as Global");
    ipNetwork->OnChange = [this](QObject*) {
        std::string mask = DefaultNetmask(ipNetwork->GetIpAddress());
        if (mask.empty())
            return;
        ipMask->SetIpAddress(mask == "255.255.255.255" ? "255.255.255.254" : mask);
    };
}

void TforNetworkWizardV2::LoadObject()
{
    auto& network = static_cast<TFWNetworkV2&>(*object_);
    address_ = network.GetAddress();
    mask_ = network.GetMask();
    comment_ = network.GetComment();
    ipNetwork->SetIpAddress(address_);
    const bool prefix = !mask_.empty() && mask_.find('.') == std::string::npos;
    ipMask->SetIpAddress(prefix ? MaskFromPrefixLength(NumberOr(mask_, -1)) : mask_);
    edDescription->setText(Q(comment_));
}

QWidget* TforNetworkWizardV2::FirstEditable()
{
    return ipNetwork;
}

bool TforNetworkWizardV2::ValidateInput(TValidationError& error)
{
    const std::string address = ipNetwork->GetIpAddress(), mask = ipMask->GetIpAddress();
    if (!IsValidObjectName(Text(edName)))
        error = {0, Message(99), edName};
    else if (!IsValidIPAddress(address) || address == "0.0.0.0")
        error = {0, Message(97), ipNetwork};
    else if (!IsValidIPAddress(mask) || IsNonContiguousMask(mask) || mask == "255.255.255.255")
        error = {0, Message(98), ipMask};
    return error.Page < 0;
}

TFWObjectV2* TforNetworkWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetNetworks().AddNetwork(Text(edName), cbGlobal->isChecked());
}

void TforNetworkWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetNetworks().RemoveObject(static_cast<TFWNetworkV2&>(*object_));
}

void TforNetworkWizardV2::FillObject()
{
    auto& network = static_cast<TFWNetworkV2&>(*object_);
    network.SetAddress(ipNetwork->GetIpAddress());
    network.SetMask(ipMask->GetIpAddress());
    network.SetComment(Text(edDescription));
}

void TforNetworkWizardV2::RestoreObject()
{
    auto& network = static_cast<TFWNetworkV2&>(*object_);
    network.SetAddress(address_);
    network.SetMask(mask_);
    network.SetComment(comment_);
}

// ---- Ranges

TforRangeWizardV2::TforRangeWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner)
    : TforObjectWizardV2(session, object, "Range Creation Wizard", "tsRange", true, owner)
{
    setObjectName("forRangeWizardV2");
    SetKeyFilter(edName, TWizardKeyFilter::RangeName);
    AddField("Range name :", edName, true);
    ipLowest = new TZELIPEdit(edName->parentWidget());
    ipLowest->setObjectName("ipLowest");
    ipLowest->setFixedSize(kAddressWidth, edName->sizeHint().height());
    AddField("Lowest IP :", ipLowest, true);
    ipHighest = new TZELIPEdit(edName->parentWidget());
    ipHighest->setObjectName("ipHighest");
    ipHighest->setFixedSize(kAddressWidth, edName->sizeHint().height());
    AddField("Highest IP :", ipHighest, true);
    edDescription = AddDescription("Description:");
    FinishPage("Mark this range as Global");
}

void TforRangeWizardV2::LoadObject()
{
    auto& range = static_cast<TFWRangeV2&>(*object_);
    begin_ = range.GetBeginAddress();
    end_ = range.GetEndAddress();
    comment_ = range.GetComment();
    ipLowest->SetIpAddress(begin_);
    ipHighest->SetIpAddress(end_);
    edDescription->setText(Q(comment_));
}

QWidget* TforRangeWizardV2::FirstEditable()
{
    return ipLowest;
}

bool TforRangeWizardV2::ValidateInput(TValidationError& error)
{
    const std::string lowest = ipLowest->GetIpAddress(), highest = ipHighest->GetIpAddress();
    if (!IsValidObjectName(Text(edName)))
        error = {0, Message(1792), edName};
    else if (!IsValidIPAddress(lowest))
        error = {0, Message(1793), ipLowest};
    else if (!IsValidIPAddress(highest))
        error = {0, Message(1794), ipHighest};
    else if (CompareIPAddresses(lowest, highest) >= 0)
        error = {0, Message(1795), ipLowest};
    return error.Page < 0;
}

TFWObjectV2* TforRangeWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetRanges().AddRange(Text(edName), cbGlobal->isChecked());
}

void TforRangeWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetRanges().RemoveObject(static_cast<TFWRangeV2&>(*object_));
}

void TforRangeWizardV2::FillObject()
{
    auto& range = static_cast<TFWRangeV2&>(*object_);
    range.SetBegin(ipLowest->GetIpAddress());
    range.SetEnd(ipHighest->GetIpAddress());
    range.SetComment(Text(edDescription));
}

void TforRangeWizardV2::RestoreObject()
{
    auto& range = static_cast<TFWRangeV2&>(*object_);
    range.SetBegin(begin_);
    range.SetEnd(end_);
    range.SetComment(comment_);
}

// ---- Protocols

TforProtocolWizardV2::TforProtocolWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner)
    : TforObjectWizardV2(session, object, "Protocol Creation Wizard", "tsProtocol", true, owner)
{
    setObjectName("forProtocolWizardV2");
    SetKeyFilter(edName, TWizardKeyFilter::ObjectName);
    AddField("Protocol name :", edName, true);
    edNumber = new TTavrikEdit(edName->parentWidget());
    edNumber->setObjectName("edNumber");
    edNumber->InputFilter = ifUnsignedInteger;
    edNumber->MaxLength = 3;
    edNumber->ValueMin = "0";
    edNumber->ValueMax = "255";
    edNumber->SetLabelIsVisible(false);
    edNumber->setText("0");
    edNumber->setMaximumWidth(60);
    AddField("IP Protocol number :", edNumber, true);
    edDescription = AddDescription("Description :");
    FinishPage("Mark this protocol as Global");
}

void TforProtocolWizardV2::LoadObject()
{
    auto& protocol = static_cast<TFWProtocolV2&>(*object_);
    number_ = protocol.GetProtocolNumber();
    comment_ = protocol.GetComment();
    edNumber->setText(Q(number_));
    edDescription->setText(Q(comment_));
}

QWidget* TforProtocolWizardV2::FirstEditable()
{
    return edNumber;
}

bool TforProtocolWizardV2::ValidateInput(TValidationError& error)
{
    const int number = NumberOr(Text(edNumber), 0);
    if (!IsValidObjectName(Text(edName)))
        error = {0, Message(1817), edName};
    else if (number < 1 || number > 255)
        error = {0, Message(1798), edNumber};
    return error.Page < 0;
}

TFWObjectV2* TforProtocolWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetProtocols().AddProtocol(Text(edName), cbGlobal->isChecked());
}

void TforProtocolWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetProtocols().RemoveObject(static_cast<TFWProtocolV2&>(*object_));
}

void TforProtocolWizardV2::FillObject()
{
    auto& protocol = static_cast<TFWProtocolV2&>(*object_);
    protocol.SetProtocolNumber(std::to_string(NumberOr(Text(edNumber), 0)));
    protocol.SetComment(Text(edDescription));
}

void TforProtocolWizardV2::RestoreObject()
{
    auto& protocol = static_cast<TFWProtocolV2&>(*object_);
    protocol.SetProtocolNumber(number_);
    protocol.SetComment(comment_);
}

// ---- Host groups and service groups

TforGroupWizardV2::TforGroupWizardV2(TFirewallSession* session, TFWObjectV2* object, bool services, QWidget* owner)
    : TforObjectWizardV2(session, object, services ? "ServiceGroup Creation Wizard" : "Group Creation Wizard",
                         services ? "tsServiceGroup" : "tsGroup", true, owner),
      services_(services)
{
    setObjectName(services ? "forServiceGroupWizardV2" : "forGroupWizardV2");
    SetKeyFilter(edName, TWizardKeyFilter::ObjectName);
    AddField(services ? "ServiceGroup name :" : "Group name :", edName, true);
    edDescription = AddDescription("Description:");
    FinishPage(services ? "Mark this service as Global" : "Mark this group as Global");
}

void TforGroupWizardV2::LoadObject()
{
    comment_ = object_->GetComment();
    edDescription->setText(Q(comment_));
}

QWidget* TforGroupWizardV2::FirstEditable()
{
    return edDescription;
}

bool TforGroupWizardV2::ValidateInput(TValidationError& error)
{
    if (!IsValidObjectName(Text(edName)))
        error = {0, Message(services_ ? 1808 : 1818), edName};
    return error.Page < 0;
}

TFWObjectV2* TforGroupWizardV2::FileNewObject()
{
    TFWObjectV2List& objects = Session()->GetObjectList();
    if (services_)
        return objects.GetServiceGroups().AddGroup(Text(edName), cbGlobal->isChecked());
    return objects.GetGroups().AddGroup(Text(edName), cbGlobal->isChecked());
}

void TforGroupWizardV2::UnfileObject()
{
    TFWObjectV2List& objects = Session()->GetObjectList();
    if (services_)
        objects.GetServiceGroups().RemoveObject(static_cast<TFWServiceGroupV2&>(*object_));
    else
        objects.GetGroups().RemoveObject(static_cast<TFWGroupV2&>(*object_));
}

void TforGroupWizardV2::FillObject()
{
    object_->SetComment(Text(edDescription));
}

void TforGroupWizardV2::RestoreObject()
{
    object_->SetComment(comment_);
}

// ---- User groups

TforUserGroupWizardV2::TforUserGroupWizardV2(TFirewallSession* session, TFWUserV2* member, QWidget* owner)
    : TforObjectWizardV2(session, nullptr, "UserGroup Creation Wizard", "tsUserGroup", false, owner),
      member_(member)
{
    setObjectName("forUserGroupWizardV2");
    SetKeyFilter(edName, TWizardKeyFilter::UserGroupName);
    AddField("UserGroup name :", edName, true);
    bMember = new TZELObjectBtn(edName->parentWidget());
    bMember->setObjectName("bMember");
    bMember->SetDefaultIcon(fwoUSER);
    bMember->EditLabel()->hide();
    bMember->SetObject(member);
    bMember->OnClick = [this](QObject*) { ChooseMember(); };
    bMember->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AddField("Choose at least one initial member :", bMember, true);
    FinishPage("");
    resize(560, 250); // room for a member's directory name
}

TforUserGroupWizardV2::~TforUserGroupWizardV2()
{
    bMember->SetObject(nullptr);
}

void TforUserGroupWizardV2::ChooseMember()
{
    TFWObjectV2Select request(skUsers, 0, 0, ssLocal | ssGlobal);
    if (!ObjectSelect(Session(), &request) || request.Objects.empty())
        return;
    member_ = static_cast<TFWUserV2*>(request.Objects.front());
    bMember->SetObject(member_);
}

QWidget* TforUserGroupWizardV2::FirstEditable()
{
    return edName;
}

bool TforUserGroupWizardV2::NameTaken()
{
    const std::string name = Text(edName);
    return !name.empty() && Session()->GetObjectList().GetUserGroups().FindNamed(name);
}

bool TforUserGroupWizardV2::ValidateInput(TValidationError& error)
{
    if (!IsValidUserGroupName(Text(edName)))
        error = {0, Message(1819), edName};
    else if (!member_)
        error = {0, Message(1820), bMember};
    return error.Page < 0;
}

TFWObjectV2* TforUserGroupWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetUserGroups().AddUserGroup(Text(edName));
}

void TforUserGroupWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetUserGroups().RemoveObject(static_cast<TFWUserGroupV2&>(*object_));
}

void TforUserGroupWizardV2::FillObject()
{
    static_cast<TFWUserGroupV2&>(*object_).AddMember(*member_);
}

// ---- Users

TforUserWizardV2::TforUserWizardV2(TFirewallSession* session, TFWUserV2* user, QWidget* owner)
    : TforObjectWizardV2(session, user, "User creation wizard", "tsUser", false, owner)
{
    setObjectName("forUserWizardV2");
    SetKeyFilter(edName, TWizardKeyFilter::Name);
    AddField("Last name:", edName, true);
    edLogin = new QLineEdit(edName->parentWidget());
    edLogin->setObjectName("edLogin");
    SetKeyFilter(edLogin, TWizardKeyFilter::Login);
    AddField("Login:", edLogin, true);
    edFirstName = new QLineEdit(edName->parentWidget());
    edFirstName->setObjectName("edFirstName");
    SetKeyFilter(edFirstName, TWizardKeyFilter::Name);
    AddField("First name:", edFirstName, false);
    edMail = new TTavrikEdit(edName->parentWidget());
    edMail->setObjectName("edMail");
    edMail->InputFilter = ifMail;
    AddField("EMail:", edMail, false);
    edPhone = new TTavrikEdit(edName->parentWidget());
    edPhone->setObjectName("edPhone");
    edPhone->InputFilter = ifCustom;
    edPhone->CustomFilter.Add("0123456789() +");
    AddField("Phone:", edPhone, false);
    edDescription = AddDescription("Description:");
    FinishPage("");
    resize(520, 330);
}

TFWUserV2& TforUserWizardV2::User() const
{
    return static_cast<TFWUserV2&>(*object_);
}

void TforUserWizardV2::LoadObject()
{
    TFWUserV2& user = User();
    uid_ = user.GetUid();
    surname_ = user.GetSurname();
    givenName_ = user.GetGivenName();
    mail_ = user.GetMail();
    phone_ = user.GetPhone();
    description_ = user.GetDescription();
    edFirstName->setText(Q(givenName_));
    edLogin->setText(Q(uid_));
    edMail->setText(Q(mail_));
    edPhone->setText(Q(phone_));
    edDescription->setText(Q(description_));
}

QWidget* TforUserWizardV2::FirstEditable()
{
    return edFirstName;
}

bool TforUserWizardV2::ValidateInput(TValidationError& error)
{
    const std::string name = Text(edName), login = Text(edLogin), mail = Text(edMail);
    if (Trim(name).empty())
        error = {0, Message(1648), edName};
    else if (!IsNameText(name))
        error = {0, Message(99), edName};
    else if (login.empty() || !IsLoginText(login))
        error = {0, Message(1242), edLogin};
    else if (!mail.empty() && !IsValidMailAddress(mail))
        error = {0, Message(1827), edMail};
    return error.Page < 0;
}

TFWObjectV2* TforUserWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetUsers().AddUser();
}

void TforUserWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetUsers().RemoveObject(User());
}

void TforUserWizardV2::FillObject()
{
    TFWUserV2& user = User();
    user.SetUid(Text(edLogin));
    user.SetMail(Text(edMail));
    user.SetPhone(Text(edPhone));
    if (Creation())
        user.SetName(Text(edName));
    user.SetSurname(Text(edName));
    user.SetGivenName(Text(edFirstName));
    user.SetDescription(Text(edDescription));
}

void TforUserWizardV2::RestoreObject()
{
    TFWUserV2& user = User();
    user.SetUid(uid_);
    user.SetSurname(surname_);
    user.SetGivenName(givenName_);
    user.SetMail(mail_);
    user.SetPhone(phone_);
    user.SetDescription(description_);
}

// ---- Hosts

namespace {

// A help zone of the page "Optional".
QLabel* HelpZone(QWidget* page, const char* name, const char* text)
{
    auto* help = new QLabel(text, page);
    help->setObjectName(name);
    help->setWordWrap(true);
    help->setFrameShape(QFrame::StyledPanel);
    help->setMargin(6);
    help->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return help;
}

// Some part of the address is typed.
bool AddressEntered(const std::string& address)
{
    return address.find_first_not_of('.') != std::string::npos;
}

} // namespace

TforHostWizardV2::TforHostWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner)
    : TforObjectWizardV2(session, object, "Host Creation Wizard", "tsHost", true, owner),
      resolver_(std::make_unique<TZELResolver>())
{
    setObjectName("forHostWizardV2");
    QWidget* page = edName->parentWidget();
    SetKeyFilter(edName, TWizardKeyFilter::ObjectName);
    AddField("Host name :", edName, true);
    cbResolve = new QComboBox(page);
    cbResolve->setObjectName("cbResolve");
    cbResolve->addItems({"Static", "Periodic Resolution", "Semi-dynamic"});
    bResolve = new QPushButton("Resolve...", page);
    bResolve->setObjectName("bResolve");
    auto* resolveRow = new QWidget(page);
    resolveRow->setObjectName("pnResolve");
    auto* row = new QHBoxLayout(resolveRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cbResolve, 1);
    row->addWidget(bResolve);
    AddField("Resolve type :", resolveRow, true);
    lblWarning = new QLabel("To take care of objects that are <b>Periodicly resolved</b>, configurations will need to "
                            "be reactivated.<br>The <b>client</b> DNS configuration will be used when clicking "
                            "\"Resolve\".",
                            page);
    lblWarning->setObjectName("lblWarning");
    lblWarning->setWordWrap(true);
    AddField("", lblWarning, false);
    ipHost = new TZELIPEdit(page);
    ipHost->setObjectName("ipHost");
    ipHost->setFixedSize(kAddressWidth, edName->sizeHint().height());
    AddField("IP :", ipHost, true);
    FinishPage("Mark this host as Global");

    QWidget* optional = BeginPage("tsOptional");
    AddNote(HelpZone(optional, "lblHelp",
                     "Changing default parameters here may produce some conflicts with other hosts sharing the "
                     "same IP address."));
    edMac = new TTavrikEdit(optional);
    edMac->setObjectName("edMac");
    edMac->InputFilter = ifMACAddress;
    edMac->SetLabelIsVisible(false);
    connect(edMac, &QLineEdit::textEdited, edMac, [this](const QString& text) {
        const int at = edMac->cursorPosition();
        edMac->setText(text.toUpper());
        edMac->setCursorPosition(at);
    });
    AddField("Mac Address :", edMac, false);
    cbHostType = new QComboBox(optional);
    cbHostType->setObjectName("cbHostType");
    for (int message : {1799, 1800, 1801})
        cbHostType->addItem(Q(Message(message)));
    AddField("Host type :", cbHostType, false);
    edDescription = AddDescription("Description:");
    FinishFurtherPage();
    resize(470, 300);

    Modify = new TZELModify(this);
    Modify->setObjectName("Modify");
    Modify->AnalyseObjectIn = this;
    connect(bResolve, &QPushButton::clicked, this, [this] { bResolveClick(); });
}

TforHostWizardV2::~TforHostWizardV2() = default;

bool TforHostWizardV2::Periodic() const
{
    return cbResolve->currentIndex() == 1;
}

void TforHostWizardV2::bResolveClick()
{
    Modify->EnableControls(false);
    const std::string name = Text(edName), address = ipHost->GetIpAddress();
    if (Trim(name).empty() && AddressEntered(address)) {
        resolver_->SetOnAddressResolved(
            [this](const std::string&, const std::string& answer, bool success) { Resolved(false, answer, success); });
        resolver_->ResolveAddress(address);
    } else {
        resolver_->SetOnNameResolved(
            [this](const std::string&, const std::string& answer, bool success) { Resolved(true, answer, success); });
        resolver_->ResolveName(name);
    }
}

void TforHostWizardV2::Resolved(bool forward, const std::string& answer, bool success)
{
    Modify->EnableControls(true);
    ApplyGlobalBoxRule(false);
    if (!Creation())
        edName->setReadOnly(true);
    if (success) {
        if (forward)
            ipHost->SetIpAddress(answer);
        else
            edName->setText(Q(answer));
        return;
    }
    Session()->ShowMessage(answer, 1, 0);
    if (forward)
        edName->setFocus();
    else
        ipHost->setFocus();
}

void TforHostWizardV2::NextClicked(bool finish)
{
    // A periodically resolved host gets the address of its name before the
    // checks, looked up without blocking the window.
    if (finish && Periodic() && !periodicResolved_) {
        Modify->EnableControls(false);
        resolver_->SetOnNameResolved([this](const std::string&, const std::string& answer, bool success) {
            Modify->EnableControls(true);
            ApplyGlobalBoxRule(false);
            ipHost->SetIpAddress(success ? answer : "0.0.0.0");
            periodicResolved_ = true;
            Finish();
            periodicResolved_ = false;
        });
        resolver_->ResolveName(Text(edName));
        return;
    }
    TforObjectWizardV2::NextClicked(finish);
}

void TforHostWizardV2::LoadObject()
{
    auto& host = static_cast<TFWHostV2&>(*object_);
    address_ = host.GetAddress();
    mac_ = host.GetMacAddress();
    comment_ = host.GetComment();
    resolve_ = host.GetResolve();
    hostType_ = host.GetHostType();
    if (resolve_ >= 1 && resolve_ <= 3)
        cbResolve->setCurrentIndex(resolve_ - 1);
    if (hostType_ >= 1 && hostType_ <= 3)
        cbHostType->setCurrentIndex(hostType_ - 1);
    ipHost->SetIpAddress(address_);
    edMac->setText(Q(mac_));
    edDescription->setText(Q(comment_));
}

QWidget* TforHostWizardV2::FirstEditable()
{
    return cbResolve;
}

bool TforHostWizardV2::ValidateInput(TValidationError& error)
{
    std::string mac = Text(edMac);
    std::replace(mac.begin(), mac.end(), '-', ':');
    edMac->setText(Q(mac));
    if (!IsValidObjectName(Text(edName)))
        error = {0, Message(1805), edName};
    else if (!Periodic() && !IsValidIPAddress(ipHost->GetIpAddress()))
        error = {0, Message(1806), ipHost};
    else if (!mac.empty() && !IsValidMacAddress(mac))
        error = {1, Message(1752), edMac};
    return error.Page < 0;
}

TFWObjectV2* TforHostWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetHosts().AddHost(Text(edName), cbGlobal->isChecked());
}

void TforHostWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetHosts().RemoveObject(static_cast<TFWHostV2&>(*object_));
}

void TforHostWizardV2::FillObject()
{
    auto& host = static_cast<TFWHostV2&>(*object_);
    host.SetResolve(uint8_t(cbResolve->currentIndex() + 1));
    host.SetAddress(ipHost->GetIpAddress());
    host.SetMacAddress(Text(edMac));
    host.SetHostType(uint8_t(cbHostType->currentIndex() + 1));
    host.SetComment(Text(edDescription));
}

void TforHostWizardV2::RestoreObject()
{
    auto& host = static_cast<TFWHostV2&>(*object_);
    host.SetResolve(resolve_);
    host.SetAddress(address_);
    host.SetMacAddress(mac_);
    host.SetHostType(hostType_);
    host.SetComment(comment_);
}

// ---- Services

namespace {

TTavrikEdit* PortEdit(QWidget* page, const char* name)
{
    auto* edit = new TTavrikEdit(page);
    edit->setObjectName(name);
    edit->InputFilter = ifUnsignedInteger;
    edit->MaxLength = 5;
    edit->ValueMin = "1";
    edit->ValueMax = "65535";
    edit->SetLabelIsVisible(false);
    edit->setMaximumWidth(70);
    return edit;
}

// The port of the edit when it is given and within first..last.
bool PortWithin(const TTavrikEdit* edit, int32_t first, int32_t last, int32_t& port)
{
    port = NumberOr(Text(edit), -1);
    return port >= first && port <= last;
}

constexpr const char* kNoPlugin = "<None>";

} // namespace

TforServiceWizardV2::TforServiceWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner)
    : TforObjectWizardV2(session, object, "Service Creation Wizard", "tsService", true, owner)
{
    setObjectName("forServiceWizardV2");
    QWidget* page = edName->parentWidget();
    SetKeyFilter(edName, TWizardKeyFilter::ObjectName);
    AddField("Service name :", edName, true);
    rbPort = new QRadioButton("Port", page);
    rbPort->setObjectName("rbPort");
    edPort = PortEdit(page, "edPort");
    auto* single = new QWidget(page);
    auto* singleRow = new QHBoxLayout(single);
    singleRow->setContentsMargins(0, 0, 0, 0);
    auto* valueLabel = new QLabel("value (1 to 65535) :", single);
    valueLabel->setObjectName("lblPortValue");
    singleRow->addWidget(valueLabel);
    singleRow->addWidget(edPort);
    singleRow->addStretch();
    AddField("", rbPort, true);
    AddField("", single, false);
    rbPortRange = new QRadioButton("Port range", page);
    rbPortRange->setObjectName("rbPortRange");
    edMin = PortEdit(page, "edMin");
    edMax = PortEdit(page, "edMax");
    auto* range = new QWidget(page);
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    auto* minLabel = new QLabel("min :", range);
    minLabel->setObjectName("lblMin");
    auto* maxLabel = new QLabel("max :", range);
    maxLabel->setObjectName("lblMax");
    rangeRow->addWidget(minLabel);
    rangeRow->addWidget(edMin);
    rangeRow->addWidget(maxLabel);
    rangeRow->addWidget(edMax);
    rangeRow->addStretch();
    AddField("", rbPortRange, true);
    AddField("", range, false);
    cbProtocol = new QComboBox(page);
    cbProtocol->setObjectName("cbProtocol");
    cbProtocol->addItems({"TCP", "UDP"}); // never translated
    cbProtocol->setMaximumWidth(90);
    AddField("Service protocol :", cbProtocol, true);
    FinishPage("Mark this service as Global");

    QWidget* optional = BeginPage("tsOptional");
    AddNote(HelpZone(optional, "lblHelp",
                     "Changing default parameters here may produce some conflicts with other Services sharing "
                     "the same IP address."));
    cbPlugin = new QComboBox(optional);
    cbPlugin->setObjectName("cbPlugin");
    AddField("Associate this plugin with this service :", cbPlugin, false);
    edDescription = AddDescription("Description:");
    FinishFurtherPage();
    resize(470, 320);

    connect(rbPort, &QRadioButton::clicked, this, [this] { ChoosePort(true); });
    connect(rbPortRange, &QRadioButton::clicked, this, [this] { ChoosePort(false); });
    connect(cbProtocol, &QComboBox::activated, this, [this] { FillPlugins(); });
}

void TforServiceWizardV2::ChoosePort(bool single)
{
    rbPort->setChecked(single);
    rbPortRange->setChecked(!single);
    edPort->setEnabled(single);
    edMin->setEnabled(!single);
    edMax->setEnabled(!single);
}

void TforServiceWizardV2::FillPlugins()
{
    cbPlugin->clear();
    cbPlugin->addItem(kNoPlugin);
    TStringList plugins;
    IZEL::PluginListByProtocol(Session(), &plugins, QStringToAnsi(cbProtocol->currentText()));
    for (const std::string& plugin : plugins)
        cbPlugin->addItem(Q(plugin));
    cbPlugin->setCurrentIndex(0);
}

void TforServiceWizardV2::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        for (TTavrikEdit* edit : {edPort, edMin, edMax})
            edit->setText("1");
        ChoosePort(true);
        if (Creation())
            FillPlugins();
    }
    TforObjectWizardV2::showEvent(event);
}

void TforServiceWizardV2::LoadObject()
{
    auto& service = static_cast<TFWServiceV2&>(*object_);
    port_ = service.GetPort();
    toPort_ = service.GetToPort();
    plugin_ = service.GetPlugin();
    comment_ = service.GetComment();
    cbProtocol->setCurrentIndex(service.GetProtocol() == 1 ? 1 : 0);
    cbProtocol->setEnabled(false);
    if (service.IsPortRange()) {
        ChoosePort(false);
        edMin->setText(Q(port_));
        edMax->setText(Q(toPort_));
    } else {
        ChoosePort(true);
        edPort->setText(Q(port_));
    }
    FillPlugins();
    for (int i = 1; i < cbPlugin->count(); ++i)
        if (SameText(QStringToAnsi(cbPlugin->itemText(i)), plugin_))
            cbPlugin->setCurrentIndex(i);
    edDescription->setText(Q(comment_));
}

QWidget* TforServiceWizardV2::FirstEditable()
{
    return rbPort->isChecked() ? static_cast<QWidget*>(edPort) : edMin;
}

bool TforServiceWizardV2::ValidateInput(TValidationError& error)
{
    int32_t first = 0, last = 0;
    if (!IsValidObjectName(Text(edName)))
        error = {0, Message(1814), edName};
    else if (rbPort->isChecked() && !PortWithin(edPort, 1, 65535, first))
        error = {0, Message(1815), edPort};
    else if (rbPortRange->isChecked() && !PortWithin(edMin, 1, 65534, first))
        error = {0, Message(1815), edMin};
    else if (rbPortRange->isChecked() && !PortWithin(edMax, first, 65535, last))
        error = {0, Message(1816), edMax};
    return error.Page < 0;
}

TFWObjectV2* TforServiceWizardV2::FileNewObject()
{
    return Session()->GetObjectList().GetServices().AddService(Text(edName), cbGlobal->isChecked());
}

void TforServiceWizardV2::UnfileObject()
{
    Session()->GetObjectList().GetServices().RemoveObject(static_cast<TFWServiceV2&>(*object_));
}

void TforServiceWizardV2::FillObject()
{
    auto& service = static_cast<TFWServiceV2&>(*object_);
    if (Creation()) {
        service.SetProtocolWord(QStringToAnsi(cbProtocol->currentText()));
        Session()->GetObjectList().GetServices().Refile();
    }
    if (rbPort->isChecked()) {
        service.SetPort(Trim(Text(edPort)));
        service.SetToPort("0");
    } else {
        service.SetPort(Trim(Text(edMin)));
        service.SetToPort(Trim(Text(edMax)));
    }
    if (cbPlugin->currentIndex() <= 0)
        service.SetPlugin("");
    else if (!SameText(QStringToAnsi(cbPlugin->currentText()), service.GetPlugin()))
        service.SetPlugin(QStringToAnsi(cbPlugin->currentText()));
    service.SetComment(Text(edDescription));
}

void TforServiceWizardV2::RestoreObject()
{
    auto& service = static_cast<TFWServiceV2&>(*object_);
    service.SetPort(port_);
    service.SetToPort(toPort_);
    service.SetPlugin(plugin_);
    service.SetComment(comment_);
}
