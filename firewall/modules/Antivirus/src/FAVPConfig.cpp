/*
 * Shows and edits the settings of the antivirus engine, starts an update of its bases and follows
 * that update while it runs. Launch builds the window and Setup loads config_ through command_.
 * ModelToControls then fills the pages, and ControlsToModel writes them back on OK. The server
 * list works differently: its edits go into config_ at once, and ShowServers rebuilds the rows
 * from there. The busy_ flag, set around the commands, keeps the update timer, the report refresh
 * and OK from starting a second command meanwhile. CloseQuery compares config_ with its reference
 * copy and uploads only after a change, a check of the servers and a confirmation.
 */
#include "firewall/modules/Antivirus/src/FAVPConfig.h"
#include "compo/ZelControls.h"

#include "firewall/modules/Antivirus/src/FAVConfig.h"
#include "firewall/modules/Antivirus/src/ZELFlashLabel.h"

#include "firewall/modules/Antivirus/src/AVFormParts.h"

#include "compo/GlyphImageList.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "compo/PasswordButton.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Bits of the session level, tested through Can. Can is true when at least one bit of its mask is
// set, so a right that is needed in addition to another takes a second call with &&, not one
// combined mask.
constexpr uint32_t kModify = 0x1, kAdmin = 0x2, kOther = 0x400, kMaintenance = 0x2000;
// The order must match the header labels given to vstServers in the constructor, because these
// values serve as its column indexes.
enum { colHost, colService, colProtocol, colAnonymous, colUser, colPassword, colPath };
// The setting that holds the address of the engine vendor's site; none: no link.
constexpr const char* kVendorSiteSetting = "AntivirusVendorSite";
// The password cells show this, whatever the password's length.
const QString kPasswordMask = "********";

QString TextOf(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

// The edited message, or the default one when it holds no visible character.
std::string MessageOrDefault(const QLineEdit* edit)
{
    // Trimming serves the test only: a message with outer blanks is sent with them. Since the
    // default is put in before CloseQuery compares, a blank field counts as a change when the
    // loaded message differs from message 1695.
    return edit->text().trimmed().isEmpty() ? GlobalTranslationContainer().GetMessage(1695)
                                            : QStringToAnsi(edit->text());
}

// Marks the window busy while one of its commands waits for its answer.
class TBusy {
public:
    // Guards must not be nested on one flag: the inner destructor would clear it while the outer
    // command still runs. That is why callers close the guard's block before they call another
    // method that tests busy_.
    explicit TBusy(bool& flag) : flag_(flag) { flag_ = true; }
    ~TBusy() { flag_ = false; }

private:
    bool& flag_;
};

// A host or a service of the objects database in place of name, chosen
// from the one of that name when the session's objects hold it.
bool ChooseServerObject(TFirewallSession* session, TSelectKinds kinds, std::string& name)
{
    // The name goes in as the preselection and comes out as the choice. It is written only after
    // the dialog succeeded with at least one object, so a cancelled choice leaves the caller's
    // text as it was.
    TFWObjectV2Select request(kinds, 0, 0, TSelectScopes(3));
    TFWObjectV2List& objects = session->GetObjectList();
    if (TFWObjectV2* current = kinds == skHosts ? static_cast<TFWObjectV2*>(objects.GetHosts().FindByName(name, false))
                                                : static_cast<TFWObjectV2*>(objects.GetServices().FindByName(name, false)))
        request.Objects.push_back(current);
    if (!IObjectsDB::NObjectsSelect(session, &request) || request.Objects.empty())
        return false;
    name = request.Objects.front()->GetDisplayName();
    return true;
}

// What a server's user name may hold: blanks, "-", digits, letters, "_"
// and the characters 128 to 255; anything else typed is dropped with a beep.
class TUserNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Built once, at the first validation. The loop adds the upper half of the byte range, so
        // the test works on the ANSI bytes of the text, not on its Unicode characters.
        static const std::string allowed = [] {
            std::string set = " -_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
            for (int c = 128; c < 256; ++c)
                set += char(c);
            return set;
        }();
        // The whole text is checked at each change, not just the new key. One refused character
        // makes the input Invalid, and the line edit then rejects that change entirely, so a paste
        // with one bad character inserts nothing. Empty text passes here; ValidateServers deals
        // with a missing user name.
        for (char c : QStringToAnsi(input)) {
            KeepKeyInSet(c, allowed, [] { QApplication::beep(); });
            if (c == 0)
                return Invalid;
        }
        return Acceptable;
    }
};

// The in-place editors of the server list: the protocol chosen among its
// names, the user name filtered, the path as typed; no other cell.
class TServerCellEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        switch (index.column()) {
        case colProtocol: {
            // The default delegate code moves the text between cell and combo box, so the entries
            // must be spelled as ShowServers writes them. Both take ServerProtocolText for that
            // reason. The chosen text then reaches the model through ServerCellEdited.
            auto* list = new QComboBox(parent);
            list->setObjectName("cbServerProtocol");
            for (uint8_t protocol : { kServerFtp, kServerHttp, kServerHttps })
                list->addItem(ServerProtocolText(protocol));
            return list;
        }
        case colUser: {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName("edServerUser");
            edit->setValidator(new TUserNameValidator(edit));
            return edit;
        }
        case colPath:
            return QStyledItemDelegate::createEditor(parent, option, index);
        default:
            // With no editor these cells cannot be typed in. Host and service are chosen by
            // ServerCellChosen, the password is asked by ServerCellClicked, and the anonymous flag
            // is toggled.
            return nullptr;
        }
    }
    // The "Anonymous user" cell shows its picture alone, centred.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != colAnonymous) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style would place the icon at its decoration position, so it is taken out of the
        // option first. The style then draws only the cell's background and selection, and the
        // icon is painted over it in the centre.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QIcon picture = cell.icon;
        cell.icon = QIcon();
        cell.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* view = option.widget;
        (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        picture.paint(painter, option.rect, Qt::AlignCenter,
                      option.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled);
    }
};

} // namespace

TforAVPConfiguration::TforAVPConfiguration(QWidget* owner)
    : TforConfigurator(owner)
    , config_(true)
{
    setObjectName("forAVPConfiguration");
    setWindowTitle("Antivirus configuration");
    resize(900, 500);
    Splitter1->setSizes({ 150, 750 });
    SetSendMode(true);

    // The order in which the pages are added is their index: Global is 0 and Servers is 3. Setup
    // lists its pictures in the same order and FocusServer selects page 3 by number, so a page
    // that is added or moved means a change in both.
    QWidget* global = AddRubricPage(*this, nullptr, "Global", nullptr);
    auto* globalLayout = static_cast<QVBoxLayout*>(global->layout());
    cbEnabled = new QCheckBox("Enable antivirus", global);
    globalLayout->addWidget(cbEnabled);
    auto* policy = new QGroupBox("Policy security", global);
    policy->setObjectName("gbPolicy");
    cbPassOnFailed = new QCheckBox("Pass on failed", policy);
    (new QVBoxLayout(policy))->addWidget(cbPassOnFailed);
    globalLayout->addWidget(policy);
    labBigStatus = new TFlashLabel(global);
    QFont big = labBigStatus->font();
    big.setPointSize(13);
    big.setBold(true);
    labBigStatus->setFont(big);
    labBigStatus->setWordWrap(true);
    globalLayout->addWidget(labBigStatus);
    // The engine vendor's logo: a click opens the vendor's site (an address of the settings).
    imgLogo = new QLabel(global);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setPixmap(EngineLogo(kAVKaspersky));
    imgLogo->setCursor(Qt::PointingHandCursor);
    imgLogo->installEventFilter(this);
    globalLayout->addWidget(imgLogo);
    globalLayout->addStretch();

    QWidget* file = AddRubricPage(*this, nullptr, "File", nullptr);
    auto* fileLayout = static_cast<QVBoxLayout*>(file->layout());
    const TArchiveFlags archives = ArchiveFlags("cbPacked", "cbArchives", fileLayout, file);
    cbPacked = archives.Packed;
    cbArchives = archives.Archives;
    cbSelfExtArchives = FlagWithInfo("cbSelfExtArchives", "Analyse self extracting files",
        "Enable antivirus to check for viruses in self extracting archives", fileLayout, file);
    fileLayout->addStretch();

    QWidget* update = AddRubricPage(*this, nullptr, "Update", nullptr);
    auto* updateLayout = static_cast<QVBoxLayout*>(update->layout());
    gbUpdate = new QGroupBox("Update", update);
    auto* updateBox = new QVBoxLayout(gbUpdate);
    bUpdateNow = new QPushButton("Update now", gbUpdate);
    bUpdateNow->setMaximumWidth(120);
    updateBox->addWidget(bUpdateNow);
    auto* statusRow = new QHBoxLayout;
    auto* downloadStatus = new QLabel("Download status:", gbUpdate);
    downloadStatus->setObjectName("labDownloadStatus");
    statusRow->addWidget(downloadStatus);
    labBDStatus = new TFlashLabel(gbUpdate);
    labBDStatus->FlashParams = {500, 100};
    statusRow->addWidget(labBDStatus, 1);
    updateBox->addLayout(statusRow);
    labBigStatus->FlashParams = {1000, 200};
    auto* lastSuccess = new QGroupBox("Last success update", update);
    lastSuccess->setObjectName("gbLastSuccess");
    labLastSuccess = new QLabel(lastSuccess);
    (new QVBoxLayout(lastSuccess))->addWidget(labLastSuccess);
    auto* lastStatus = new QGroupBox("Last update status", update);
    lastStatus->setObjectName("gbLastStatus");
    labLastStatus = new QLabel(lastStatus);
    (new QVBoxLayout(lastStatus))->addWidget(labLastStatus);
    for (QGroupBox* group : { gbUpdate, lastSuccess, lastStatus })
        updateLayout->addWidget(group);
    updateLayout->addStretch();

    QWidget* servers = AddRubricPage(*this, nullptr, "Servers", nullptr);
    auto* serversRow = new QHBoxLayout;
    vstServers = new QTreeWidget(servers);
    vstServers->setRootIsDecorated(false);
    vstServers->setHeaderLabels({ "Host", "Service", "Protocol", "Anonymous user", "User", "Password", "Path" });
    vstServers->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vstServers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstServers->setItemDelegate(new TServerCellEditor(vstServers));
    TImageList serverPictures(16, 16);
    const uint16_t serverGlyphs[] = { nrUser_16x16, nrKey_16x16 };
    FillGlyphImageList(serverPictures, serverGlyphs, true, rs16x16);
    // ShowServers picks by position: 0, the user picture, marks an anonymous server and 1, the
    // key, one with credentials.
    for (int i = 0; i < serverPictures.Count(); ++i)
        ilServers.push_back(serverPictures.Picture(i));
    serversRow->addWidget(vstServers, 1);
    auto* serverButtons = new QVBoxLayout;
    bAdd = new QPushButton("Add", servers);
    bRemove = new QPushButton("Remove", servers);
    bUp = new QPushButton("Up", servers);
    bDown = new QPushButton("Down", servers);
    for (QPushButton* b : { bAdd, bRemove, bUp, bDown })
        serverButtons->addWidget(b);
    serverButtons->addStretch();
    serversRow->addLayout(serverButtons);
    static_cast<QVBoxLayout*>(servers->layout())->addLayout(serversRow);

    QWidget* schedule = AddRubricPage(*this, nullptr, "Schedule",
        "The scheduling of updates can be <b>continuous</b> so that the firewall will download updates following "
        "<b>Kaspersky</b> update rate.");
    auto* scheduleLayout = static_cast<QVBoxLayout*>(schedule->layout());
    cbSchedule = new QCheckBox("Enable schedule update", schedule);
    scheduleLayout->addWidget(cbSchedule);
    auto* frequencyForm = new QFormLayout;
    cbFrequency = new QComboBox(schedule);
    // The position in this list is the TUdFreq value minus one. ModelToControls subtracts one and
    // ControlsToModel adds it back, so the entries must keep the order of the enumeration.
    for (int number : { 1709, 983, 984, 985 })
        cbFrequency->addItem(TextOf(number));
    AddNamedRow(frequencyForm, "labFrequency", "Frequence:", cbFrequency);
    scheduleLayout->addLayout(frequencyForm);
    panDetail = new QWidget(schedule);
    auto* detail = new QVBoxLayout(panDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    auto* time = new QGroupBox("Time", panDetail);
    time->setObjectName("gbTime");
    auto* timeForm = new QFormLayout(time);
    edHour = NumberEdit(0, 23, 0, time);
    edMinute = NumberEdit(0, 59, 0, time);
    AddNamedRow(timeForm, "labHour", "Hour:", edHour);
    AddNamedRow(timeForm, "labMinute", "Minute:", edMinute);
    detail->addWidget(time);
    panDay = new QWidget(panDetail);
    auto* dayForm = new QFormLayout(panDay);
    dayForm->setContentsMargins(0, 0, 0, 0);
    cbDay = new QComboBox(panDay);
    // Seven consecutive messages give the seven days. As with the frequency, the list position is
    // the TUdDay value minus one: message 986 sits at index 0 and stands for day value 1.
    for (int number = 986; number <= 992; ++number)
        cbDay->addItem(TextOf(number));
    AddNamedRow(dayForm, "labDay", "Day:", cbDay);
    detail->addWidget(panDay);
    panMonthDay = new QWidget(panDetail);
    auto* monthForm = new QFormLayout(panMonthDay);
    monthForm->setContentsMargins(0, 0, 0, 0);
    edMonthDay = NumberEdit(1, 30, 1, panMonthDay);
    AddNamedRow(monthForm, "labMonthDay", "Month day:", edMonthDay);
    detail->addWidget(panMonthDay);
    scheduleLayout->addWidget(panDetail);
    scheduleLayout->addStretch();

    QWidget* report = AddRubricPage(*this, nullptr, "Report", nullptr);
    auto* reportLayout = static_cast<QVBoxLayout*>(report->layout());
    mReport = new QPlainTextEdit(report);
    mReport->setReadOnly(true);
    reportLayout->addWidget(mReport, 1);
    bRefresh = new QPushButton("Refresh", report);
    bRefresh->setMaximumWidth(100);
    reportLayout->addWidget(bRefresh);

    QWidget* advanced = AddRubricPage(*this, nullptr, "Advanced",
        "The messages you can enter below are <b>restricted</b> to plain ASCII (Character ascii code from 32 to 127 "
        "in decimal).");
    auto* advancedLayout = static_cast<QVBoxLayout*>(advanced->layout());
    const TVirusMessageGroup smtp = VirusMessageGroup("Smtp", "SMTP Service antivirus message", 421, true, advancedLayout, advanced);
    edSmtpCode = smtp.Code;
    edSmtpMessage = smtp.Message;
    edPop3Message = VirusMessageGroup("Pop3", "POP3 Service antivirus message", 0, true, advancedLayout, advanced).Message;
    advancedLayout->addStretch();

    // The translator finds the controls by these names; the lists of messages are translated already.
    for (const auto& [control, name] : std::initializer_list<std::pair<QWidget*, const char*>> {
             { cbEnabled, "cbEnabled" }, { cbPassOnFailed, "cbPassOnFailed" }, { gbUpdate, "gbUpdate" },
             { bUpdateNow, "bUpdateNow" }, { vstServers, "vstServers" }, { bAdd, "bAdd" }, { bRemove, "bRemove" },
             { bUp, "bUp" }, { bDown, "bDown" }, { cbSchedule, "cbSchedule" }, { bRefresh, "bRefresh" } })
        control->setObjectName(name);
    // Five seconds between two looks at the update's state. The timer is only prepared here;
    // ShowRunning starts it and ShowUpdateState stops it.
    timAVPUpdateState.setInterval(5000);
    connect(&timAVPUpdateState, &QTimer::timeout, this, &TforAVPConfiguration::TimerTick);
    // The large label of the first page mirrors the download status.
    labBDStatus->OnFlashStateChange = [this](bool state, const TFlashParams& params, const QString& caption) {
        // When flashing ends the caption is dropped, so the first page shows text only while the
        // download status flashes. A plain text set on labBDStatus without flashing, such as a
        // failure message, is not mirrored by this handler.
        labBigStatus->setText(state ? caption : QString());
        labBigStatus->FlashParams = params;
        labBigStatus->SetFlash(state);
    };
    connect(cbEnabled, &QCheckBox::toggled, this, &TforAVPConfiguration::UpdateControls);
    connect(cbSchedule, &QCheckBox::toggled, this, &TforAVPConfiguration::UpdateControls);
    connect(cbFrequency, &QComboBox::currentIndexChanged, this, &TforAVPConfiguration::ShowFrequencyPanels);
    connect(bUpdateNow, &QPushButton::clicked, this, &TforAVPConfiguration::UpdateNow);
    connect(bRefresh, &QPushButton::clicked, this, &TforAVPConfiguration::RefreshReport);
    connect(bAdd, &QPushButton::clicked, this, &TforAVPConfiguration::AddServer);
    connect(bRemove, &QPushButton::clicked, this, &TforAVPConfiguration::RemoveServer);
    connect(bUp, &QPushButton::clicked, this, [this] { MoveServer(-1); });
    connect(bDown, &QPushButton::clicked, this, [this] { MoveServer(1); });
    connect(vstServers, &QTreeWidget::currentItemChanged, this, &TforAVPConfiguration::UpdateServerButtons);
    connect(vstServers, &QTreeWidget::itemClicked, this, &TforAVPConfiguration::ServerCellClicked);
    connect(vstServers, &QTreeWidget::itemDoubleClicked, this, &TforAVPConfiguration::ServerCellChosen);
    connect(vstServers, &QTreeWidget::itemChanged, this, &TforAVPConfiguration::ServerCellEdited);
    // Without this, the keyboard focus could leave the list once an in-place editor closes.
    connect(vstServers->itemDelegate(), &QAbstractItemDelegate::closeEditor, vstServers,
            [this] { vstServers->setFocus(); });
    // The frequency list was filled before its signal was connected, so the panels have to be
    // matched to the first entry by hand.
    ShowFrequencyPanels();
}

TforAVPConfiguration::~TforAVPConfiguration() = default;

bool TforAVPConfiguration::Can(uint32_t rights) const
{
    // Without a session there are no rights, so the controls can be evaluated before Setup has
    // run. With one, a single common bit is enough: for the mask kAdmin | kOther (0x402), a level
    // of 0x401 passes through bit 0x400.
    return session_ && (session_->GetSessionLevel() & rights) != 0;
}

bool TforAVPConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    // The release on the logo is consumed even when the setting is empty, and nothing opens then.
    // The address is captured by value, so the failure handler does not depend on this function's
    // local variable when it runs.
    if (watched == imgLogo && event->type() == QEvent::MouseButtonRelease) {
        const std::string site = TTavrikConfiguration().ReadString(kVendorSiteSetting, "");
        if (!site.empty())
            HandToBrowser(AnsiToQString(site), this, [site] {
                ZelShowMessage(Format(TranslateResourceString("No web browser could be started to open the antivirus "
                                                              "vendor's site. Open this address in a web browser: %s"),
                                      {site}),
                               kMessageWarning);
            });
        return true;
    }
    return TforConfigurator::eventFilter(watched, event);
}

// Must run before the window is executed, since it creates command_ and sets session_, on which
// the rights depend. It loads the settings, shows them, and hides the session's wait window at the
// end.
void TforAVPConfiguration::Setup(TFirewallSession* session)
{
    session_ = session;
    // Global, file, update, servers, schedule, report, advanced.
    const uint16_t glyphs[] = {nrGlobal_16x16, nrFiles_32x32, nrRefresh_16x16, nrAuthorized_Servers_16x16,
                               nrChrono_32x32, nrLogs_16x16, nrAdvanced_16x16};
    SetRubricImages(glyphs);
    TTranslator* translator = AttachRubricTranslator(*this, "Translator");
    TranslateColumnTitles(*translator, *vstServers);
    // The three choosers are filled in only when still empty, so handlers assigned before Setup
    // stay in force.
    if (!SelectHost)
        SelectHost = [this](std::string& host) { return ChooseServerObject(session_, skHosts, host); };
    if (!SelectService)
        SelectService = [this](std::string& service) { return ChooseServerObject(session_, skTcpServices, service); };
    if (!AskPassword)
        AskPassword = [this](std::string& password) {
            // A hidden password button is used only for its dialog; Click opens it as if the user
            // had pressed the button. The password is copied out even when the dialog was not
            // accepted, so a caller must test the result before using it, as ServerCellClicked
            // does.
            TZELPasswordButton asking(this);
            asking.hide();
            asking.DoubleInput = true;
            asking.Repository = TModuleBinding::ProgramRepository();
            asking.Click();
            password = asking.Password;
            return asking.Accepted();
        };
    command_ = std::make_unique<TZELCmdAntivirus>(session_);
    bool loaded;
    {
        TBusy busy(busy_);
        loaded = command_->DownloadConfiguration(config_);
    }
    if (loaded)
        ModelToControls();
    // Needed even after ModelToControls: a check box signals only when its state changes, so
    // settings equal to the initial state would never trigger this, and neither BaseInstalled nor
    // the session's rights have a signal of their own.
    UpdateControls();
    UpdateServerButtons();
    if (IWaitForm* wait = session_->WaitForm())
        wait->HideWait(true);
}

void TforAVPConfiguration::Launch(TFirewallSession* session)
{
    if (!session)
        return;
    TforAVPConfiguration form;
    form.Setup(session);
    form.exec();
}

void TforAVPConfiguration::ModelToControls()
{
    cbEnabled->setChecked(config_.Enabled);
    cbPassOnFailed->setChecked(config_.PassOnFailed);
    ShowUpdateState(config_.Updater);
    cbPacked->setChecked(config_.AnalyzedObjects.Packed);
    cbArchives->setChecked(config_.AnalyzedObjects.Archives);
    cbSelfExtArchives->setChecked(config_.AnalyzedObjects.SelfExtArchives);
    ShowServers();
    const TAVPUpdateSchedulerConfig& scheduler = config_.Scheduler;
    cbSchedule->setChecked(scheduler.Active);
    // No frequency has no entry in the list, so the selection stays as it is.
    if (scheduler.Frequency != TUdFreq::None)
        cbFrequency->setCurrentIndex(int(scheduler.Frequency) - 1);
    // Time is a fraction of a day, and fmod drops whole days. Example: 0.75 gives 1080 minutes,
    // shown as 18:00. Rounding matters because most times have no exact binary fraction: 13:35 is
    // 815 minutes and may compute as 814.9999, which truncation would show as 13:34.
    const int minutes = int(std::lround(std::fmod(scheduler.Time, 1.0) * 24 * 60));
    edHour->setValue(minutes / 60);
    edMinute->setValue(minutes % 60);
    cbDay->setCurrentIndex(scheduler.Day == TUdDay::None ? 0 : int(scheduler.Day) - 1);
    edMonthDay->setValue(scheduler.MonthDay);
    mReport->setPlainText(AnsiToQString(config_.Updater.Report.Text()));
    edSmtpCode->setValue(config_.Services.SmtpVirusCode);
    edSmtpMessage->setText(AnsiToQString(config_.Services.SmtpVirusMessage));
    edPop3Message->setText(AnsiToQString(config_.Services.Pop3MailAdvisory));
}

void TforAVPConfiguration::ControlsToModel()
{
    config_.Enabled = cbEnabled->isChecked();
    config_.PassOnFailed = cbPassOnFailed->isChecked();
    config_.AnalyzedObjects.Packed = cbPacked->isChecked();
    config_.AnalyzedObjects.Archives = cbArchives->isChecked();
    config_.AnalyzedObjects.SelfExtArchives = cbSelfExtArchives->isChecked();
    TAVPUpdateSchedulerConfig& scheduler = config_.Scheduler;
    scheduler.Active = cbSchedule->isChecked();
    // With the schedule off, its details stay as they were loaded. With it on, only the fields the
    // chosen frequency uses are taken: time from Daily upwards, the day for Weekly, the day number
    // for Monthly. Hidden panels therefore never write their leftover values into config_.
    if (scheduler.Active) {
        scheduler.Frequency = TUdFreq(cbFrequency->currentIndex() + 1);
        if (scheduler.Frequency >= TUdFreq::Daily)
            TryEncodeTime(edHour->value(), edMinute->value(), 0, 0, scheduler.Time);
        if (scheduler.Frequency == TUdFreq::Weekly)
            scheduler.Day = TUdDay(cbDay->currentIndex() + 1);
        if (scheduler.Frequency == TUdFreq::Monthly)
            scheduler.MonthDay = uint8_t(edMonthDay->value());
    }
    config_.Services.SmtpVirusCode = edSmtpCode->value();
    config_.Services.SmtpVirusMessage = MessageOrDefault(edSmtpMessage);
    config_.Services.Pop3MailAdvisory = MessageOrDefault(edPop3Message);
}

// Recomputes every enabled state from the rights, the installed base and the two check boxes, so
// it can be called at any moment and in any order with the other events.
void TforAVPConfiguration::UpdateControls()
{
    const bool modify = Can(kModify);
    // Two groups of rights are kept apart, and both also need kModify. The first governs the
    // settings and the OK button, the second the update and its schedule. A session with kModify
    // and kMaintenance alone can press Update now but not OK; kAdmin with kModify opens both.
    const bool other = Can(kAdmin | kOther) && modify;
    const bool maintenance = Can(kAdmin | kMaintenance) && modify;
    const bool base = config_.BaseInstalled;
    cbEnabled->setEnabled(base && other);
    gbUpdate->setEnabled(maintenance);
    bOK->setEnabled(other);
    const bool on = cbEnabled->isChecked() && base && other;
    cbPassOnFailed->setEnabled(on);
    for (QWidget* control : std::initializer_list<QWidget*> { cbPacked, cbArchives, cbSelfExtArchives, edSmtpCode,
             edSmtpMessage, edPop3Message })
        control->setEnabled(on);
    vstServers->setEnabled(base && other);
    cbSchedule->setEnabled(base && maintenance);
    // Reads the enabled state set on the line before, so the two must stay in this order. The
    // frequency and its details follow a check box that is both ticked and usable.
    const bool scheduled = cbSchedule->isChecked() && cbSchedule->isEnabled() && base;
    for (QWidget* control : std::initializer_list<QWidget*> { cbFrequency, panDetail })
        control->setEnabled(scheduled);
    UpdateServerButtons();
}

void TforAVPConfiguration::ShowFrequencyPanels()
{
    const int frequency = cbFrequency->currentIndex() + 1;
    // The day panels lie inside panDetail, so hiding it for Continuous hides them as well. Daily
    // leaves the time alone, while Weekly and Monthly add one panel each.
    panDetail->setVisible(frequency != int(TUdFreq::Continuous));
    panDay->setVisible(frequency == int(TUdFreq::Weekly));
    panMonthDay->setVisible(frequency == int(TUdFreq::Monthly));
}

// Rebuilds all rows from config_, which keeps row number and model index equal; the other server
// methods rely on that. Every QTreeWidgetItem obtained before the call is destroyed by it and must
// not be used afterwards.
void TforAVPConfiguration::ShowServers()
{
    const int current = vstServers->indexOfTopLevelItem(vstServers->currentItem());
    // The rows are the model's: filling them is no edit.
    const QSignalBlocker quiet(vstServers);
    vstServers->clear();
    for (int i = 0; i < config_.UpdateServers.Count(); ++i) {
        const TAVPUpdateServerItem& server = config_.UpdateServers.Items(i);
        auto* row = new QTreeWidgetItem(vstServers);
        row->setText(colHost, AnsiToQString(server.Host));
        row->setText(colService, AnsiToQString(server.Service));
        row->setText(colProtocol, ServerProtocolText(server.Protocol));
        // Position in ilServers: 0 for anonymous, 1 for a user with a password.
        const size_t picture = server.Credentials.Anonymous ? 0 : 1;
        if (picture < ilServers.size())
            row->setIcon(colAnonymous, ilServers[picture]);
        row->setText(colUser, AnsiToQString(server.Credentials.User));
        row->setText(colPassword, server.Credentials.Password.empty() ? QString() : kPasswordMask);
        row->setText(colPath, AnsiToQString(server.Path));
        // editItem opens an editor only on an editable row. Since the list's own edit triggers are
        // off, ServerCellClicked alone decides when editing starts.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        if (server.Credentials.Anonymous)
            for (int column : { colUser, colPassword })
                row->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // The selection is restored by row number, not by server. After row 1 of three is removed, the
    // former row 2 is selected in its place; after the last row is removed, nothing is.
    if (current >= 0 && current < vstServers->topLevelItemCount())
        vstServers->setCurrentItem(vstServers->topLevelItem(current));
    // The blocked signals include the change of current row, so the buttons must be updated by
    // hand.
    UpdateServerButtons();
}

void TforAVPConfiguration::UpdateServerButtons()
{
    const bool other = Can(kAdmin | kOther) && Can(kModify);
    const bool focused = vstServers->currentItem() != nullptr;
    bAdd->setEnabled(other && config_.UpdateServers.Count() < TAVPUpdateServerList::MaxCount);
    bRemove->setEnabled(other && focused);
    bUp->setEnabled(other && focused);
    bDown->setEnabled(other && focused);
}

void TforAVPConfiguration::FocusServer(int row, int column)
{
    // Index of the Servers page. It is brought up first so that the user sees the cell the
    // following message is about.
    SelectRubric(3);
    vstServers->setFocus();
    vstServers->setCurrentItem(vstServers->topLevelItem(row), column);
}

// Checks the model and stops at the first incomplete server, going through host, service, user and
// password in that order. User and password are required only of servers that are not anonymous.
// Adding a server and starting an update skip the search for duplicates; OK asks for it.
bool TforAVPConfiguration::ValidateServers(bool checkDuplicates)
{
    const TAVPUpdateServerList& list = config_.UpdateServers;
    for (int i = 0; i < list.Count(); ++i) {
        const TAVPUpdateServerItem& server = list.Items(i);
        int column = -1, message = 0;
        if (server.Host.empty())
            column = colHost, message = 1646;
        else if (server.Service.empty())
            column = colService, message = 1647;
        else if (!server.Credentials.Anonymous && server.Credentials.User.empty())
            column = colUser, message = 1648;
        else if (!server.Credentials.Anonymous && server.Credentials.Password.empty())
            column = colPassword, message = 1649;
        // Zero means that the server is complete. Example: a host without a service gives column 1
        // and message 1647, and the focus goes to that cell before the message appears.
        if (message) {
            FocusServer(i, column);
            ZelShowMessage(GlobalTranslationContainer().GetMessage(message), kMessageError);
            return false;
        }
    }
    if (checkDuplicates)
        for (int i = 0; i < list.Count(); ++i)
            for (int j = i + 1; j < list.Count(); ++j)
                if (list.Items(i).SameServer(list.Items(j))) {
                    // The later one of the pair gets the focus: if rows 0 and 2 name the same
                    // server, row 2 is selected.
                    FocusServer(j, colHost);
                    ZelShowMessage(GlobalTranslationContainer().GetMessage(1778), kMessageError);
                    return false;
                }
    return true;
}

void TforAVPConfiguration::AddServer()
{
    // A new server is accepted only once the present ones are complete. The new one starts with
    // nothing but its host filled in here; the rest is entered in its cells.
    if (!ValidateServers(false))
        return;
    std::string host;
    if (!SelectHost(host) || host.empty())
        return;
    TAVPUpdateServerItem server;
    server.Host = host;
    config_.UpdateServers.Add(server);
    ShowServers();
    // ShowServers has restored the previous selection, so the new row has to be selected
    // explicitly.
    vstServers->setCurrentItem(vstServers->topLevelItem(vstServers->topLevelItemCount() - 1));
}

void TforAVPConfiguration::RemoveServer()
{
    const int row = vstServers->indexOfTopLevelItem(vstServers->currentItem());
    // With no current row the index is -1 and nothing is deleted.
    if (row < 0)
        return;
    config_.UpdateServers.Delete(row);
    ShowServers();
}

void TforAVPConfiguration::MoveServer(int by)
{
    const int row = vstServers->indexOfTopLevelItem(vstServers->currentItem());
    const int to = row + by;
    // Both ends are covered: the first row cannot go up, nor the last one down. Example with three
    // servers: moving row 2 by 1 gives 3, which equals the count, and is ignored.
    if (row < 0 || to < 0 || to >= config_.UpdateServers.Count())
        return;
    config_.UpdateServers.Move(row, to);
    ShowServers();
    // Lets the selection follow the moved server, since ShowServers kept the old row number.
    // Repeated presses of Up or Down thus carry the same server along.
    vstServers->setCurrentItem(vstServers->topLevelItem(to));
}

bool TforAVPConfiguration::CanEditServers() const
{
    return Can(kAdmin | kOther) && Can(kModify);
}

void TforAVPConfiguration::ToggleAnonymous(QTreeWidgetItem* row)
{
    // The index is looked up before ShowServers deletes the row. User and password stay stored
    // while the server is anonymous, so toggling back brings them up again.
    TUserPassword& credentials = config_.UpdateServers.Items(vstServers->indexOfTopLevelItem(row)).Credentials;
    credentials.Anonymous = !credentials.Anonymous;
    ShowServers();
}

// Handles the cells that react to a single click; host and service wait for a double click. The
// user and password of an anonymous server do not react, which matches their greyed text.
void TforAVPConfiguration::ServerCellClicked(QTreeWidgetItem* row, int column)
{
    if (!row || !CanEditServers())
        return;
    const int index = vstServers->indexOfTopLevelItem(row);
    TAVPUpdateServerItem& server = config_.UpdateServers.Items(index);
    switch (column) {
    case colAnonymous:
        ToggleAnonymous(row);
        break;
    case colPassword: {
        std::string password;
        // The order of the test matters: for an anonymous server the password dialog is not opened
        // at all. The password goes straight into the model, and the rebuilt row shows only the
        // mask.
        if (!server.Credentials.Anonymous && AskPassword(password)) {
            server.Credentials.Password = password;
            ShowServers();
        }
        vstServers->setFocus();
        break;
    }
    case colUser:
        if (!server.Credentials.Anonymous)
            vstServers->editItem(row, column);
        break;
    case colProtocol:
    case colPath:
        vstServers->editItem(row, column);
        break;
    default:
        break;
    }
}

void TforAVPConfiguration::ServerCellChosen(QTreeWidgetItem* row, int column)
{
    if (!row || !CanEditServers())
        return;
    TAVPUpdateServerItem& server = config_.UpdateServers.Items(vstServers->indexOfTopLevelItem(row));
    if (column == colAnonymous) {
        ToggleAnonymous(row);
        return;
    }
    std::string* text = column == colHost ? &server.Host : column == colService ? &server.Service : nullptr;
    if (!text)
        return;
    // The dialog works on a copy that starts with the present name, so a cancelled or empty choice
    // leaves the server unchanged.
    std::string chosen = *text;
    if ((column == colHost ? SelectHost : SelectService)(chosen) && !chosen.empty()) {
        *text = chosen;
        ShowServers();
    }
}

void TforAVPConfiguration::ServerCellEdited(QTreeWidgetItem* row, int column)
{
    // Reached when an in-place editor stores its text. Rows filled by ShowServers do not come
    // here, because it blocks the list's signals.
    TAVPUpdateServerItem& server = config_.UpdateServers.Items(vstServers->indexOfTopLevelItem(row));
    const std::string text = QStringToAnsi(row->text(column));
    // Writing the protocol cell below would otherwise signal another change and enter this method
    // again.
    const QSignalBlocker quiet(vstServers);
    if (column == colProtocol) {
        server.Protocol = StrToServerProtocol(text, kServerFtp);
        row->setText(column, ServerProtocolText(server.Protocol));
    } else if (column == colUser) {
        server.Credentials.User = text;
    } else if (column == colPath) {
        server.Path = text;
    }
}

void TforAVPConfiguration::ShowRunning()
{
    // The text is set before flashing starts, so the handler that mirrors it to the first page has
    // a caption to show.
    labBDStatus->setText(TextOf(996) + "...");
    labBDStatus->SetFlash(true);
    timAVPUpdateState.start();
}

void TforAVPConfiguration::ShowUpdateState(const TAVPUpdaterConfig& updater)
{
    if (updater.UpdateRunning) {
        // Called at each tick while an update runs, so an already flashing label is left alone
        // instead of being restarted.
        if (!labBDStatus->Flash())
            ShowRunning();
        return;
    }
    // Only a flashing label is cleared. A failure text put there by UpdateNow does not flash and
    // so survives this call.
    if (labBDStatus->Flash()) {
        labBDStatus->SetFlash(false);
        labBDStatus->clear();
    }
    timAVPUpdateState.stop();
    // Zero means no successful update is known; the label then keeps its text.
    if (updater.LastUpdate != 0)
        labLastSuccess->setText(AnsiToQString(DefaultDateTimeText(updater.LastUpdate)));
    labLastStatus->setText(TextOf(updater.LastUpdateSucceeded ? 1637 : 1636));
}

void TforAVPConfiguration::UpdateNow()
{
    if (!ValidateServers(false))
        return;
    // The update's state only: the edited settings stay as they are.
    TAVPConfig state(false);
    bool read;
    {
        TBusy busy(busy_);
        read = command_->ShowConfig(state);
    }
    if (!read) {
        labBDStatus->setText(TextOf(997));
        return;
    }
    // An update already running is restarted only after the user agrees. The guard above has ended
    // by now, so timer ticks can still be served while the question is open.
    if (state.Updater.UpdateRunning && !ZelConfirm(GlobalTranslationContainer().GetMessage(975), kMessageWarning))
        return;
    bool started;
    {
        TBusy busy(busy_);
        started = command_->Update(false, config_.Updater.ReplaceAll);
    }
    if (!started) {
        labBDStatus->setText(TextOf(997));
        return;
    }
    // Noted locally at once, without waiting for the next tick. From then on TimerTick brings the
    // real state.
    config_.Updater.UpdateRunning = true;
    ShowRunning();
}

void TforAVPConfiguration::TimerTick()
{
    // The timer can fire while another command waits for its answer. The tick is then simply
    // skipped, and the next one comes five seconds later.
    if (busy_)
        return;
    TAVPConfig state(false);
    bool read;
    {
        TBusy busy(busy_);
        read = command_->ShowConfig(state);
    }
    // A failed read does not stop the timer, so the state is asked for again at the next tick.
    if (!read)
        return;
    // Only the update's three state values are taken over. The rest of this temporary
    // configuration is ignored, so settings being edited are not overwritten.
    config_.Updater.UpdateRunning = state.Updater.UpdateRunning;
    config_.Updater.LastUpdate = state.Updater.LastUpdate;
    config_.Updater.LastUpdateSucceeded = state.Updater.LastUpdateSucceeded;
    ShowUpdateState(state.Updater);
    // Also runs on the tick that finds the update finished, so the report is read once more after
    // its end. The guard's block must be closed before this call, otherwise RefreshReport would
    // see busy_ and return at once.
    RefreshReport();
}

void TforAVPConfiguration::RefreshReport()
{
    if (busy_)
        return;
    // Disabled until the answer has come, so the user cannot ask for the report twice in a row.
    bRefresh->setEnabled(false);
    mReport->setPlainText(TextOf(982));
    TAVPConfig state(false);
    bool read;
    {
        TBusy busy(busy_);
        read = command_->GetReport(state);
    }
    if (read) {
        config_.Updater.Report = state.Updater.Report;
        mReport->setPlainText(AnsiToQString(state.Updater.Report.Text()));
    }
    bRefresh->setEnabled(true);
}

bool TforAVPConfiguration::SendConfiguration()
{
    // The state polling ends before the upload starts. Stopping the flash also empties the large
    // label of the first page through its handler.
    timAVPUpdateState.stop();
    labBDStatus->SetFlash(false);
    TBusy busy(busy_);
    // Starts as true, so the notice appears only when the proxy's state could be read and is off.
    // It is just information: the upload goes on in either case.
    bool proxyOn = true;
    if (config_.Enabled && IProxy::ProxySMTPState(session_, proxyOn) && !proxyOn)
        ZelShowMessage(GlobalTranslationContainer().GetMessage(393), kMessageInformation);
    return command_->UploadConfiguration(&config_);
}

bool TforAVPConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    // Returning false keeps the window open, so OK has no effect while a command is pending or
    // before Setup has created command_.
    if (busy_ || !command_)
        return false;
    ControlsToModel();
    const TAVPConfig& reference = *config_.Reference();
    // Compares only what this window edits. The update state and the report, which the timer
    // refreshes in config_, are left out, so a finished update does not count as a change.
    const bool changed = config_.Enabled != reference.Enabled || config_.PassOnFailed != reference.PassOnFailed
        || config_.ServersChanged() || config_.FilesChanged() || config_.ScheduleChanged() || config_.SmtpChanged()
        || config_.Pop3Changed();
    if (!changed) {
        // Closes with another result than OK. If done asks this method again, mrAbort takes the
        // first branch; the false returned here ends the original OK.
        done(mrAbort);
        return false;
    }
    // Comes after the test for changes, so untouched settings can be left with OK even when a
    // server is incomplete. After a refusal here or at the confirmation the window stays open with
    // its edits, and the next OK reads the controls again.
    if (!ValidateServers(true))
        return false;
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(650), 3))
        return false;
    // A failed upload closes the window with mrAbort, so the caller can tell it from a successful
    // OK.
    if (!SendConfiguration()) {
        done(mrAbort);
        return false;
    }
    return true;
}
