#include "firewall/modules/Zel/src/FZelConfiguration.h"
#include "firewall/modules/Zel/src/FAlarmReaction.h"
#include "firewall/modules/Zel/src/FZelDefConfig.h"
#include "firewall/modules/Zel/src/FZelDefProf.h"
#include "firewall/modules/Zel/src/FZelSigValue.h"

#include "compo/PersistentFormData.h"
#include "compo/Translator.h"
#include "compo/TypedTextCheck.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/HelpManager.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using OZEL::TZELConfig;

const char* const TforZelConfiguration::kDefaultOnlineHelp = "https://securitykb.tavrik.example/zel";

namespace {

constexpr int kMinimumWidth = 700;
constexpr int kMinimumHeight = 598;

// The pictures of the rubric tree by index: folders, pages, alarms, probes and lists.
QIcon RubricIcon(int image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case 7:
        return style->standardIcon(QStyle::SP_DirIcon);
    case 1:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 2:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    case 6:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 4: // an enabled plugin
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case 5: // a disabled plugin
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

bool Contains(const std::vector<QTreeWidgetItem*>& nodes, const QTreeWidgetItem* node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

const char* const kZelDescription
    = "<b>Zel</b> is the intrusion-prevention engine of the appliance. It analyses the traffic that the filter "
      "rules let through, protocol by protocol, and raises <b>alarms</b> whose action (block or pass) and level "
      "you choose per profile.<br><br>Each rule of the filter policy names the profile that analyses its "
      "traffic.";
const char* const kAlarmsHelp
    = "Alarms are saved into classification that contains contexts that themselves contains the alarms.";
const char* const kListsHelp
    = "The <b>blacklist</b> blocks the traffic of its hosts permanently, unlike the quarantine that alarm "
      "reactions fill for a limited time. Its <b>exclusion</b> list keeps hosts out of the blacklist. The "
      "<b>whitelist</b> holds hosts that are never put into the blacklist.";
const char* const kStatefulHelp
    = "The <b>TCP data tracking</b> module follows the state of every connection. Changing it takes effect only "
      "after the appliance has been restarted.";
const char* const kPluginsHelp
    = "Each <b>plugin</b> analyses one application protocol and raises the alarms of its context.";
const char* const kSignatureHelp = "Description of alarms in context signature category.";

} // namespace

TforZelConfiguration::TforZelConfiguration(QWidget* owner)
    : TforConfigurator(owner)
{
    setObjectName("forZelConfiguration");
    setWindowTitle("Zel configuration");
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(1000, 680);
    SetSendMode(true);
    SetConfirmOnCancel(true);

    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    RebootAppliance = [](TFirewallSession* session) { return ISystem::SystemReboot(session, nullptr); };
    EditReaction = [this](OZEL::TAlarmProperty& alarm) { return TforAlarmReaction::Execute(session_, alarm); };
    ChooseExportFile = [this](const TPath& defaultName) {
        return QStringToPath(QFileDialog::getSaveFileName(this, QString(), PathToQString(defaultName),
                                                          AnsiToQString(Message(1294)).replace('|', ";;")));
    };
    ChooseImportFile = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, QString(), QString(), AnsiToQString(Message(1294)).replace('|', ";;")));
    };
    NavigateHelp = [this](const std::string& address) {
        if (address.find("://") == std::string::npos) {
            wbAlarmHelp->setSource(QUrl::fromLocalFile(PathToQString(TPath(address))));
            return;
        }
        // The online page opens in the browser of the desktop, never inside the program.
        wbAlarmHelp->setHtml(QString("<p><a href=\"%1\">%1</a></p>").arg(AnsiToQString(address).toHtmlEscaped()));
    };
    DataFolder = TTavrikConfiguration::ProgramFolder().Bytes();

    ZelTranslator = new TTranslator(this);
    ZelTranslator->setObjectName("ZelTranslator");
    // The help pages come from the appliance's knowledge base in their own language.
    ZelTranslator->OnTranslateObject = [this](TTranslator&, QObject* component) { return component != wbAlarmHelp; };

    fraProfiles = new TfraProfiles(ClientArea());
    fraProfiles->setObjectName("fraProfiles");
    auto* top = new QVBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(fraProfiles);
    // The configurator's splitter goes below the profile strip.
    QLayout* base = ClientArea()->layout();
    base->removeWidget(Splitter1);
    top->addWidget(Splitter1, 1);
    static_cast<QBoxLayout*>(base)->addLayout(top);

    bApplyConfig = new QPushButton("Apply...", panValidate);
    bApplyConfig->setObjectName("bApplyConfig");
    if (auto* buttons = qobject_cast<QBoxLayout*>(panValidate->layout()))
        buttons->insertWidget(buttons->indexOf(bOK), bApplyConfig);
    panValidate->setFixedWidth(panValidate->width() * 3 / 2);
    connect(bApplyConfig, &QPushButton::clicked, this, [this] { bApplyConfigClick(); });
    disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });

    BuildPages();
    Splitter1->setSizes({200, 800});

    panWorkInProgress = new QWidget(this);
    panWorkInProgress->setObjectName("panWorkInProgress");
    panWorkInProgress->setAutoFillBackground(true);
    auto* progressLayout = new QVBoxLayout(panWorkInProgress);
    htmlWorkInProgress = new QLabel(panWorkInProgress);
    htmlWorkInProgress->setObjectName("htmlWorkInProgress");
    htmlWorkInProgress->setAlignment(Qt::AlignCenter);
    progressLayout->addWidget(htmlWorkInProgress, 1);
    panGauge = new QWidget(panWorkInProgress);
    panGauge->setObjectName("panGauge");
    auto* gaugeLayout = new QHBoxLayout(panGauge);
    auto* bar = new QProgressBar(panGauge);
    bar->setObjectName("gauge");
    gauge = bar;
    gaugeLayout->addWidget(bar);
    progressLayout->addWidget(panGauge);
    panWorkInProgress->hide();

    ApplyGridFontSettings(this);
    ZELModify = new TZELModify(this);
    ZELModify->AnalyseObjectIn = panDetails;
    // The title and the help texts follow the page shown; they are no edits.
    ZELModify->PalStandard.ParseTLabel = false;
    // The probe grid holds the probes themselves; the other trees are
    // refilled with each list or classification shown.
    ZELModify->OnVstGetText = [this](QTreeWidget* tree, QTreeWidgetItem* node, int column, std::string& cell) {
        if (tree == grZel)
            cell = QStringToAnsi(node->text(column));
    };
    ZELModify->OnParseControls = [this](QWidget* control, bool& doParse, bool& doParseIn, const std::string&) {
        if (control == tsPlugins || control == fraProfiles)
            doParse = doParseIn = false;
    };
    ZelTranslator->AttachToRepository();
    ZelTranslator->Translate();

    // The place and size of the last run, kept again when the window goes.
    new TPersistentFormData(this);
}

TforZelConfiguration::~TforZelConfiguration()
{
    SaveLayouts();
    // The grid lets go of the plugin before the configuration goes.
    ShowPlugin(nullptr);
}

std::string TforZelConfiguration::Tr(const std::string& text) const
{
    return ZelTranslator->TranslateText(text);
}

QWidget* TforZelConfiguration::AddPage(const char* name)
{
    auto* page = new QWidget(pcDetails);
    page->setObjectName(name);
    pcDetails->addTab(page, name);
    return page;
}

void TforZelConfiguration::BuildPages()
{
    tsZELHelp = AddPage("tsZELHelp");
    auto* zelLayout = new QVBoxLayout(tsZELHelp);
    htmlZELDescription = ConfiguratorHelpZone(AnsiToQString(Tr(kZelDescription)), tsZELHelp);
    htmlZELDescription->setObjectName("htmlZELDescription");
    zelLayout->addWidget(htmlZELDescription);
    auto* zelButtons = new QHBoxLayout;
    bZelDefaultConfig = new QPushButton("&Reset configuration...", tsZELHelp);
    bZelDefaultConfig->setObjectName("bZelDefaultConfig");
    bDefineDefaultProfiles = new QPushButton("Default profiles...", tsZELHelp);
    bDefineDefaultProfiles->setObjectName("bDefineDefaultProfiles");
    connect(bZelDefaultConfig, &QPushButton::clicked, this, [this] { bZelDefaultConfigClick(); });
    connect(bDefineDefaultProfiles, &QPushButton::clicked, this, [this] { bDefineDefaultProfilesClick(); });
    zelButtons->addWidget(bZelDefaultConfig);
    zelButtons->addWidget(bDefineDefaultProfiles);
    zelButtons->addStretch(1);
    zelLayout->addLayout(zelButtons);
    zelLayout->addStretch(1);

    tsGenericHelp = AddPage("tsGenericHelp");
    auto* genericLayout = new QVBoxLayout(tsGenericHelp);
    htmlRootNodeHelp = ConfiguratorHelpZone(QString(), tsGenericHelp);
    htmlRootNodeHelp->setObjectName("htmlRootNodeHelp");
    genericLayout->addWidget(htmlRootNodeHelp);
    panPluginsDefaultConfig = new QWidget(tsGenericHelp);
    panPluginsDefaultConfig->setObjectName("panPluginsDefaultConfig");
    panPluginsDefaultConfig->hide();
    genericLayout->addWidget(panPluginsDefaultConfig);
    genericLayout->addStretch(1);

    tsStatefulConnections = AddPage("tsStatefulConnections");
    tsStatefulFragments = AddPage("tsStatefulFragments");
    tsTranslation = AddPage("tsTranslation");
    tsRouting = AddPage("tsRouting");
    tsAnalyse = AddPage("tsAnalyse");
    BuildSettingsPages();
    BuildPluginPage();

    tsSignatures = AddPage("tsSignatures");
    auto* signatureLayout = new QVBoxLayout(tsSignatures);
    htmlSignatureHelp = ConfiguratorHelpZone(AnsiToQString(Tr(kSignatureHelp)), tsSignatures);
    htmlSignatureHelp->setObjectName("htmlSignatureHelp");
    signatureLayout->addWidget(htmlSignatureHelp);
    panSignatureAction = new QWidget(tsSignatures);
    panSignatureAction->setObjectName("panSignatureAction");
    auto* signatureActions = new QHBoxLayout(panSignatureAction);
    signatureActions->setContentsMargins(0, 0, 0, 0);
    bSignatureDefaults = new QPushButton("New signatures setup...", panSignatureAction);
    bSignatureDefaults->setObjectName("bSignatureDefaults");
    signatureActions->addWidget(bSignatureDefaults);
    signatureActions->addStretch(1);
    signatureLayout->addWidget(panSignatureAction);
    signatureLayout->addStretch(1);
    connect(bSignatureDefaults, &QPushButton::clicked, this, [this] { bSignatureDefaultsClick(); });

    tsAlarms = BuildAlarmPage();
    tsAddressList = BuildAddressListPage();
    TsPortProbe = BuildProbePage();
}

// ---- Exports

std::unique_ptr<TforZelConfiguration> TforZelConfiguration::Open(TFirewallSession* session, int32_t profileNumber,
                                                                 TZELConfig* config)
{
    if (!session)
        return nullptr;
    auto form = std::make_unique<TforZelConfiguration>();
    if (!form->Initialize(session, config, config ? -1 : profileNumber)
        || !form->command_->DownloadConfig(*form->config_, form->CurrentProfile()))
        return nullptr;
    QCoreApplication::processEvents();
    form->FormFirstShow();
    QCoreApplication::processEvents();
    return form;
}

bool TforZelConfiguration::Launch(TFirewallSession* session, int32_t profileNumber, TZELConfig* config)
{
    const std::unique_ptr<TforZelConfiguration> form = Open(session, profileNumber, config);
    return form && form->exec() == QDialog::Accepted;
}

bool TforZelConfiguration::LaunchClient(QWidget* host, TFirewallSession* session)
{
    if (!session || !host)
        return false;
    auto* form = new TforZelConfiguration(host);
    if (form->Initialize(session, nullptr) && form->command_->DownloadConfig(*form->config_, form->CurrentProfile()))
        form->FormShowAsClient(host);
    else
        form->deleteLater();
    return false;
}

// ---- Initialisation

bool TforZelConfiguration::Initialize(TFirewallSession* session, TZELConfig* config, int32_t profileNumber)
{
    session_ = session;
    TTranslatorRepository* repository = ZelTranslator->Repository();
    languageExtension_ = repository ? repository->GetCurrentLanguageExt() : std::string("ENG");
    std::string online = Trim(Registry->ReadString("OnlineHelp", kDefaultOnlineHelp));
    if (online.empty() || online.back() != '/')
        online += '/';
    // The pages are the base address, "/", the language and the page name.
    online.pop_back();
    helpManager_ = std::make_unique<THelpManager>(session->Name, online, languageExtension_);

    if (config) {
        config_ = config;
    } else {
        ownedConfig_ = std::make_unique<TZELConfig>();
        config_ = ownedConfig_.get();
    }
    command_ = std::make_unique<TZELCmd>(session);
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);

    if (Version() != 1 && !command_->GetProfileList(profiles_)) {
        command_->ShowErrorWarningMsg(false);
        return false;
    }
    // The strip shows the profile that is read: the one of that number, else the first.
    const int chosen = profiles_.IndexOfNumber(profileNumber);
    fraProfiles->Init(
        &profiles_, chosen >= 0 ? profiles_.GetItem(chosen) : nullptr, [this](TProfile* old, TProfile* profile, bool& accept) { ProfileChanging(old, profile, accept); },
        [this](TProfile* profile) { ProfileReset(profile); });

    const uint32_t level = session->GetSessionLevel();
    const bool modify = level & kModifyRight;
    const bool send = Version() < 3 ? modify : modify && (level & kZelRight);
    sendAllowed_ = send;
    bOK->setEnabled(send);
    fraProfiles->SetResetEnabled(modify);
    bApplyConfig->setEnabled(send);
    bAlarmDefaultConfig->setEnabled(send);
    panBlacklistAction->setEnabled(send);
    SetAlarmHelpCollapsed(true);
    return true;
}

void TforZelConfiguration::FormFirstShow()
{
    BuildRubricTree();
    LoadControls(CurrentProfile());
    AddPluginNodes();
    SelectRubric(0);
}

TProfile* TforZelConfiguration::CurrentProfile() const
{
    return Version() == 1 ? nullptr : fraProfiles->CurrentProfile();
}

bool TforZelConfiguration::HasModifyRight() const
{
    return session_ && (session_->GetSessionLevel() & kModifyRight);
}

int32_t TforZelConfiguration::Version() const
{
    return session_ ? session_->GetCommandVersion() : 0;
}

bool TforZelConfiguration::FirstProfileSelected() const
{
    return Version() == 1 || fraProfiles->CurrentProfile() == profiles_.First();
}

// ---- Rubric tree and pages

QTreeWidgetItem* TforZelConfiguration::AddNode(QTreeWidgetItem* parent, const std::string& text, int image)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRubrik);
    node->setText(0, AnsiToQString(text));
    SetNodeImage(node, image);
    return node;
}

void TforZelConfiguration::SetNodeImage(QTreeWidgetItem* node, int image)
{
    node->setIcon(0, RubricIcon(image));
    node->setData(0, kRubricImageRole, image);
}

void TforZelConfiguration::BuildRubricTree()
{
    ShowPlugin(nullptr);
    tvRubrik->clear();
    listNodes_.clear();
    pluginNodes_.clear();
    classificationNodes_.clear();
    nodeLists_ = nodeRouting_ = nodePlugins_ = nodeSignature_ = nodeConnections_ = nodeFragments_ = nullptr;
    nodeZel_ = AddNode(nullptr, Tr("ZEL"), 7);
    nodeAlarms_ = AddNode(nullptr, Tr("Alarms"), 7);
    if (Version() != 1)
        nodeLists_ = AddNode(nullptr, Tr("Lists"), 7);
    nodeStateful_ = AddNode(nodeZel_, Tr("Stateful"), 7);
    nodeTranslation_ = AddNode(nodeZel_, Tr("Translation"), 0);
    if (Version() < 6)
        nodeRouting_ = AddNode(nodeZel_, Tr("Routing"), 0);
    nodeAnalysis_ = AddNode(nodeZel_, Tr("Analysis"), 0);
    nodeProbe_ = AddNode(nullptr, Tr("Probe"), 2);
}

void TforZelConfiguration::RebuildListNodes()
{
    // Children before their parents: the exclusion list hangs below the blacklist.
    for (auto node = listNodes_.rbegin(); node != listNodes_.rend(); ++node)
        delete *node;
    listNodes_.clear();
    shownListKind_ = 0;
    if (!nodeLists_)
        return;
    QTreeWidgetItem* black = AddNode(nodeLists_, Tr("Blacklist"), 6);
    listNodes_ = {black, AddNode(black, Tr("Exclusion"), 6), AddNode(nodeLists_, Tr("Whitelist"), 6)};
}

OZEL::TAddressListKind TforZelConfiguration::KindOfListNode(const QTreeWidgetItem* node) const
{
    const auto at = std::find(listNodes_.begin(), listNodes_.end(), node);
    return at == listNodes_.end() ? 0 : OZEL::TAddressListKind(at - listNodes_.begin() + 1);
}

void TforZelConfiguration::RebuildStatefulNodes()
{
    delete nodeConnections_;
    delete nodeFragments_;
    nodeConnections_ = AddNode(nodeStateful_, Tr("Connections"), 0);
    nodeFragments_ = AddNode(nodeStateful_, Tr("Fragments"), 0);
}

void TforZelConfiguration::RebuildClassificationNodes()
{
    for (QTreeWidgetItem* node : classificationNodes_)
        delete node;
    classificationNodes_.clear();
    delete nodeSignature_;
    nodeSignature_ = nullptr;
    for (int i = 0; i < config_->Classifications.Count(); ++i) {
        const OZEL::TClassificationProperty* classification = config_->Classifications.GetItem(i);
        QTreeWidgetItem* node = nullptr;
        if (classification->Number == 0) {
            node = new QTreeWidgetItem;
            nodeAlarms_->insertChild(0, node);
            node->setText(0, AnsiToQString(classification->Name));
            SetNodeImage(node, 1);
        } else {
            if (!nodeSignature_)
                nodeSignature_ = AddNode(nodeAlarms_, Tr("Context signature"), 1);
            node = AddNode(nodeSignature_, classification->Name, 1);
        }
        classificationNodes_.push_back(node);
    }
    tvRubrik->expandAll();
    shownClassification_ = -1;
}

void TforZelConfiguration::ShowRubric(QTreeWidgetItem* node)
{
    UpdateTitle(node);
    const auto show = [this](QWidget* page) { pcDetails->setCurrentWidget(page); };
    const auto generic = [&](const char* help, bool pluginPanel) {
        htmlRootNodeHelp->setText(AnsiToQString(Tr(help)));
        panPluginsDefaultConfig->setVisible(pluginPanel);
        show(tsGenericHelp);
    };
    if (node == nodeConnections_)
        show(tsStatefulConnections);
    else if (node == nodeFragments_)
        show(tsStatefulFragments);
    else if (const OZEL::TAddressListKind kind = KindOfListNode(node)) {
        show(tsAddressList);
        ShowAddressList(kind);
    } else if (Contains(classificationNodes_, node)) {
        show(tsAlarms);
        ShowAlarmClassification(config_->Classifications.NumberOfName(QStringToAnsi(node->text(0))));
    } else if (node == nodeZel_)
        show(tsZELHelp);
    else if (node == nodeAlarms_)
        generic(kAlarmsHelp, false);
    else if (node == nodeLists_)
        generic(kListsHelp, false);
    else if (node == nodeStateful_)
        generic(kStatefulHelp, false);
    else if (node == nodeTranslation_)
        show(tsTranslation);
    else if (node == nodeRouting_)
        show(tsRouting);
    else if (node == nodeAnalysis_)
        show(tsAnalyse);
    else if (node == nodeProbe_)
        show(TsPortProbe);
    else if (node == nodePlugins_)
        generic(kPluginsHelp, Version() != 1);
    else if (OZEL::TPluginProperty* plugin = PluginOfNode(node)) {
        show(tsPlugins);
        ShowPlugin(plugin);
    }
    else if (node == nodeSignature_)
        show(tsSignatures);
}

void TforZelConfiguration::LoadControls(TProfile* profile)
{
    RebuildListNodes();
    RebuildStatefulNodes();
    RebuildClassificationNodes();
    FillSettings();
    FillProbeGrid();
    RefreshPluginNodes();
    config_->AddressList.Clear();
    FillAddressListView();
    ApplyCommandVersionRules(profile);
    ZELModify->StoreValues();
    SelectRubric(0);
}

void TforZelConfiguration::ApplyCommandVersionRules(TProfile* profile)
{
    const int32_t version = Version();
    const bool first = version == 1 || profile == profiles_.First();
    fraProfiles->setVisible(version != 1);
    bAlarmDefaultConfig->setVisible(version != 1);
    bApplyConfig->setVisible(version != 1);
    cxAlarm->setColumnHidden(acReaction, version == 1);
    cxAlarm->setColumnHidden(acDump, version == 1);
    if (version != 1) {
        // The lists and the probes are global to the appliance: edited with the first profile only.
        tsAddressList->setEnabled(first);
        TsPortProbe->setEnabled(first);
        bDefineDefaultProfiles->setEnabled(first);
    }
    bAddrListAdd->setEnabled(false);
    bAddrListRemove->setEnabled(false);
    ApplySettingsRules(first);
    cxAlarm->setColumnHidden(acVerified, version < 3);
    panSignatureAction->setVisible(version >= 3);
    bDefineDefaultProfiles->setVisible(version >= 6);
    cxAlarm->setColumnHidden(acSensible, version < 7);
    llAlarmHelpIndex->setVisible(version >= 2 && version <= 5);
    QCoreApplication::processEvents();
}

void TforZelConfiguration::SetEditingEnabled(bool enabled)
{
    tvRubrik->setEnabled(enabled);
    panValidate->setEnabled(enabled);
    pcDetails->setEnabled(enabled);
    fraProfiles->setEnabled(enabled);
}

void TforZelConfiguration::SetValidateButtonsEnabled(bool enabled)
{
    // Sending stays refused to a session without the rights.
    bApplyConfig->setEnabled(enabled && sendAllowed_);
    bOK->setEnabled(enabled && sendAllowed_);
    bCancel->setEnabled(enabled);
}

void TforZelConfiguration::ShowWorkInProgress(const std::string& text, int minimum, int position, int maximum)
{
    panWorkInProgress->setGeometry(width() / 4, height() * 3 / 8, width() / 2, height() / 4);
    panGauge->setVisible(minimum < maximum && maximum != 0);
    auto* bar = static_cast<QProgressBar*>(gauge);
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    htmlWorkInProgress->setText(AnsiToQString(text));
    panWorkInProgress->raise();
    panWorkInProgress->show();
}

void TforZelConfiguration::UpdateWorkInProgress(int position)
{
    static_cast<QProgressBar*>(gauge)->setValue(position);
    panWorkInProgress->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TforZelConfiguration::HideWorkInProgress()
{
    panWorkInProgress->hide();
}

bool TforZelConfiguration::ReloadProfile(TProfile* profile)
{
    if (!command_->DownloadConfig(*config_, Version() == 1 ? nullptr : profile))
        return false;
    LoadControls(profile);
    return true;
}

// ---- Sending

bool TforZelConfiguration::SendConfiguration(TProfile* profile)
{
    // The wait loops of the commands let events through: a second Send waits for the first.
    if (sending_)
        return false;
    struct TSending {
        bool& flag;
        explicit TSending(bool& f) : flag(f) { flag = true; }
        ~TSending() { flag = false; }
    } sending(sending_);

    // Everything is checked before anything is sent.
    if (!ValidateProbes())
        return false;
    CollectSettings();
    CollectProbes();
    // A rename needs no activation; a refused one stops the sending.
    const bool renamed = Version() == 1 || !profiles_.IsModified() || command_->RenameProfiles(profiles_);
    fraProfiles->RefreshTexts();
    if (!renamed)
        return false;
    const TSendStep alarms = SendAlarms(false, profile);
    if (alarms == TSendStep::Refused)
        return false;
    const TSendStep list = SendAddressList(false, profile);
    if (list == TSendStep::Refused)
        return false;
    bool sent = alarms == TSendStep::Sent || list == TSendStep::Sent;
    bool interim = true;
    bool reboot = false;
    if (ownedConfig_) {
        if (!command_->UploadConfig(*config_, profile))
            return false;
        sent = true;
        if (config_->DataTracking != dataTrackingAtLoad_) {
            reboot = ZelConfirm(Message(1001), mtConfirmation);
            interim = reboot;
        }
    }
    const bool activated = (sent || reboot) && command_->Activate();
    // The restart comes last, once the new configuration is active.
    if (reboot) {
        rebootDone_ = activated && RebootAppliance(session_);
        return rebootDone_;
    }
    return sent ? activated : interim;
}

void TforZelConfiguration::bOKClick()
{
    SetValidateButtonsEnabled(false);
    const bool sent = SendConfiguration(CurrentProfile());
    SetValidateButtonsEnabled(true);
    if (sent) {
        ZELModify->StoreValues();
        done(QDialog::Accepted);
    }
}

void TforZelConfiguration::bApplyConfigClick()
{
    // Apply sends as OK does: the typed text is checked first.
    if (!WindowTextFitsAnsi(this))
        return;
    SetValidateButtonsEnabled(false);
    if (SendConfiguration(CurrentProfile())) {
        ReloadProfile(CurrentProfile());
        if (rebootDone_) {
            SetValidateButtonsEnabled(true);
            DisableCancelConfirmation();
            done(QDialog::Accepted);
            return;
        }
    } else {
        ZelShowMessage(Message(1669), kMessageError);
    }
    SetValidateButtonsEnabled(true);
}

void TforZelConfiguration::IsModified(bool& modified)
{
    modified = HasModifyRight() && config_
        && (config_->Changed || !config_->Plugins.Equals(command_->Reference.Plugins) || alarmsModified_
            || ZELModify->HasChanged());
}

// ---- Profiles

void TforZelConfiguration::ProfileChanging(TProfile* old, TProfile* profile, bool& accept)
{
    SetEditingEnabled(false);
    TWaitScope wait(session_->WaitForm(), std::nullopt);
    // The change tracker leaves the plugin page out: its edits are the plugin list's.
    if (!ZELModify->HasChanged() && !alarmsModified_ && config_->Plugins.Equals(command_->Reference.Plugins)) {
        ReloadProfile(profile);
    } else if (!ValidateProbes()) {
        accept = false;
    } else {
        accept = SendConfiguration(old);
        if (accept)
            ReloadProfile(profile);
    }
    SetEditingEnabled(true);
}

void TforZelConfiguration::ProfileReset(TProfile* profile)
{
    if (!profile || !ZelConfirmFmt(Message(1701), {profile->Name}, mtConfirmation))
        return;
    SetEditingEnabled(false);
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        if (command_->RestoreDefaults(profile))
            ZelShowMessage(Message(1495), kMessageInformation);
        else
            ZelShowMessage(Message(1496), kMessageError);
        ReloadProfile(profile);
    }
    SetEditingEnabled(true);
}

// ---- Buttons of the engine page

void TforZelConfiguration::bZelDefaultConfigClick()
{
    TProfile* profile = fraProfiles->CurrentProfile();
    if (profile && TforZelDefaultConfig::Execute(*command_, *profile, FirstProfileSelected()))
        ReloadProfile(profile);
}

void TforZelConfiguration::bDefineDefaultProfilesClick()
{
    if (TforZelDefaultProfiles::Execute(*config_, profiles_)
        && (config_->IncomingProfile != command_->Reference.IncomingProfile
            || config_->OutgoingProfile != command_->Reference.OutgoingProfile))
        config_->Changed = true; // the upload sends them
}

void TforZelConfiguration::bSignatureDefaultsClick()
{
    if (TProfile* profile = fraProfiles->CurrentProfile())
        TforZelSignatureValue::Execute(session_, *command_, *config_, *profile);
}

// ---- Show, resize, layouts

void TforZelConfiguration::showEvent(QShowEvent* event)
{
    LoadTreeListLayout(cxAlarm->header(), "ZelSignatures");
    for (int column = 0; column < acAlarmColumns; ++column)
        if (cxAlarm->headerItem()->data(column, Qt::UserRole).toBool())
            cxAlarm->setColumnHidden(column, true);
    LoadTreeListLayout(grZel->header(), "ZelProbes");
    TforConfigurator::showEvent(event);
    if (session_)
        ApplyCommandVersionRules(CurrentProfile());
    ZELModify->StoreValues();
}

void TforZelConfiguration::resizeEvent(QResizeEvent* event)
{
    TforConfigurator::resizeEvent(event);
    if (panWorkInProgress->isVisible())
        panWorkInProgress->setGeometry(width() / 4, height() * 3 / 8, width() / 2, height() / 4);
}

void TforZelConfiguration::SaveLayouts()
{
    SaveTreeListLayout(cxAlarm->header(), "ZelSignatures");
    SaveTreeListLayout(grZel->header(), "ZelProbes");
}
