/*
 * Runs the dialog that configures a collector over a network link. Showing it posts a login event;
 * LogIn sends the connection password, waits in a local event loop until HandleReply has set a
 * flag, then asks for version, address book, configuration and database size. Commands go out
 * through SendCdeToLogCollector and answers come back through the client's callback, so the two
 * sides meet in flags such as authenticated_, firstLoading_, applyPending_ and modified_. The
 * received configuration sits in config_: FillControls copies it to the widgets, and StoreControls
 * copies it back before it is sent.
 */
#include "logdesk/views/FManColl.h"

#include "logdesk/data/AddressBookQueries.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/LogdeskTrace.h"
#include "logdesk/data/ProtoClient.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/ImageList.h"
#include "compo/ImgListComboBox.h"
#include "compo/PasswordButton.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/FAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace {

// The message numbers are keys for Msg(), which looks the text up in the global translation
// container.
constexpr int kAuthenticatingMessage = 34;
constexpr int kUpdateFailedMessage = 593;
constexpr int kAdvancedModeMessage = 658;
constexpr int kSendingMessage = 734;
constexpr int kAuthenticatedMessage = 1511;
// Counts the repeats after the first attempt, so VERSION goes out at most twelve times, with 20 ms
// before each repeat.
constexpr int kVersionRetries = 11;
constexpr int kCloseWaitMs = 1500;
constexpr const char* kLocalAddress = "127.0.0.1";
constexpr const char* kDatabaseLogin = "logdesk";
constexpr const char* kAnErrorOccured = "An error has occured when";

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

// Makes a rubric out of a button caption: "&Set connection password" becomes "Set connection
// password". remove() changes the string in place, hence the copy.
std::string WithoutAmpersand(const QString& caption)
{
    QString text = caption;
    return QStringToAnsi(text.remove('&'));
}

// The label belongs to parent, which deletes it. Wrapping keeps the long explanations from
// dictating the dialog's width.
QLabel* Note(const std::string& text, QWidget* parent)
{
    auto* label = new QLabel(Q(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The pages must be created before ConnectChanges runs and before the client's callback is set, as
// both use their widgets. Their order counts too, because pages are addressed by position through
// the pg indexes. No command is sent here; the login starts from showEvent.
TforCollManage::TforCollManage(TLogdeskConfiguration& settings, TLogdeskAddressBook& addressBook, QWidget* owner)
    : TforConfigurator(owner), settings_(settings), ownBook_(addressBook)
{
    setObjectName("forCollManage");
    setWindowTitle("Manage Collector");
    resize(760, 580);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    bbSend = new QPushButton("&Apply", panValidate);
    bbSend->setObjectName("bbSend");
    bbSend->setFixedSize(bOK->size());
    // The panel grows by one button width plus a gap of 6, so that bbSend finds room beside the
    // buttons already there.
    panValidate->setFixedWidth(panValidate->width() + bOK->width() + 6);
    if (auto* buttons = qobject_cast<QHBoxLayout*>(panValidate->layout()))
        buttons->insertWidget(buttons->indexOf(bOK), bbSend);
    sbManColl = new QStatusBar(this);
    sbManColl->setObjectName("sbManColl");
    sbManColl->setSizeGripEnabled(false);
    labStatus = new QLabel(sbManColl);
    labStatus->setObjectName("labStatus");
    sbManColl->addWidget(labStatus, 1);
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        layout->addWidget(sbManColl);

    CreateActivityPage();
    CreateFirewallsPage();
    CreateAdvancedPage();
    CreateDatabasePage();
    CreatePasswordPage();

    // Created but not started: LogIn starts the polling once the collector has accepted the
    // password.
    timRefresh = new QTimer(this);
    timRefresh->setObjectName("timRefresh");
    timRefresh->setInterval(500);
    connect(timRefresh, &QTimer::timeout, this, [this] { RefreshTick(); });
    timAuth = new QTimer(this);
    timAuth->setObjectName("timAuth");
    timAuth->setInterval(500);
    connect(timAuth, &QTimer::timeout, this, [this] { AnimateStatus(); });

    connect(bbSend, &QPushButton::clicked, this, [this] { bbSendClick(); });
    connect(bbWakeup, &QPushButton::clicked, this, [this] { bbWakeupClick(); });
    connect(butChangeConnPasswd, &QPushButton::clicked, this, [this] { butChangeConnPasswdClick(); });
    connect(butEditFirewalls, &QPushButton::clicked, this, [this] { EditAddressBook(false); });
    connect(butEditDatabase, &QPushButton::clicked, this, [this] { EditAddressBook(true); });
    connect(butDumpDirectory, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), eDumpDirectory->text());
        if (!folder.isEmpty())
            eDumpDirectory->setText(folder);
    });
    ConnectChanges();

    // The transfer folder, without the book of an earlier run.
    QDir().mkpath(PathToQString(LogdeskFolders().ReceivedFiles));
    QFile::remove(PathToQString(AddressBookPath()));
    // Only the path is given here. The book is read later, when the user edits it or changes the
    // password, by which time the collector may have sent the file.
    collectorBook_ = std::make_unique<TLogdeskAddressBook>(AddressBookPath());
    connectionPassword_ = settings_.GetLogCollectorPassword();
    bbSend->setEnabled(false);
    client_ = TProtoClient::ForSettings(settings_);
    // Answers can arrive while LogIn sits in WaitFor, so HandleReply records them in members that
    // the waiting code tests.
    client_->SetOnAnswer([this](int kind, const std::string& reply) {
        try {
            HandleReply(kind, reply);
        } catch (const std::exception&) {
            // An answer that cannot be handled changes nothing.
        }
    });
    // Starts the clock that WaitFor measures its deadlines against.
    created_.start();
    cbPriorityLevel->setCurrentIndex(0);
}

// The callback captures this, so it is taken off before the members go. The two strings are
// overwritten in place, because releasing them alone would leave their characters in memory.
TforCollManage::~TforCollManage()
{
    timRefresh->stop();
    timAuth->stop();
    if (client_)
        client_->SetOnAnswer(nullptr);
    std::fill(databasePasswords_.begin(), databasePasswords_.end(), '\0');
    std::fill(newPassword_.begin(), newPassword_.end(), '\0');
}

TPath TforCollManage::AddressBookPath() const
{
    return LogdeskFolders().ReceivedFiles / kAddressBookName;
}

std::string TforCollManage::Text(const std::string& english) const
{
    return Translator->TranslateText(english);
}

// Adds a tab and a tree node at the same position, which lets ShowRubric turn a node's index into
// a page number. The page comes back empty for the caller to lay out.
QWidget* TforCollManage::AddPage(const char* name, const std::string& rubric)
{
    auto* page = new QWidget(pcDetails);
    page->setObjectName(name);
    pcDetails->addTab(page, Q(rubric));
    auto* node = new QTreeWidgetItem(tvRubrik, QStringList(Q(rubric)));
    node->setData(0, kRubricImageRole, -1);
    return page;
}

void TforCollManage::CreateActivityPage()
{
    QWidget* page = AddPage("tsActivity", "Activity");
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout();
    stIP = new QLabel(page);
    stIP->setObjectName("stIP");
    stVersion = new QLabel(page);
    stVersion->setObjectName("stVersion");
    stState = new QLabel(page);
    stState->setObjectName("stState");
    stState->setWordWrap(true);
    leBDDSize = new QLineEdit(page);
    leBDDSize->setObjectName("leBDDSize");
    leBDDSize->setReadOnly(true);
    leDiskFree = new QLineEdit(page);
    leDiskFree->setObjectName("leDiskFree");
    leDiskFree->setReadOnly(true);
    for (QLineEdit* field : {leBDDSize, leDiskFree})
        field->setMaximumWidth(200);
    form->addRow("IP address", stIP);
    form->addRow("Version", stVersion);
    form->addRow("State", stState);
    form->addRow("Database size", leBDDSize);
    form->addRow("Disk free space", leDiskFree);
    layout->addLayout(form);
    labWarnVersion = new QLabel(page);
    labWarnVersion->setObjectName("labWarnVersion");
    labWarnVersion->setStyleSheet("color: #b00000; font-weight: bold");
    // Hidden until CheckVersion has a warning to show. customEvent reads the label's text back for
    // its message box, so the label also carries that text between the two.
    labWarnVersion->hide();
    layout->addWidget(labWarnVersion);
    layout->addWidget(new QLabel("Log treated:", page));
    memoLog = new QPlainTextEdit(page);
    memoLog->setObjectName("memoLog");
    memoLog->setReadOnly(true);
    memoLog->setProperty("notranslate", true);
    layout->addWidget(memoLog, 1);
    auto* bottom = new QHBoxLayout();
    cbTraceFile = new QCheckBox("Trace activity in a file", page);
    cbTraceFile->setObjectName("cbTraceFile");
    bbWakeup = new QPushButton("&Wake up Tavrik Collector", page);
    bbWakeup->setObjectName("bbWakeup");
    bottom->addWidget(cbTraceFile);
    bottom->addStretch();
    bottom->addWidget(bbWakeup);
    layout->addLayout(bottom);
}

void TforCollManage::CreateFirewallsPage()
{
    QWidget* page = AddPage("tsFirewalls", "Firewalls and logs");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ConfiguratorHelpZone(
        Q("This panel concerns direct logs downloading on Firewalls set in the address book of the collector. If a "
          "firewall sends logs by syslog it will not be collected (see Advanced)."),
        page));
    auto* logs = new QGroupBox("Logs to scan for", page);
    auto* logsLayout = new QVBoxLayout(logs);
    clbScannedLogs = new QListWidget(logs);
    clbScannedLogs->setObjectName("clbScannedLogs");
    clbScannedLogs->setFlow(QListView::TopToBottom);
    clbScannedLogs->setWrapping(true);
    clbScannedLogs->setResizeMode(QListView::Adjust);
    // Three columns of six.
    clbScannedLogs->setGridSize(QSize(150, 22));
    clbScannedLogs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbScannedLogs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Six rows of 22 make 132, plus the frame on both sides and 4 to spare; a frame width of 1
    // gives 138. The scroll bars are off, so with three columns a nineteenth family would be out
    // of sight.
    clbScannedLogs->setFixedHeight(6 * 22 + 2 * clbScannedLogs->frameWidth() + 4);
    // The item's text doubles as the family name when exclusions are read and written, so it has
    // to stay as listed in ScannedFamilies.
    for (const char* family : TCollConfig::ScannedFamilies) {
        auto* item = new QListWidgetItem(family, clbScannedLogs);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    logsLayout->addWidget(clbScannedLogs);
    layout->addWidget(logs);
    cbBypassSyslog = new QCheckBox("Bypass syslog verification", page);
    cbBypassSyslog->setObjectName("cbBypassSyslog");
    cbBypassSyslog->setToolTip("Check this to force download on a firewall sending its logs by syslog");
    layout->addWidget(cbBypassSyslog);
    layout->addWidget(Note(" You can force to collect when \"bypass\" is checked. Syslog files are always pushed in "
                           "database if present on the local directory (see syslog administration) ",
                           page));
    butEditFirewalls = new QPushButton("Edit Collector's address book...", page);
    butEditFirewalls->setObjectName("butEditFirewalls");
    auto* row = new QHBoxLayout();
    row->addStretch();
    row->addWidget(butEditFirewalls);
    layout->addLayout(row);
    layout->addStretch();
}

void TforCollManage::CreateAdvancedPage()
{
    QWidget* page = AddPage("tsAdvanced", Msg(kAdvancedModeMessage));
    auto* layout = new QVBoxLayout(page);
    cbEraseFirewallLogs = new QCheckBox("Erase firewall logs when downloaded", page);
    cbEraseFirewallLogs->setObjectName("cbEraseFirewallLogs");
    cbKeepLocalCopy = new QCheckBox("Keep a local copy of downloaded log files", page);
    cbKeepLocalCopy->setObjectName("cbKeepLocalCopy");
    layout->addWidget(cbEraseFirewallLogs);
    layout->addWidget(cbKeepLocalCopy);
    // The text is a format, not a finished caption: showEvent saves it after translation, and
    // UpdateBufferLabel fills in both numbers.
    labBuffer = new QLabel("Buffer for readed lines (%d lines by step average %d MB)", page);
    labBuffer->setObjectName("labBuffer");
    tbBuffer = new QSlider(Qt::Horizontal, page);
    tbBuffer->setObjectName("tbBuffer");
    tbBuffer->setRange(1, 5);
    tbBuffer->setTickPosition(QSlider::TicksBelow);
    tbBuffer->setTickInterval(1);
    tbBuffer->setPageStep(1);
    layout->addWidget(labBuffer);
    layout->addWidget(tbBuffer);
    auto* form = new QFormLayout();
    cbPriorityLevel = new TImgListComboBox(page);
    cbPriorityLevel->setObjectName("cbPriorityLevel");
    // The position in this list is the value stored in the configuration, so the entries must keep
    // their order: "Normal" is stored as 3.
    for (const char* level : {"Idle", "Lowest", "Below normal", "Normal", "Above normal", "Highest"})
        cbPriorityLevel->addItem(level);
    cbPriorityLevel->setMaximumWidth(200);
    form->addRow("Process priority level", cbPriorityLevel);
    layout->addLayout(form);
    auto* portBox = new QGroupBox("Collector listening port", page);
    auto* portForm = new QFormLayout(portBox);
    nePort = new QSpinBox(portBox);
    nePort->setObjectName("nePort");
    // The range lets ports up to 1024 be typed; bbSendClick is what turns them down.
    nePort->setRange(0, 65535);
    nePort->setMaximumWidth(100);
    portForm->addRow("Port", nePort);
    layout->addWidget(portBox);
    layout->addStretch();
}

void TforCollManage::CreateDatabasePage()
{
    QWidget* page = AddPage("tsDatabase", "Database");
    auto* layout = new QVBoxLayout(page);
    auto* cache = new QGroupBox("Data cache", page);
    auto* cacheLayout = new QVBoxLayout(cache);
    auto* cacheForm = new QFormLayout();
    neNumberItemsCache = new QSpinBox(cache);
    neNumberItemsCache->setObjectName("neNumberItemsCache");
    neNumberItemsCache->setRange(0, 1000000);
    neNumberItemsCache->setMaximumWidth(120);
    cacheForm->addRow("Maximum items", neNumberItemsCache);
    cacheLayout->addLayout(cacheForm);
    cacheLayout->addWidget(Note("This cache stores small database tables into memory to speed-up log integration.  "
                                "Modifications of this option take effect when Tavrik Collector starts.",
                                cache));
    layout->addWidget(cache);

    gbLogPeriod = new QGroupBox("Database rotation", page);
    gbLogPeriod->setObjectName("gbLogPeriod");
    // The group's own check box is the rotation switch, stored the other way round as NoRotation.
    // Unchecking it makes Qt disable the fields inside.
    gbLogPeriod->setCheckable(true);
    auto* rotation = new QVBoxLayout(gbLogPeriod);
    rotation->addWidget(Note("You can decide how many days of logs you want to store into your database.   Logs that "
                             "are older will always be dumped into Tavrik syslog files.  If you check the \"Drop "
                             "outdated tables...\" option, then all data that is older than the number of days will "
                             "be erased from the database.",
                             gbLogPeriod));
    auto* days = new QFormLayout();
    neBDDNbDay = new QSpinBox(gbLogPeriod);
    neBDDNbDay->setObjectName("neBDDNbDay");
    neBDDNbDay->setRange(1, 2000);
    neBDDNbDay->setMaximumWidth(100);
    days->addRow("Number of days keep up:", neBDDNbDay);
    rotation->addLayout(days);
    cbDropTables = new QCheckBox("Drop outdated tables after generation", gbLogPeriod);
    cbDropTables->setObjectName("cbDropTables");
    cbDropTableAsSyslog = new QCheckBox("Dump outdated tables in Syslog format ", gbLogPeriod);
    cbDropTableAsSyslog->setObjectName("cbDropTableAsSyslog");
    rotation->addWidget(cbDropTables);
    rotation->addWidget(cbDropTableAsSyslog);
    auto* dump = new QHBoxLayout();
    dump->addWidget(new QLabel("Tables dump directory:", gbLogPeriod));
    eDumpDirectory = new QLineEdit(gbLogPeriod);
    SetEditHoldsPath(eDumpDirectory);   // a file name: it keeps every letter
    eDumpDirectory->setObjectName("eDumpDirectory");
    butDumpDirectory = new QPushButton("...", gbLogPeriod);
    butDumpDirectory->setObjectName("butDumpDirectory");
    butDumpDirectory->setFixedWidth(32);
    dump->addWidget(eDumpDirectory, 1);
    dump->addWidget(butDumpDirectory);
    rotation->addLayout(dump);
    layout->addWidget(gbLogPeriod);

    auto* password = new QGroupBox("Set the database password", page);
    auto* passwordLayout = new QHBoxLayout(password);
    passwordLayout->addWidget(Note("Database and collector run on the same host, only password can be changed",
                                   password),
                              1);
    butEditDatabase = new QPushButton("Edit Collector's address book...", password);
    butEditDatabase->setObjectName("butEditDatabase");
    passwordLayout->addWidget(butEditDatabase);
    layout->addWidget(password);
    layout->addStretch();
}

void TforCollManage::CreatePasswordPage()
{
    const QString caption = "&Set connection password";
    // One caption serves both places, but only the button can use the ampersand, which marks its
    // shortcut letter; in the rubric it is taken out.
    QWidget* real = AddPage("tsConnectionPassword", WithoutAmpersand(caption));
    butChangeConnPasswd = new QPushButton(caption, real);
    butChangeConnPasswd->setObjectName("butChangeConnPasswd");
    auto* layout = new QVBoxLayout(real);
    layout->addWidget(ConfiguratorHelpZone(
        Q("Connection password is used to crypt the collector's address book and all other files containing "
          "passwords.<br><br>These files are saved on the server running Tavrik Collector."),
        real));
    auto* entry = new QHBoxLayout();
    entry->addWidget(new QLabel("New connection password", real));
    butNewConnPasswd = new TZELPasswordButton(real);
    butNewConnPasswd->setObjectName("butNewConnPasswd");
    butNewConnPasswd->DoubleInput = true;
    butNewConnPasswd->Title = "New master password";
    entry->addWidget(butNewConnPasswd);
    entry->addStretch();
    entry->addWidget(butChangeConnPasswd);
    layout->addLayout(entry);
    cbSavePasswd = new QCheckBox("Save connection password", real);
    cbSavePasswd->setObjectName("cbSavePasswd");
    layout->addWidget(cbSavePasswd);
    layout->addWidget(Note("This is not secure: the collector then stores the connection password in clear on its "
                           "server. It allows Tavrik Collector to start automatically when the server reboots.",
                           real));
    layout->addStretch();
}

// An edit marks the dialog as modified, which makes CloseQuery send the settings when the dialog
// closes. A change made by code has the same effect unless signals are blocked, as FillControls
// does.
void TforCollManage::ConnectChanges()
{
    const auto changed = [this] {
        modified_ = true;
        ApplyEnablingRules();
    };
    for (QCheckBox* box : {cbTraceFile, cbBypassSyslog, cbEraseFirewallLogs, cbKeepLocalCopy, cbDropTables,
                           cbDropTableAsSyslog, cbSavePasswd})
        connect(box, &QCheckBox::toggled, this, changed);
    for (QSpinBox* box : {nePort, neNumberItemsCache, neBDDNbDay})
        connect(box, &QSpinBox::valueChanged, this, changed);
    connect(gbLogPeriod, &QGroupBox::toggled, this, changed);
    connect(eDumpDirectory, &QLineEdit::textChanged, this, changed);
    connect(cbPriorityLevel, &QComboBox::currentIndexChanged, this, changed);
    connect(clbScannedLogs, &QListWidget::itemChanged, this, changed);
    connect(tbBuffer, &QSlider::valueChanged, this, [this, changed] {
        UpdateBufferLabel();
        changed();
    });
}

void TforCollManage::showEvent(QShowEvent* event)
{
    Translator->Translate();
    TforConfigurator::showEvent(event);
    if (closing_)
        return;
    stIP->setText(Q(client_->Host()));
    // Read after Translate(), so the format is in the user's language, and read only once:
    // afterwards the label holds finished numbers instead of the placeholders.
    if (bufferFormat_.empty())
        bufferFormat_ = QStringToAnsi(labBuffer->text());
    UpdateBufferLabel();
    EnableManagement(false);
    labWarnVersion->hide();
    // Posted, so that showEvent returns and the dialog can appear before LogIn starts waiting.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_COLL_LOGIN)));
}

// The login and the two message boxes run from posted events, and so outside the showEvent or
// client callback that asked for them.
void TforCollManage::customEvent(QEvent* event)
{
    const int type = event->type();
    if (type == WM_COLL_LOGIN)
        LogIn();
    else if (type == WM_COLL_VERSION)
        ShowMessage(QStringToAnsi(labWarnVersion->text()) + "\r\n" + Text("Management not allowed"), kMessageError);
    else if (type == WM_COLL_DATABASE) {
        SelectRubric(pgDatabase);
        ShowMessage(Text("The Collector is unable to connect database") + "\r\n" + databaseWarning_, kMessageWarning);
    }
}

// Waits without freezing the dialog: a local loop handles timers and network events but holds back
// user input, and the condition is tried every 20 ms. The deadline counts from the construction of
// the dialog, not from the call, so a caller that wants a time from now on must add
// created_.elapsed(). The last done() tells success from a timeout.
bool TforCollManage::WaitFor(const std::function<bool()>& done, int deadlineMs)
{
    QEventLoop loop;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || created_.elapsed() > deadlineMs)
            loop.quit();
    });
    tick.start(20);
    // A condition that is already met skips the loop, so nothing is waited for.
    if (!done())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

void TforCollManage::LogIn()
{
    SetStatus(Msg(kAuthenticatingMessage), true);
    Log(Text("Connecting"));
    // A collector that cannot be reached is reported at once, not after the deadline.
    if (SendCdeToLogCollector("MASTERPASSWD " + connectionPassword_, true))
        WaitFor([this] { return authenticated_ || badPassword_ || closing_; }, kLoginDeadlineMs);
    // The dialog may have been closed during the wait; then nothing more is sent or shown.
    if (closing_)
        return;
    if (authenticated_) {
        timRefresh->setInterval(500);
        bool sent = SendCdeToLogCollector("VERSION", true);
        for (int retry = 0; !sent && retry < kVersionRetries; ++retry) {
            QThread::msleep(20);
            sent = SendCdeToLogCollector("VERSION", true);
        }
        if (!sent)
            ShowMessage(Text("Unable to connect Collector") + " (" + std::to_string(kVersionRetries) + ")",
                        kMessageError);
        SetStatus(Msg(kAuthenticatedMessage), false);
        // CheckVersion sets managementEnabled_. If its answer comes later than this line,
        // CheckVersion enables the page itself, because authenticated_ is true by then.
        EnableManagement(managementEnabled_);
        timRefresh->setInterval(500);
        // Shows config_ as it stands before the collector's answer; firstLoading_ keeps Apply
        // disabled until that answer has come.
        FillControls();
        Trace("MyProtoClient.LoadFile(" + std::string(kAddressBookName) + ")");
        if (!client_->LoadFile(kAddressBookName))
            ShowMessage(Text(kAnErrorOccured) + " " + Text("receiving address book from Collector"), kMessageError);
        if (firstLoading_ && !SendCdeToLogCollector("GETCONFCOLL", true))
            ShowMessage(Text(kAnErrorOccured) + " " + Text("receiving configuration from Collector"), kMessageError);
        SendCdeToLogCollector("BDDSIZE", true);
        // The first STATE goes out after 500 ms; RefreshTick then sets the longer interval.
        timRefresh->start();
        return;
    }
    std::string failed = Text("Unable to connect Collector");
    // A refused password is told apart from a failed link, and only the latter shows the client's
    // last error. If neither is known, as on a plain timeout, the general text stands alone.
    if (badPassword_)
        failed += "\r\n" + Text("Bad connection password, modify your entry in address book.");
    else if (!client_->LastError().empty())
        failed += "\r\n" + client_->LastError();
    ShowMessage(failed, kMessageError);
    timAuth->stop();
    done(QDialog::Rejected);
}

// Takes each answer by its kind. The kind does not say which command was answered, so members such
// as applyPending_ decide what an Ok or Nok refers to.
void TforCollManage::HandleReply(int kind, const std::string& reply)
{
    const std::string text = TProtoClient::ReplyText(kind, reply);
    switch (kind) {
    case CollReply::Ok:
        // An Ok while a configuration is pending confirms it; any other Ok is shown as the
        // collector's state, with "OK" for a blank reply. The flag drops before the message opens,
        // because the message box's event loop can bring in the next Ok.
        if (applyPending_) {
            applyPending_ = false;
            ShowMessage(Text("Collector's configuration loaded"), kMessageInformation);
        } else {
            stState->setText(Q(Trim(reply).empty() ? Text("OK") : Trim(reply)));
        }
        break;
    case CollReply::FileLoaded: Log(Text("File has been loaded")); break;
    case CollReply::FwRefresh:
        if (authenticated_)
            Log(text);
        break;
    case CollReply::Version: CheckVersion(reply); break;
    case CollReply::GiveCollConf:
        try {
            // The order matters: loading may throw, and then firstLoading_ stays as it was and
            // Apply is not enabled here. modified_ is cleared after the widgets are filled, so a
            // fresh configuration does not count as an edit. ApplyEnablingRules is called by hand
            // because FillControls blocks the signals that would lead to it.
            config_.LoadFromCommaText(text);
            FillControls();
            firstLoading_ = false;
            modified_ = false;
            bbSend->setEnabled(managementEnabled_);
            ApplyEnablingRules();
        } catch (const std::exception& error) {
            ShowMessage(Text("Operation failed") + " : " + ClassNameOf(error) + " " + error.what(),
                        kMessageInformation);
        }
        break;
    case CollReply::PassMastOk:
        // Ends the wait in LogIn, which tests this flag.
        authenticated_ = true;
        Log(text);
        break;
    case CollReply::PassBddOk: Log(text); break;
    case CollReply::SndBddPass: databasePasswords_ = text; break;
    case CollReply::ChngMastPOk:
        // Only now does the new password take effect: in the dialog, in the settings and in the
        // user's own address-book entry. It must be copied before newPassword_ is wiped below. The
        // 0 passed as port leaves the entry's port alone.
        connectionPassword_ = newPassword_;
        settings_.SetLogCollectorPassword(connectionPassword_);
        UpdateOwnCollectorEntry(0, &connectionPassword_);
        std::fill(newPassword_.begin(), newPassword_.end(), '\0');
        newPassword_.clear();
        timAuth->stop();
        SetStatus(Msg(kAuthenticatedMessage), false);
        ShowMessage(Text("Password changed"), kMessageInformation);
        break;
    case CollReply::BddSizeIs:
        leDiskFree->setText(Q(client_->Value("CollDiskFree")));
        leBDDSize->setText(Q(client_->Value("SizeBDD")));
        break;
    case CollReply::Nok:
        if (applyPending_) {
            applyPending_ = false;
            ShowMessage(Text(kAnErrorOccured) + " " + Text("Collector receive its configuration"), kMessageError);
        }
        break;
    case CollReply::FirewallsAddressesUnreadable:
        timRefresh->stop();
        stState->clear();
        break;
    case CollReply::UnableToLoadFile: Log(Text("The Collector is unable to load file")); break;
    case CollReply::BadBddPass:
    case CollReply::BadBddPassRoot:
        // The text is kept for customEvent, which shows it after this callback has returned.
        databaseWarning_ = text;
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_COLL_DATABASE)));
        break;
    // Only the flag is set; LogIn sees it at its next check and shows the message itself.
    case CollReply::BadMasterPass: badPassword_ = true; break;
    case CollReply::ChngMastPNok: {
        // The collector keeps its password: its book goes back under it.
        std::fill(newPassword_.begin(), newPassword_.end(), '\0');
        newPassword_.clear();
        if (collectorBook_->SaveWith(connectionPassword_))
            SendAddressBook();
        timAuth->stop();
        SetStatus(Msg(kAuthenticatedMessage), false);
        ShowMessage(Msg(kUpdateFailedMessage), kMessageError);
        break;
    }
    case CollReply::FileSend:
    case CollReply::FilePartSend:
        if (authenticated_)
            Log(std::string(CollectorReplies[kind].keyword) + " " + text);
        break;
    case CollReply::FileRcvd:
    case CollReply::CommandUnknown:
    case CollReply::DownloadError:
        if (authenticated_)
            Log(reply);
        break;
    default: break;
    }
}

// An unreadable version only shows a warning and leaves the permission as it was. A differing one
// withdraws management and posts a message. A matching one grants it, at once if the login is
// through, otherwise when LogIn applies managementEnabled_.
void TforCollManage::CheckVersion(const std::string& reply)
{
    std::string version, difference;
    if (!TProtoClient::CheckVersion(reply, version, difference)) {
        labWarnVersion->setText(Q(Text("Unable to read Logdesk version")));
        labWarnVersion->show();
        return;
    }
    stVersion->setText(Q(version));
    if (!difference.empty()) {
        labWarnVersion->setText(Q(Format(Text("Collector version %s differs from Logdesk version"), {difference})));
        labWarnVersion->show();
        managementEnabled_ = false;
        EnableManagement(false);
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_COLL_VERSION)));
        return;
    }
    managementEnabled_ = true;
    if (authenticated_)
        EnableManagement(true);
}

// Apply needs more than permission: before a configuration has been received, sending would
// replace the collector's settings with whatever the widgets happen to show.
void TforCollManage::EnableManagement(bool enabled)
{
    tvRubrik->setEnabled(enabled);
    pcDetails->widget(pgActivity)->setEnabled(enabled);
    memoLog->setEnabled(enabled);
    cbTraceFile->setEnabled(enabled);
    bbSend->setEnabled(enabled && !firstLoading_);
}

void TforCollManage::FillControls()
{
    // The blockers last until the function returns, so filling the widgets does not set modified_.
    // A widget added to ConnectChanges and filled here needs an entry in this list too.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(cbTraceFile),        QSignalBlocker(cbBypassSyslog),    QSignalBlocker(cbEraseFirewallLogs),
        QSignalBlocker(cbKeepLocalCopy),    QSignalBlocker(tbBuffer),          QSignalBlocker(cbPriorityLevel),
        QSignalBlocker(nePort),             QSignalBlocker(neNumberItemsCache), QSignalBlocker(gbLogPeriod),
        QSignalBlocker(neBDDNbDay),         QSignalBlocker(cbDropTables),      QSignalBlocker(cbDropTableAsSyslog),
        QSignalBlocker(eDumpDirectory),     QSignalBlocker(cbSavePasswd),      QSignalBlocker(clbScannedLogs),
    };
    cbTraceFile->setChecked(config_.Read(TCollFlag::Trace));
    cbBypassSyslog->setChecked(config_.Read(TCollFlag::BypassSyslog));
    cbEraseFirewallLogs->setChecked(config_.Read(TCollFlag::EraseFwLog));
    cbKeepLocalCopy->setChecked(config_.Read(TCollFlag::KeepLocalCopy));
    tbBuffer->setValue(config_.Read(TCollNumber::Buffer));
    cbPriorityLevel->setCurrentIndex(config_.Read(TCollNumber::Priority));
    nePort->setValue(config_.Read(TCollNumber::DefaultPort));
    neNumberItemsCache->setValue(config_.Read(TCollNumber::NbItemsCache));
    // Stored the other way round: a set NoRotation shows as an unchecked group.
    gbLogPeriod->setChecked(!config_.Read(TCollFlag::NoRotation));
    neBDDNbDay->setValue(config_.Read(TCollNumber::KeepNbDay));
    cbDropTables->setChecked(config_.Read(TCollFlag::DropOlderTable));
    cbDropTableAsSyslog->setChecked(config_.Read(TCollFlag::DumpToSyslogFile));
    eDumpDirectory->setText(PathToQString(config_.SyslogDumpDir()));
    cbSavePasswd->setChecked(config_.Read(TCollFlag::SavePasswd));
    for (int i = 0; i < clbScannedLogs->count(); ++i) {
        QListWidgetItem* item = clbScannedLogs->item(i);
        item->setCheckState(config_.IsExcluded(QStringToAnsi(item->text())) ? Qt::Unchecked : Qt::Checked);
    }
    // Called directly, because the slider's signal, which normally updates the label, is blocked.
    UpdateBufferLabel();
}

// isEnabled() brings the group into the rule: with rotation switched off Qt disables the dump box
// inside it, so even a ticked dump box leaves the folder fields off.
void TforCollManage::ApplyEnablingRules()
{
    // The group's check box enables what it holds; the dump folder follows the dump box.
    const bool dump = cbDropTableAsSyslog->isEnabled() && cbDropTableAsSyslog->isChecked();
    eDumpDirectory->setEnabled(dump);
    butDumpDirectory->setEnabled(dump);
}

void TforCollManage::UpdateBufferLabel()
{
    if (bufferFormat_.empty())
        return;
    // The label shows 10000 lines and 3 MB for each step, so position 3 reads as 30000 lines and 9
    // MB.
    const int position = tbBuffer->value();
    labBuffer->setText(Q(Format(bufferFormat_, {position * 10000, position * 3})));
}

// refreshing_ is up while the command is being sent, and CloseQuery waits for it to drop. The
// interval goes from 500 ms before the first poll to 5 seconds between those that follow.
void TforCollManage::RefreshTick()
{
    refreshing_ = true;
    SendCdeToLogCollector("STATE", false);
    timRefresh->setInterval(5000);
    refreshing_ = false;
}

// Brings the next state poll forward to half a second, if polling is on, so the effect of the
// command shows soon. The button is off meanwhile, so a second click cannot send it twice.
void TforCollManage::bbWakeupClick()
{
    bbWakeup->setEnabled(false);
    timRefresh->setInterval(500);
    SendCdeToLogCollector("WAKEUP", true);
    bbWakeup->setEnabled(true);
}

// Common gate for command lines. The refresh timer is held during the send, so a STATE poll cannot
// start in the middle of another command, and after the send it goes on only if it was running. An
// exception is logged and counts as not sent.
bool TforCollManage::SendCdeToLogCollector(const std::string& line, bool trace)
{
    try {
        if (trace)
            Trace("SendCdeToLogCollector()");
        const bool wasActive = timRefresh->isActive();
        timRefresh->stop();
        const bool sent = client_->SendCommand(line);
        // At most ten characters reach the trace. "MASTERPASSWD" and "CHNGMASTPASS" are twelve
        // long, so the password behind them is cut off.
        if (trace)
            Trace("Send(" + line.substr(0, 10) + ")");
        if (wasActive)
            timRefresh->start();
        return sent;
    } catch (const std::exception& error) {
        Log(ClassNameOf(error) + " " + error.what());
        return false;
    }
}

// Sends the file as last saved, so a change in collectorBook_ must go through SaveWith first.
bool TforCollManage::SendAddressBook()
{
    Trace("MyProtoClient.SendFile(" + std::string(kAddressBookName) + ")");
    return client_->SendFile(kAddressBookName);
}

// Keeps the user's own address book in step with the collector. A port of 0 or a null password
// leaves that field alone, and without an entry for the collector's address nothing is saved.
void TforCollManage::UpdateOwnCollectorEntry(int32_t port, const std::string* password)
{
    TABItem* entry = FindByAddress(ownBook_, settings_.Read(TLogdeskText::LogCollectorIP), {acCollector});
    if (!entry)
        return;
    if (port > 0)
        entry->SetInteger(abfPort, port);
    if (password)
        entry->SetText(abfPassword, *password);
    if (!ownBook_.SaveWith(settings_.GetPassPhrase()))
        ShowMessage(Msg(kUpdateFailedMessage), kMessageError);
}

// Counterpart of FillControls. The dump folder is not among these values because bbSendClick has
// stored it already, at a point where a refused name can still stop the sending.
void TforCollManage::StoreControls()
{
    config_.Write(TCollFlag::Trace, cbTraceFile->isChecked());
    config_.Write(TCollFlag::SavePasswd, cbSavePasswd->isChecked());
    config_.Write(TCollNumber::Buffer, tbBuffer->value());
    config_.Write(TCollNumber::DefaultPort, nePort->value());
    config_.Write(TCollNumber::Priority, cbPriorityLevel->currentIndex());
    // The erase option goes out as off whatever the box showed, and the box is cleared to match.
    cbEraseFirewallLogs->setChecked(false);
    config_.Write(TCollFlag::EraseFwLog, false);
    config_.Write(TCollFlag::KeepLocalCopy, cbKeepLocalCopy->isChecked());
    config_.Write(TCollFlag::BypassSyslog, cbBypassSyslog->isChecked());
    config_.Write(TCollNumber::NbItemsCache, neNumberItemsCache->value());
    config_.Write(TCollFlag::NoRotation, !gbLogPeriod->isChecked());
    config_.Write(TCollFlag::DropOlderTable, cbDropTables->isChecked());
    config_.Write(TCollFlag::DumpToSyslogFile, cbDropTableAsSyslog->isChecked());
    config_.Write(TCollNumber::KeepNbDay, neBDDNbDay->value());
    // The configuration holds the exclusions, so the unchecked names are collected; with every box
    // ticked the list is empty.
    std::vector<std::string> excluded;
    for (int i = 0; i < clbScannedLogs->count(); ++i)
        if (clbScannedLogs->item(i)->checkState() != Qt::Checked)
            excluded.push_back(QStringToAnsi(clbScannedLogs->item(i)->text()));
    config_.SetExcluded(excluded);
}

void TforCollManage::bbSendClick()
{
    // The collector takes its dump folder in an 8-bit field: a name it cannot
    // take is refused before anything is sent.
    try {
        config_.SetSyslogDumpDir(QStringToPath(eDumpDirectory->text()));
    } catch (const std::invalid_argument& refused) {
        ShowMessage(refused.what(), kMessageError);
        return;
    }
    try {
        if (!SendAddressBook())
            ShowMessage(Text(kAnErrorOccured) + " " + Text("sending address book"), kMessageError);
        // 1024 is turned down and 1025 passes. The field goes back to the default port, and the
        // sending carries on with that one.
        if (nePort->value() <= 1024) {
            ShowMessage(Text("Port must be superior to 1024"), kMessageWarning);
            nePort->setValue(TCollConfig::kDefaultPort);
        }
        const int32_t port = nePort->value();
        // Compared before StoreControls, which writes the new port into config_ and would make
        // both sides equal.
        const bool portChanged = port != config_.Read(TCollNumber::DefaultPort);
        StoreControls();
        settings_.SetLogCollectorPort(port);
        settings_.Write(TLogdeskNumber::LogCollectorThreadPriority, cbPriorityLevel->currentIndex());
        if (portChanged)
            UpdateOwnCollectorEntry(port, nullptr);
        // Raised before the send, so that the answer finds it however early it comes.
        applyPending_ = true;
        if (SendCdeToLogCollector("SETCONFCOLL " + config_.CommaText(), true)) {
            // With the port changed this connection is given up, so the dialog ends. When
            // CloseQuery is the caller, closing_ is already set and done() is not called a second
            // time.
            if (portChanged) {
                ShowMessage(Text("Port has been changed, connection lost"), kMessageInformation);
                modified_ = false;
                if (!closing_)
                    done(QDialog::Accepted);
                return;
            }
        } else {
            applyPending_ = false;
            ShowMessage(Text(kAnErrorOccured) + " " + Text("sending configuration"), kMessageError);
        }
        modified_ = false;
    } catch (const std::exception& error) {
        ShowMessage(Text("Operation failed") + " : " + ClassNameOf(error) + " " + error.what(), kMessageError);
    }
}

// Brings the book to the single local database entry the collector uses and tells whether anything
// changed. The first entry is kept and corrected; if there is none, one is made with the default
// password. The callback gets the number of surplus entries, so three entries ask about 2. A
// refusal leaves them in place, but the first is still corrected.
bool TforCollManage::NormaliseDatabaseEntries(TAddressBookV2& book, const std::string& defaultPassword,
                                              const std::function<bool(int surplus)>& confirmDeletion)
{
    bool changed = false;
    const int count = book.CountOfType(acDatabase);
    if (count > 1 && confirmDeletion(count - 1)) {
        // Goes from the last to the second, since removing from the front would shift the indexes
        // of those still to go. With three entries, 2 and then 1 are removed and 0 stays.
        for (int i = count - 1; i >= 1; --i)
            book.RemoveItem(book.GetItemOfType(acDatabase, i));
        changed = true;
    }
    if (count >= 1) {
        TABItem* entry = book.GetItemOfType(acDatabase, 0);
        if (entry->GetText(abfAddress) != kLocalAddress) {
            entry->SetText(abfAddress, kLocalAddress);
            entry->SetText(abfComment, "Collector manage only one local database");
            changed = true;
        }
        // If the address was corrected as well, the comment set here replaces the one about the
        // address.
        if (!SameText(entry->GetText(abfLogin), kDatabaseLogin)) {
            entry->SetText(abfLogin, kDatabaseLogin);
            entry->SetText(abfComment, "Connect only with login logdesk");
            changed = true;
        }
        return changed;
    }
    TABItem* entry = book.AddItem(acDatabase);
    entry->SetText(abfName, "Local Database");
    entry->SetText(abfAddress, kLocalAddress);
    entry->SetText(abfLogin, kDatabaseLogin);
    entry->SetText(abfPassword, defaultPassword);
    entry->SetText(abfComment, "Collector manage only one local database");
    return true;
}

void TforCollManage::EditAddressBook(bool databaseEntry)
{
    // A missing file is no error: the book then gets its database entry from
    // NormaliseDatabaseEntries and is written by the save below.
    if (QFile::exists(PathToQString(AddressBookPath())) && !collectorBook_->Open(connectionPassword_, true)) {
        ShowMessage(Text("The collector's address book cannot be read with the connection password."), kMessageError);
        return;
    }
    NormaliseDatabaseEntries(*collectorBook_, settings_.GetDefaultEntryPassword(TLocalEntryKind::Database),
                             [this](int surplus) {
                                 return ZelConfirm(Format(Text("The collector's address book holds %d more database "
                                                               "entries; the collector uses only the first one. "
                                                               "Delete the others?"),
                                                          {surplus}),
                                                   kMessageWarning);
                             });
    // Saved even if nothing was corrected, because the editor is given the file's path and not
    // this object; the book is read back from that file afterwards.
    if (!collectorBook_->SaveWith(connectionPassword_)) {
        ShowMessage(Msg(kUpdateFailedMessage), kMessageError);
        return;
    }
    TAddressBookV2Ckp editedBook(true, std::string());
    std::string passPhrase = connectionPassword_;
    std::string selected;
    ShowAddressBookEditor(editedBook, passPhrase, selected, nullptr,
                          uint8_t(1u << (databaseEntry ? acDatabase : acFirewall)), AddressBookPath(), false, false,
                          -1, this);
    collectorBook_->Open(connectionPassword_, false);
    // Counts as an edit even if nothing was changed in the editor, so closing the dialog sends the
    // book again.
    modified_ = true;
}

// Changes the password in two steps: the book is saved under the new password and sent, then
// CHNGMASTPASS goes out. The change is complete only when HandleReply gets the answer, so
// newPassword_ is kept until then and the status line stays animated.
void TforCollManage::butChangeConnPasswdClick()
{
    Trace("butChangeConnPasswdClick()");
    const bool exists = QFile::exists(PathToQString(AddressBookPath()));
    // The book is opened under the old password first, because SaveWith writes out what the object
    // holds; entries not read by then would be missing from the new file.
    if (exists && !collectorBook_->Open(connectionPassword_, true)) {
        ShowMessage(Msg(kUpdateFailedMessage), kMessageError);
        return;
    }
    // A password already entered is used as it is; otherwise the prompt opens now, and leaving it
    // empty ends the command without a message.
    if (butNewConnPasswd->Password.empty())
        butNewConnPasswd->Click();
    std::string password = butNewConnPasswd->Password;
    std::fill(butNewConnPasswd->Password.begin(), butNewConnPasswd->Password.end(), '\0');
    butNewConnPasswd->Password.clear();
    if (password.empty())
        return;
    if (!collectorBook_->SaveWith(password)) {
        ShowMessage(Msg(kUpdateFailedMessage), kMessageError);
        return;
    }
    newPassword_ = password;
    std::fill(password.begin(), password.end(), '\0');
    if (SendAddressBook() && SendCdeToLogCollector("CHNGMASTPASS " + newPassword_, true)) {
        SetStatus(Msg(kSendingMessage), true);
        return;
    }
    newPassword_.clear();
    ShowMessage(Msg(kUpdateFailedMessage), kMessageError);
}

std::string TforCollManage::StatusText() const
{
    return QStringToAnsi(labStatus->text());
}

// The animation runs only while the text stands for work in progress; a final text stops it.
void TforCollManage::SetStatus(const std::string& text, bool animate)
{
    labStatus->setText(Q(text));
    if (animate)
        timAuth->start();
    else
        timAuth->stop();
}

// Adds one dot per tick: "Sending" becomes "Sending.", "Sending..", "Sending..." and then
// "Sending" again. erase() takes up to five characters from the three dots on and stops at the end
// of the text. A message that already ends in three dots loses them on the first tick.
void TforCollManage::AnimateStatus()
{
    std::string text = StatusText();
    const size_t dots = text.find("...");
    if (dots == std::string::npos)
        text += ".";
    else
        text.erase(dots, 5);
    labStatus->setText(Q(text));
}

void TforCollManage::Log(const std::string& text)
{
    QTextDocument* document = memoLog->document();
    // Drops the oldest lines before appending, so the log stays within kMemoLines. An empty
    // document still counts as one block, so the text is tested as well.
    while (document->blockCount() > kMemoLines - 1 && !memoLog->toPlainText().isEmpty()) {
        QTextCursor cursor(document->firstBlock());
        cursor.select(QTextCursor::BlockUnderCursor);
        // The selection is stretched to the start of the next block to take the line break along;
        // otherwise an empty line would stay behind.
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    memoLog->appendPlainText(Q(Trim(text)));
    Trace(Trim(text));
}

void TforCollManage::Trace(const std::string& text) const
{
    TraceWhenActive(settings_, "- Manage collector - " + text);
}

// The status animation stops first, since the message box's event loop would let it run on behind
// the message.
void TforCollManage::ShowMessage(const std::string& text, uint8_t kind)
{
    timAuth->stop();
    Trace(text + " [screen msg]");
    ZelShowMessage(text, kind);
}

// Asks for data when a page first needs it. The configuration is asked for again as long as none
// has arrived. The passwords are asked for once, but passwordsAsked_ stays false after a failed
// send, so the next visit to the page tries again.
void TforCollManage::ShowRubric(QTreeWidgetItem* node)
{
    TforConfigurator::ShowRubric(node);
    // A page can be shown before the login is through, when no command may go out yet.
    if (!authenticated_)
        return;
    const int page = AbsoluteIndexOf(node);
    if (page == pgDatabase) {
        if (firstLoading_ && !SendCdeToLogCollector("GETCONFCOLL", true))
            ShowMessage(Text(kAnErrorOccured) + " " + Text("receiving configuration from Collector"), kMessageError);
        SendCdeToLogCollector("BDDSIZE", true);
    } else if (page == pgFirewalls) {
        if (firstLoading_ && !SendCdeToLogCollector("GETCONFCOLL", true))
            ShowMessage(Text(kAnErrorOccured) + " " + Text("receiving configuration from Collector"), kMessageError);
        if (!passwordsAsked_) {
            passwordsAsked_ = SendCdeToLogCollector("WANTMYSQLPASSWORDS", true);
            if (!passwordsAsked_)
                ShowMessage(Text(kAnErrorOccured) + " " + Text("receiving bdd passwords from Collector"),
                            kMessageError);
        }
    }
}

// Only notes the cancel; CloseQuery reads the flag and leaves out the sending.
void TforCollManage::CancelAction()
{
    cancelled_ = true;
}

void TforCollManage::IsModified(bool& modified)
{
    modified = modified_;
}

// closing_ is raised before anything else: a second call returns at once, bbSendClick does not
// call done() again, and a LogIn still waiting gives up.
bool TforCollManage::CloseQuery(int result)
{
    if (closing_)
        return true;
    closing_ = true;
    if (result == QDialog::Accepted)
        timRefresh->stop();
    setEnabled(false);
    // Unsent edits are applied on closing unless the user cancelled; without a login there is no
    // session to send them over.
    if (modified_ && !cancelled_ && authenticated_)
        bbSendClick();
    // WaitFor counts from construction, so the dialog's age is added: at 20000 ms the deadline is
    // 21500.
    WaitFor([this] { return !refreshing_; }, static_cast<int>(created_.elapsed()) + kCloseWaitMs);
    timRefresh->stop();
    timAuth->stop();
    setEnabled(true);
    // From here on late answers are dropped, so none reaches a dialog that has closed.
    client_->SetOnAnswer(nullptr);
    return true;
}
