/*
 * Builds and runs the request options form with three pages: the login format with a live example,
 * the switches of the notification mails, and the mail templates. The constructor makes the
 * widgets; showEvent later fills them from the local settings and the appliance and calls
 * RefreshMailState, which sets what is visible and enabled from userMails_, certificateMails_ and
 * mode_. Mail switches go to the appliance at once, and a changed template goes when another one
 * is chosen or on OK, while the login format and the automatic signature are stored in CloseQuery.
 * shown_ and modified_ tell SaveMailTemplate what there is to send.
 */
#include "firewall/modules/PKI/src/FCertReqOpt.h"

#include "firewall/modules/PKI/src/LoginProposal.h"
#include "firewall/modules/PKI/src/PKIControls.h"

#include "compo/ZelControls.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IMailSetup.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

using namespace pkiui;

namespace {

// Bits of the session level. Sending needs both, while the box for the automatic signature asks
// for the second alone.
constexpr uint32_t kModifyRight = 0x01;
constexpr uint32_t kPkiRight = 0x80;
// Indexed by the row in obMailType, so the order must match the messages 840 to 843 added there.
// The two user request mails must stay first, because RefreshMailState takes rows 0 and 1 as
// theirs.
const char* const kTemplates[] = {"app_user_req", "rej_user_req", "app_cert_req", "rej_cert_req"};
const char* const kLoginHelp =
    "The format string below will be used to make a proposal for the users's login.  You may enter all the "
    "characters you need.<br><br><ul><li>A symbol <b>%F</b> will be replaced by the user's first name in upper "
    "case (use <b>%f</b> for lower case).<li>A symbol <b>%L</b> will be replaced with user's last name in upper "
    "case (use <b>%l</b> for lower case).<li>Following the symbol, you may enter a number to specify the number "
    "of characters to be kept for the first name and/or the last name.</ul>";

// The group of one mail kind: its note, its state and its start/stop button.
QGroupBox* MailGroup(const char* groupName, const char* caption, const char* note, QLabel*& state,
                     QPushButton*& button, const char* name, QWidget* parent)
{
    // The label and the button are handed back through the references, so the caller's members
    // point to them. Both start without text, which RefreshMailState supplies once the state is
    // known.
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(groupName);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(NamedNote((std::string(groupName) + "Note").c_str(), note, group));
    auto* line = new QHBoxLayout;
    state = new QLabel(group);
    // The leading "gb" is swapped for "lab": gbLDAPMails gives labLDAPMailsState.
    state->setObjectName(std::string(groupName).replace(0, 2, "lab") + "State");
    button = new QPushButton(group);
    button->setObjectName(name);
    button->setMinimumWidth(89);
    line->addWidget(state, 1);
    line->addWidget(button);
    layout->addLayout(line);
    return group;
}

} // namespace

TforCertRequestOptions::TforCertRequestOptions(TFirewallSession* session, int mode, const TPKIProperties& properties,
                                               QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , mode_(mode)
    , properties_(properties)
    , command_(session)
{
    setObjectName("forCertRequestOptions");
    setWindowTitle("Request options");
    // The help page follows the kind of request: 60 for certificate requests, 55 for user
    // requests.
    setProperty("HelpContext", mode == 0 ? 60 : 55);
    setMinimumSize(500, 480);
    auto* layout = new QVBoxLayout(ClientArea());
    pcOptions = new QTabWidget(ClientArea());
    // Each page is made as a child of the form and passes to the tab widget in addTab. The pages
    // have to exist before they are named and added below.
    tsOptions = MakeOptionsPage();
    tsMailService = MakeMailServicePage();
    tsMailFormat = MakeMailFormatPage();
    pcOptions->setObjectName("pcOptions");
    tsOptions->setObjectName("tsOptions");
    tsMailService->setObjectName("tsMailService");
    tsMailFormat->setObjectName("tsMailFormat");
    pcOptions->addTab(tsOptions, "Options");
    pcOptions->addTab(tsMailService, "Mail service");
    pcOptions->addTab(tsMailFormat, "Mail format");
    layout->addWidget(pcOptions);
    SetSendMode(true);
    // The example follows the login format.
    AttachTranslator(this, "Translator", [this](TTranslator&, QObject* component) { return component != panExample; });
    resize(560, 520);
}

QWidget* TforCertRequestOptions::MakeOptionsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox("Format of user login for empty user id", page);
    group->setObjectName("gbLoginFormat");
    auto* form = new QFormLayout(group);
    auto* help = NamedNote("labLoginHelp", kLoginHelp, group);
    // The help text carries its own tags for bold and list items, so it is shown as rich text.
    help->setTextFormat(Qt::RichText);
    form->addRow(help);
    edLoginFormat = new QLineEdit(group);
    edLoginFormat->setObjectName("edLoginFormat");
    edLoginFormat->setValidator(new TLoginValidator(true, edLoginFormat));
    panExample = new QLabel(group);
    panExample->setObjectName("panExample");
    AddFieldRow(form, "Format string:", edLoginFormat);
    AddFieldRow(form, "Example:", panExample);
    auto* caseSensitive = new QLabel("<b>User login is case sensitive.</b>", group);
    caseSensitive->setObjectName("labCaseSensitive");
    form->addRow(caseSensitive);
    layout->addWidget(group);
    cbAutoApprovePKI = new QCheckBox("Automatically sign PKI request when approving user request.", page);
    cbAutoApprovePKI->setObjectName("cbAutoApprovePKI");
    labAutoApprove = NamedNote("labAutoApprove", "By checking this option, you won't need to validate the creation of certificate for each "
                          "user request you will approve.",
                          page);
    layout->addWidget(cbAutoApprovePKI);
    layout->addWidget(labAutoApprove);
    layout->addStretch();
    // The sample name in message 1003 is cut at its first blank: "A B C" gives the first name "A"
    // and the last name "B C". Without a blank the whole text is the first name and the last name
    // is empty. FormatLoginProposal takes the last name before the first. The signal is also
    // emitted when showEvent puts the stored format into the field, so the example appears without
    // another call.
    connect(edLoginFormat, &QLineEdit::textChanged, this, [this] {
        const std::string name = Msg(1003);
        const size_t blank = name.find(' ');
        const std::string last = blank == std::string::npos ? std::string() : name.substr(blank + 1);
        panExample->setText(AnsiToQString(
            FormatLoginProposal(QStringToAnsi(edLoginFormat->text()), last, name.substr(0, blank))));
    });
    return page;
}

QWidget* TforCertRequestOptions::MakeMailServicePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    panMailDisabled = new QLabel("Mail service is disabled.", page);
    panMailDisabled->setObjectName("panMailDisabled");
    panMailDisabled->setStyleSheet("color: red; font-weight: bold;");
    // The notice and the setup button stay hidden until RefreshMailState has looked at the command
    // version and the mail service.
    panMailDisabled->hide();
    bMailServerSetup = new QPushButton("Mail server setup...", page);
    bMailServerSetup->setObjectName("bMailServerSetup");
    bMailServerSetup->hide();
    auto* disabled = new QHBoxLayout;
    disabled->addWidget(panMailDisabled, 1);
    disabled->addWidget(bMailServerSetup);
    layout->addLayout(disabled);
    gbLDAPMails = MailGroup("gbLDAPMails", "LDAP request mails", "Send a mail to notify the user when his request is approved or rejected.",
                            labLDAPState, bSendmailLDAP, "bSendmailLDAP", page);
    gbCertificateMails =
        MailGroup("gbCertificateMails", "User certificate request mails",
                  "Send a mail to notify the user when the certificate request is approved or rejected.",
                  labCertificateState, bSendmailCertificate, "bSendmailCertificate", page);
    layout->addWidget(gbLDAPMails);
    layout->addWidget(gbCertificateMails);
    layout->addStretch();
    // The flag picks the kind of mail: true for user requests, false for certificate requests.
    connect(bSendmailLDAP, &QPushButton::clicked, this, [this] { SwitchMails(true); });
    connect(bSendmailCertificate, &QPushButton::clicked, this, [this] { SwitchMails(false); });
    connect(bMailServerSetup, &QPushButton::clicked, this, [this] { IMailSetup::LaunchMailConfiguration(session_); });
    return page;
}

QWidget* TforCertRequestOptions::MakeMailFormatPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* bar = new QVBoxLayout;
    auto* types = new QLabel(QString("<b>%1</b>").arg(QMsg(839)), page);
    types->setObjectName("labMailTypes");
    bar->addWidget(types);
    obMailType = new QListWidget(page);
    obMailType->setObjectName("obMailType");
    obMailType->setMaximumWidth(180);
    // These rows are the template indexes given to ChooseTemplate, in the order of kTemplates.
    for (int message : {840, 841, 842, 843})
        obMailType->addItem(QMsg(message));
    bar->addWidget(obMailType, 1);
    layout->addLayout(bar);
    auto* right = new QVBoxLayout;
    labMailHeader = new QLabel(page);
    labMailHeader->setObjectName("labMailHeader");
    right->addWidget(labMailHeader);
    auto* subject = new QFormLayout;
    eSubject = new QLineEdit(page);
    eSubject->setObjectName("eSubject");
    // The subject and the body are enabled only while a template is loaded. Their change handlers
    // use that state to tell typing from text set by ChooseTemplate.
    eSubject->setEnabled(false);
    AddFieldRow(subject, "Subject :", eSubject);
    right->addLayout(subject);
    mMailContent = new QPlainTextEdit(page);
    mMailContent->setObjectName("mMailContent");
    mMailContent->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mMailContent->setEnabled(false);
    mMailContent->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(mMailContent, 1);
    layout->addLayout(right, 1);
    // The signal brings the item, while ChooseTemplate wants its row. Rows whose mails are
    // switched off are passed over.
    connect(obMailType, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsEnabled)
            ChooseTemplate(obMailType->row(item));
    });
    // Text set while the field is disabled comes from loading a template and must not count as a
    // change, or the user would be asked to send a template he never touched.
    connect(eSubject, &QLineEdit::textChanged, this, [this] {
        if (!eSubject->isEnabled())
            return;
        modified_ = true;
        // OK needs a subject, since the subject is the first line of the template sent.
        bOK->setEnabled(SendAllowed() && !eSubject->text().isEmpty());
    });
    // The same guard as for the subject keeps setPlainText in ChooseTemplate from marking the
    // template as changed.
    connect(mMailContent, &QPlainTextEdit::textChanged, this, [this] {
        if (mMailContent->isEnabled())
            modified_ = true;
    });
    // Replaces the standard menu of the editor by the list of tokens. exec returns after the
    // choice, so the menu can live on the stack.
    connect(mMailContent, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(mMailContent);
        for (const char* token : {"Date", "FirstName", "LastName", "URL"})
            menu.addAction(token, this, [this, token] { InsertToken(token); });
        menu.exec(mMailContent->mapToGlobal(at));
    });
    return page;
}

bool TforCertRequestOptions::SendAllowed() const
{
    // Both bits must be set: a level of 0x81 may send, 0x01 or 0x80 alone may not.
    const uint32_t level = session_->GetSessionLevel();
    return (level & kModifyRight) && (level & kPkiRight);
}

void TforCertRequestOptions::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    int hidden = 0;
    session_->HideWaitForm(false, hidden);
    pcOptions->setCurrentWidget(tsOptions);
    // Cut to 24 bits and padded to six digits, so that the three pairs below sit at fixed places:
    // 0x102030 is written "102030" and becomes #302010. Without the padding a small value would
    // yield the wrong pairs.
    const QString bar = QString::number(TTavrikConfiguration::GetListBarColor() & 0xFFFFFF, 16).rightJustified(6, '0');
    // The colour is kept as blue, green, red from the lowest byte.
    obMailType->setStyleSheet(QString("QListWidget { background: #%1%2%3; color: white; }")
                                  .arg(bar.mid(4, 2), bar.mid(2, 2), bar.mid(0, 2)));
    // The form serves one kind of request at a time, and the controls of the other kind are
    // hidden.
    const bool userRequests = mode_ == 1;
    gbLDAPMails->setVisible(userRequests);
    cbAutoApprovePKI->setVisible(userRequests);
    labAutoApprove->setVisible(userRequests);
    gbCertificateMails->setVisible(!userRequests);
    TTavrikConfiguration settings;
    edLoginFormat->setText(AnsiToQString(settings.GetUserUIDFormat()));
    cbAutoApprovePKI->setChecked(settings.GetAutoSignCARequest());
    // Signing along with the approval needs an initialised PKI and the PKI right; otherwise the
    // box shows the stored choice but can't be changed.
    cbAutoApprovePKI->setEnabled(properties_.Initialized && (session_->GetSessionLevel() & kPkiRight));
    // Only the state that belongs to the mode is asked for. The other flag stays false, so it
    // can't make the template page appear.
    if (userRequests)
        userMails_ = command_.GetUserRequestMail();
    else
        certificateMails_ = command_.GetRequestMail();
    bOK->setEnabled(SendAllowed());
    RefreshMailState();
}

void TforCertRequestOptions::RefreshMailState()
{
    // Runs after the flags are read and again after each switch, so it sets both groups completely
    // instead of relying on what was shown before.
    labLDAPState->setText(QMsg(userMails_ ? 825 : 826));
    bSendmailLDAP->setText(QMsg(userMails_ ? 868 : 867));
    labCertificateState->setText(QMsg(certificateMails_ ? 825 : 826));
    bSendmailCertificate->setText(QMsg(certificateMails_ ? 868 : 867));
    for (int i = 0; i < obMailType->count(); ++i) {
        const bool userItem = i < 2;
        QListWidgetItem* item = obMailType->item(i);
        const bool on = userItem ? userMails_ : certificateMails_;
        // Changes the enabled bit alone and keeps the item's other flags. ChooseTemplate is
        // reached from a click only while this bit is set.
        item->setFlags(on ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
        // Rows 0 and 1 are shown in mode 1, rows 2 and 3 in mode 0.
        item->setHidden(userItem ? mode_ != 1 : mode_ != 0);
    }
    const bool send = SendAllowed();
    // Above command version 5 the templates aren't edited here and the mail service isn't queried;
    // the button to the mail server setup is offered instead. The notice is shown with an empty
    // text because a hidden label takes no part in the layout, and its stretch keeps the button at
    // the right.
    if (session_->GetCommandVersion() > 5) {
        pcOptions->setTabVisible(pcOptions->indexOf(tsMailFormat), false);
        panMailDisabled->setText(QString());
        panMailDisabled->show();
        bMailServerSetup->show();
        bSendmailLDAP->setEnabled(send);
        bSendmailCertificate->setEnabled(send);
        return;
    }
    // Templates are of use only when mails are sent, so the page comes and goes with the switch.
    pcOptions->setTabVisible(pcOptions->indexOf(tsMailFormat), userMails_ || certificateMails_);
    const bool disabled = command_.IsMailServiceDisabled();
    panMailDisabled->setText("Mail service is disabled.");
    panMailDisabled->setVisible(disabled);
    bMailServerSetup->hide();
    // With the mail service disabled neither switch can be used, whatever the user's rights.
    bSendmailLDAP->setEnabled(!disabled && send);
    bSendmailCertificate->setEnabled(!disabled && send);
    obMailType->setEnabled(!disabled);
}

void TforCertRequestOptions::SwitchMails(bool userRequests)
{
    // A reference to the member, so the question, the command and the assignment all concern the
    // same flag.
    bool& on = userRequests ? userMails_ : certificateMails_;
    if (!ZelConfirm(Msg(on ? 824 : 823)))
        return;
    // The flag takes the command's result, not the wished value, and the refresh then shows that
    // state.
    on = userRequests ? command_.SetUserRequestMail(!on) : command_.SetRequestMail(!on);
    RefreshMailState();
}

void TforCertRequestOptions::ChooseTemplate(int index)
{
    // The order matters. Disabling the fields first silences their change handlers while the new
    // text is set, and SaveMailTemplate must run while shown_ still names the old template.
    eSubject->setEnabled(false);
    mMailContent->setEnabled(false);
    SaveMailTemplate(true);
    // A private file of this user, removed on every way out.
    QTemporaryFile temporary;
    // The file gets its unique name when it is opened, so fileName() can't be used earlier.
    bool loaded = temporary.open();
    // Declared after the temporary file and so destroyed before it: the reading handle is closed
    // by the time the file is removed.
    QFile file(temporary.fileName());
    if (loaded) {
        // Closed so that the download can write to it by name; closing doesn't remove it.
        temporary.close();
        loaded = command_.ConfigDownloadToFile(kTemplates[index], QStringToPath(file.fileName()), 0)
                 && file.open(QIODevice::ReadOnly);
    }
    if (loaded) {
        // The first line is the subject, the rest the body: "Hi\r\nA\r\nB\r\n" gives "Hi" and
        // "A\nB". Splitting an empty text still yields one empty line, so takeFirst has something
        // to take.
        QStringList lines = AnsiToQString(file.readAll().toStdString()).trimmed().split('\n');
        for (QString& line : lines)
            if (line.endsWith('\r'))
                line.chop(1);
        eSubject->setText(lines.takeFirst());
        mMailContent->setPlainText(lines.join('\n'));
    } else {
        ZelShowMessage(Msg(597), kMessageError);
    }
    shown_ = index;
    labMailHeader->setText(" " + AnsiToQString(GlobalTranslationContainer().GetMessageFmt(
                                     827, {QStringToAnsi(obMailType->item(index)->text())})));
    // After a failed load both fields stay disabled. Their handlers then can't set modified_, and
    // SaveMailTemplate finds nothing to send.
    eSubject->setEnabled(loaded);
    mMailContent->setEnabled(loaded);
    modified_ = false;
}

bool TforCertRequestOptions::SaveMailTemplate(bool ask)
{
    // With no template chosen yet, or none changed, there is nothing to refuse, so the answer is
    // true and OK can close the form.
    if (!modified_ || shown_ < 0)
        return true;
    // Declining drops the changes and counts as success, because nothing was refused.
    if (ask && !ZelConfirm(Msg(844), kMessageInformation, taCenter, Msg(952))) {
        modified_ = false;
        return true;
    }
    // Written in the layout ChooseTemplate reads: the subject first, then the lines of the body.
    TStringList lines;
    lines.Add(QStringToAnsi(eSubject->text()));
    for (const QString& line : mMailContent->toPlainText().split('\n'))
        lines.Add(QStringToAnsi(line));
    // A refused upload leaves modified_ set, so the next OK sends the template again.
    const bool sent = command_.ConfigUpload(kTemplates[shown_], lines, false);
    if (sent)
        modified_ = false;
    return sent;
}

void TforCertRequestOptions::InsertToken(const QString& token)
{
    // Goes in at the cursor, replacing a selection: the entry "Date" inserts "$Date". The editor
    // reports this like typing, so the template counts as changed.
    mMailContent->insertPlainText("$" + token);
}

bool TforCertRequestOptions::CloseQuery(int result)
{
    // Any result but OK leaves the settings unwritten. Mails switched and templates sent before
    // that are not taken back.
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    TTavrikConfiguration settings;
    // Written before the template goes out, so both settings stay stored even when the upload is
    // refused.
    settings.SetUserUIDFormat(QStringToAnsi(edLoginFormat->text()));
    settings.SetAutoSignCARequest(cbAutoApprovePKI->isChecked());
    // A refused template keeps the form open, the appliance's error shown.
    return SaveMailTemplate(false);
}

bool ShowRequestOptions(TFirewallSession* session, int mode, const TPKIProperties& properties)
{
    // The form keeps its own copy of the properties and lives until exec returns.
    TforCertRequestOptions form(session, mode, properties);
    return form.exec() == QDialog::Accepted;
}
