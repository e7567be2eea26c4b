#include "logdesk/reports/fConfService.h"

#include "logdesk/reports/ConfigurationServerReport.h"
#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/DeliveryPages.h"

#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"
#include "compo/FAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kDatabaseLogin = "logdesk";

QString T(const char* text)
{
    return AnsiToQString(TranslateResourceString(text));
}

std::string TextOf(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(AnsiToQString(text));
}

QString NoFirewallText()
{
    return T("There is a problem with the database. It cannot be reached.") + "\n"
           + T("You don't have any firewall in database, please collect before.");
}

} // namespace

TforConfService::TforConfService(QWidget* owner)
    : TforConfigurator(owner)
{
    setObjectName("forConfService");
    setWindowTitle("Configure service AutoReport");
    resize(720, 470);

    tsActivity = AddRubricPage(*this, nullptr, "Activity", nullptr);
    tsActivity->setObjectName("tsActivity");
    memActivity = new QPlainTextEdit("Loading ...", tsActivity);
    memActivity->setObjectName("memActivity");
    memActivity->setReadOnly(true);
    tsActivity->layout()->addWidget(memActivity);

    tsConfiguration = AddRubricPage(*this, nullptr, "Configuration", nullptr);
    tsConfiguration->setObjectName("tsConfiguration");
    rgHowToSend = new TDeliveryChoice({"Store in files", "Send by mail", "Send by FTP"}, tsConfiguration);
    tsConfiguration->layout()->addWidget(rgHowToSend);
    pcMethodeSending = new TDeliveryPages(false, tsConfiguration);
    tsConfiguration->layout()->addWidget(pcMethodeSending);
    cbCreateMasterIndex = new QCheckBox("Create master index containing all reports", tsConfiguration);
    cbCreateMasterIndex->setObjectName("cbCreateMasterIndex");
    tsConfiguration->layout()->addWidget(cbCreateMasterIndex);

    tsDatabase = AddRubricPage(*this, nullptr, "Database", nullptr);
    tsDatabase->setObjectName("tsDatabase");
    auto* grid = new QGridLayout;
    auto* product = new QLabel("Logdesk", tsDatabase);
    product->setObjectName("labLogdesk");
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    grid->addWidget(product, 0, 0, 1, 3);
    grid->addWidget(new QLabel("AutoReport on", tsDatabase), 1, 0);
    labARServer = new QLabel(tsDatabase);
    labARServer->setObjectName("labARServer");
    grid->addWidget(labARServer, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Database server", tsDatabase), 2, 0);
    aobARBDD = new QPushButton("<Choose object>", tsDatabase);
    aobARBDD->setObjectName("aobARBDD");
    aobARBDD->setMinimumWidth(220);
    grid->addWidget(aobARBDD, 2, 1);
    imBDDNotConn = new QLabel(tsDatabase);
    imBDDNotConn->setObjectName("imBDDNotConn");
    imBDDNotConn->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
    imBDDNotConn->setToolTip(T("Database unreachable."));
    imBDDNotConn->hide();
    grid->addWidget(imBDDNotConn, 2, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel("Firewalls", tsDatabase), 3, 0, Qt::AlignTop);
    memBDDFw = new QPlainTextEdit(tsDatabase);
    memBDDFw->setObjectName("memBDDFw");
    memBDDFw->setReadOnly(true);
    grid->addWidget(memBDDFw, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* passwords = new QLabel("The configuration and the database passwords are sent to the service.", tsDatabase);
    passwords->setObjectName("labPasswordsSent");
    passwords->setWordWrap(true);
    grid->addWidget(passwords, 4, 0, 1, 3);
    static_cast<QVBoxLayout*>(tsDatabase->layout())->addLayout(grid);

    Splitter1->setSizes({150, 570});

    timShowActivity = new QTimer(this);
    timShowActivity->setObjectName("timShowActivity");
    timShowActivity->setInterval(kFirstTickMs);
    placeholder_ = memActivity->toPlainText().section('\n', 0, 0);
    tvRubrik->topLevelItem(0)->setText(0, T("Activity"));
    tvRubrik->topLevelItem(2)->setText(0, T("Database"));

    ChooseDatabaseEntry = [this] { return DefaultDatabaseChoice(); };
    connect(rgHowToSend, &TDeliveryChoice::Chosen, this, &TforConfService::rgHowToSendClick);
    connect(pcMethodeSending, &TDeliveryPages::Edited, this, &TforConfService::FieldRules);
    connect(timShowActivity, &QTimer::timeout, this, &TforConfService::timShowActivityTimer);
    connect(aobARBDD, &QPushButton::clicked, this, &TforConfService::aobARBDDClick);
}

TforConfService::~TforConfService() = default;

void TforConfService::Setup(TLogdeskConfiguration& settings, TRemoteIniFile& document, TConnAutoReport& link,
                            TLogdeskAddressBook& addressBook, bool databaseError)
{
    settings_ = &settings;
    document_ = &document;
    link_ = &link;
    addressBook_ = &addressBook;
    databaseError_ = databaseError;
}

void TforConfService::showEvent(QShowEvent* event)
{
    TforConfigurator::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TforConfService::ServiceIsLocal() const
{
    return settings_->Read(TLogdeskText::SrvAutoReport) == kLoopback;
}

void TforConfService::FormShow()
{
    if (!configuration_)
        configuration_ = std::make_unique<TConfigurationServerReport>(*document_);
    configuration_->Load();
    const TConfigurationServerReport& c = *configuration_;
    aobARBDD->setText(AnsiToQString(c.databaseAddress));
    rgHowToSend->SetItemIndex(c.delivery);
    pcMethodeSending->setCurrentIndex(c.delivery);
    SetText(pcMethodeSending->edSmtpServer, c.smtpServer);
    SetText(pcMethodeSending->edAccompte, c.smtpAccount);
    SetText(pcMethodeSending->edSendTo, c.mailTo);
    SetText(pcMethodeSending->edDirectory, c.storeFolder);
    SetText(pcMethodeSending->edAdressFTP, c.ftpServer);
    SetText(pcMethodeSending->edUserFTP, c.ftpUser);
    SetText(pcMethodeSending->edPassFTP, c.ftpPassword);
    SetText(pcMethodeSending->edRemoteDir, c.ftpFolder);
    memBDDFw->setPlainText(c.firewalls.Empty() ? NoFirewallText() : AnsiToQString(c.firewalls.Text()).trimmed());
    pcMethodeSending->SetArchiveBoxes(c.sendAsArchive);
    cbCreateMasterIndex->setChecked(c.masterIndex);
    imBDDNotConn->setVisible(databaseError_);
    FieldRules();
    EnablingRule();
    timShowActivity->start();
}

void TforConfService::EnablingRule()
{
    labARServer->setText(AnsiToQString(settings_->Read(TLogdeskText::SrvAutoReport)));
    const bool byMail = rgHowToSend->ItemIndex() == TConfigurationServerReport::SendByMail;
    for (QLineEdit* edit : {pcMethodeSending->edSmtpServer, pcMethodeSending->edAccompte, pcMethodeSending->edSendTo})
        edit->setEnabled(byMail);
    pcMethodeSending->edDirectory->setEnabled(!byMail);
    pcMethodeSending->ShowFolderButton(ServiceIsLocal(), 250, 280);
}

void TforConfService::FieldRules()
{
    const bool mailPossible = pcMethodeSending->MailFieldRule();
    const bool ftpPossible = pcMethodeSending->FtpFieldRule();
    switch (rgHowToSend->ItemIndex()) {
    case TConfigurationServerReport::SendByMail: bOK->setEnabled(mailPossible); break;
    case TConfigurationServerReport::SendByFtp: bOK->setEnabled(ftpPossible); break;
    default: break;
    }
}

void TforConfService::rgHowToSendClick(int index)
{
    pcMethodeSending->setCurrentIndex(index);
    EnablingRule();
    bOK->setEnabled(true);
    FieldRules();
}

void TforConfService::timShowActivityTimer()
{
    timShowActivity->stop();
    timShowActivity->setInterval(kTickMs);
    if (link_->Answered()) {
        link_->SendState();
        link_->RequestActivity();
        // The first lines take the place of the text shown while loading.
        const QString lines = AnsiToQString(link_->Activity().Text()).trimmed();
        if (firstActivity_ && !lines.isEmpty()) {
            memActivity->setPlainText(lines);
            firstActivity_ = false;
        } else if (!lines.isEmpty()) {
            memActivity->appendPlainText(lines);
        }
        memActivity->moveCursor(QTextCursor::End);
        memActivity->ensureCursorVisible();
    }
    if (memActivity->toPlainText().isEmpty())
        memActivity->setPlainText(placeholder_);
    imBDDNotConn->setVisible(link_->DatabaseError());
    timShowActivity->start();
}

std::string TforConfService::DefaultDatabaseChoice()
{
    TAddressBookV2Ckp editedBook(true, std::string());
    std::string passPhrase = settings_->GetPassPhrase();
    std::string name;
    ShowAddressBookEditor(editedBook, passPhrase, name, nullptr, uint8_t(1u << acDatabase), addressBook_->FileName(),
                          true, true, -1, this);
    if (addressBook_->Open(passPhrase, false))
        settings_->SetPassPhrase(passPhrase);
    return name;
}

void TforConfService::aobARBDDClick()
{
    const std::string name = ChooseDatabaseEntry();
    settings_->SetAddressBookFileName(addressBook_->FileName());
    const TABItem* entry = name.empty() ? nullptr : addressBook_->FindByName(name);
    if (!entry || entry->GetCategory() != acDatabase)
        return;
    if (entry->GetText(abfLogin) != kDatabaseLogin) {
        ZelShowMessageFmt(TranslateResourceString("Please choose an entry with Login %s"), {kDatabaseLogin});
        return;
    }
    const std::string previous = configuration_->databaseAddress;
    aobARBDD->setText(AnsiToQString(entry->GetText(abfName)));
    configuration_->databaseAddress = entry->GetText(abfAddress);
    configuration_->SetDatabasePassword(entry->GetText(abfPassword));
    if (!ServiceIsLocal() && configuration_->databaseAddress == kLoopback)
        ZelShowMessage(TranslateResourceString(
                           "If you mean database is on Autoreport server, please enter this server IP, not loopback."),
                       kMessageWarning);
    if (configuration_->databaseAddress != previous) {
        memBDDFw->clear();
        memBDDFw->setEnabled(false);
    }
}

bool TforConfService::CloseQuery(int result)
{
    if (!TforConfigurator::CloseQuery(result))
        return false;
    timShowActivity->stop();
    if (result == mrOk)
        Store();
    return true;
}

void TforConfService::Store()
{
    TConfigurationServerReport& c = *configuration_;
    c.delivery = static_cast<uint8_t>(rgHowToSend->ItemIndex());
    c.smtpServer = TextOf(pcMethodeSending->edSmtpServer);
    c.smtpAccount = TextOf(pcMethodeSending->edAccompte);
    c.mailTo = TextOf(pcMethodeSending->edSendTo);
    c.storeFolder = TextOf(pcMethodeSending->edDirectory);
    c.ftpServer = TextOf(pcMethodeSending->edAdressFTP);
    c.ftpUser = TextOf(pcMethodeSending->edUserFTP);
    c.ftpPassword = TextOf(pcMethodeSending->edPassFTP);
    c.ftpFolder = TextOf(pcMethodeSending->edRemoteDir);
    c.masterIndex = cbCreateMasterIndex->isChecked();
    if (QCheckBox* archive = pcMethodeSending->ShownArchiveBox())
        c.sendAsArchive = archive->isChecked();
    c.Save();
}
