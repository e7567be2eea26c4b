#include "firewall/modules/ObjectsDB/src/FUserWizV5.h"

#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"
#include "firewall/modules/ObjectsDB/src/KeyFilter.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/model/OLdapCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using OFWUsersV5_0::TFWUser;

using namespace objectsui;

namespace {

// Drops the double quote and "@"; with upper, a lower-case letter is typed in upper case.
char NameKey(char key, bool upper)
{
    if (key == '"' || key == '@')
        return 0;
    return upper && key >= 'a' && key <= 'z' ? char(key - 'a' + 'A') : key;
}

} // namespace

TforUserWizardV5::TforUserWizardV5(TFirewallSession* session, TFWUser* record, QWidget* owner)
    : TforCustomWizard(owner), session_(session)
{
    setObjectName("forUserWizardV5");
    setWindowTitle("User creation wizard");
    if (!record) {
        created_ = std::make_unique<TFWUser>();
        record = created_.get();
    }
    record_ = record;

    auto* user = new QWidget();
    user->setObjectName("tsUser");
    auto* form = new QFormLayout(user);
    form->setContentsMargins(12, 8, 4, 4);
    auto edit = [&](QWidget* page, QFormLayout* layout, const char* name, const char* caption, bool mandatory,
                    QLabel** label = nullptr) {
        auto* control = new QLineEdit(page);
        control->setObjectName(name);
        auto* text = new QLabel(caption, page);
        if (mandatory)
            SetBold(text);
        layout->addRow(text, control);
        if (label)
            *label = text;
        return control;
    };
    edUserName = edit(user, form, "edUserName", "Last name:", true);
    edUserFirstName = edit(user, form, "edUserFirstName", "First name:", false);
    edUserLogin = edit(user, form, "edUserLogin", "Login:", true);
    edPassword = edit(user, form, "edPassword", "Password:", false, &labPassword_);
    edConfirmPassword = edit(user, form, "edConfirmPassword", "Confirm password:", false, &labConfirm_);
    for (QLineEdit* secret : {edPassword, edConfirmPassword}) {
        secret->setEchoMode(QLineEdit::Password);
        connect(secret, &QLineEdit::textChanged, this, [this] { UpdateFinish(); });
    }
    auto* mandatory = new QLabel("Mandatory fields.", user);
    SetBold(mandatory);
    form->addRow(mandatory);
    AddPage(user, "User");

    auto* optional = new QWidget();
    optional->setObjectName("tsOptional");
    auto* column = new QVBoxLayout(optional);
    auto* help = new QLabel("If you want to manage a certificate for this user, you MUST enter his/her Email address.",
                            optional);
    help->setObjectName("labCertificateHelp");
    help->setWordWrap(true);
    help->setMargin(6);
    help->setAutoFillBackground(true);
    QPalette info = help->palette();
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::WindowText, info.color(QPalette::ToolTipText));
    help->setPalette(info);
    column->addWidget(help);
    auto* contact = new QFormLayout();
    edUserMail = edit(optional, contact, "edUserMail", "EMail:", false);
    edUserPhone = edit(optional, contact, "edUserPhone", "Phone:", false);
    edUserDescription = edit(optional, contact, "edUserDescription", "Description:", false);
    column->addLayout(contact);
    column->addStretch(1);
    AddPage(optional, "Optional");

    InstallKeyFilter(edUserName, [](char key) { return NameKey(key, true); });
    InstallKeyFilter(edUserDescription, [](char key) { return NameKey(key, true); });
    InstallKeyFilter(edUserLogin, [](char key) { return NameKey(key, false); });
    InstallKeyFilter(edUserFirstName, [](char key) { return SanitizeFieldChar(key, false); });
    InstallKeyFilter(edUserMail, [](char key) { return SanitizeFieldChar(key, true); });
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    resize(500, 330);
}

TforUserWizardV5::~TforUserWizardV5() = default;

void TforUserWizardV5::showEvent(QShowEvent* event)
{
    TforCustomWizard::showEvent(event);
    if (builder_)
        return;
    builder_ = std::make_unique<OUserCmdV5::TUserCmd>(session_);
    edUserName->setFocus();
    edUserName->setText(Q(record_->Surname));
    edUserFirstName->setText(Q(record_->GivenName));
    edUserLogin->setText(Q(record_->Uid));
    edUserMail->setText(Q(record_->Mail));
    edUserDescription->setText(Q(record_->Description));
    TLdapInfo settings;
    if (TLdapCmd(session_).Show(settings))
        defaultMethod_ = TFWUser::ParseAuthMethod(settings.Method);
    for (QWidget* control : {static_cast<QWidget*>(edPassword), static_cast<QWidget*>(edConfirmPassword),
                             static_cast<QWidget*>(labPassword_), static_cast<QWidget*>(labConfirm_)})
        control->setVisible(PasswordsShown());
}

bool TforUserWizardV5::PasswordsShown() const
{
    return MethodUsesPassword(defaultMethod_);
}

void TforUserWizardV5::PageChanged(int index)
{
    TforCustomWizard::PageChanged(index);
    UpdateFinish();
}

void TforUserWizardV5::UpdateFinish()
{
    bNext->setEnabled(!IsLastPage() || edPassword->text() == edConfirmPassword->text());
}

bool TforUserWizardV5::Validate()
{
    auto refuse = [this](int page, QLineEdit* field, const std::string& message) {
        ShowPage(page);
        field->setFocus();
        session_->ShowMessage(message, 1, 0);
        return false;
    };
    if (Trim(Text(edUserName)).empty())
        return refuse(0, edUserName, Message(29));
    if (Trim(Text(edUserLogin)).empty())
        return refuse(0, edUserLogin, Message(29));
    if (!Text(edUserMail).empty() && !IsValidMailAddress(Text(edUserMail)))
        return refuse(1, edUserMail, Message(29));
    if (!PasswordsShown())
        return true;
    if (edPassword->text() != edConfirmPassword->text())
        return refuse(0, edConfirmPassword, Message(29));
    std::string found;
    if (!HasNoQuoteOrTab(Text(edPassword), found))
        return refuse(0, edPassword, Format(Message(1459), {found}));
    return true;
}

bool TforUserWizardV5::Create()
{
    TObjectLoadWait wait(session_, std::nullopt, false);
    const std::string login = Text(edUserLogin), password = Text(edPassword);
    if (!builder_->Create(login, Text(edUserName), Text(edUserFirstName)))
        return false;
    bool ok = builder_->UpdateOptions(login, Text(edUserMail), Text(edUserPhone), Text(edUserDescription));
    switch (defaultMethod_) {
    case 2: case 5: case 6: case 7:
        ok = builder_->Update(login, 1, "TavrikAuth-method", std::string(UserAuthMethods[defaultMethod_])) && ok;
        break;
    case kMethodPlain: case kMethodSRP: case kMethodSRPLdap:
        if (!password.empty())
            ok = builder_->Password(login, password) && ok;
        break;
    default:
        break;
    }
    if (!ok)
        return false;
    TStringList found;
    if (!builder_->List(2, login, &found))
        return false;
    const int first = FirstLineAfterStatus(found);
    if (first < found.Count())
        record_->DN = found[first];
    record_->Uid = login;
    record_->Mail = Text(edUserMail);
    record_->Phone = Text(edUserPhone);
    record_->Surname = Text(edUserName);
    record_->GivenName = Text(edUserFirstName);
    record_->Description = Text(edUserDescription);
    return true;
}

void TforUserWizardV5::NextClicked(bool finish)
{
    if (finish && bNext->isEnabled() && Validate() && Create())
        accept();
}

bool ExecuteUserWizardV5(TFirewallSession* session, std::unique_ptr<TFWUser>& record)
{
    TforUserWizardV5 wizard(session, record.get(), QApplication::activeWindow());
    if (wizard.exec() != QDialog::Accepted)
        return false;
    if (!record)
        record = wizard.TakeRecord();
    return true;
}
