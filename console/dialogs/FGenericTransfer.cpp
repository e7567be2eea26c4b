/*
 * Logs in to the source client and collects into the project's job what is to be deployed:
 * objects, QoS, intrusion prevention or one rule slot. Showing a form starts the connection, and a
 * logged-in session leads to the virtual Transfer, whose result only says whether the window
 * closes. Whether the data arrived is kept apart, in transferred_ or done_, and that is what the
 * entry points return. The session lives as long as its form, so object editing and FinishChoice
 * run after exec but before the form is destroyed. Messages and choices go through TTransferUi,
 * whose functions callers may replace.
 */
#include "console/dialogs/FGenericTransfer.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OUpdateObjects.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OTrust.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OSlot.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::string Tr(const char* text)
{
    return TranslateResourceString(text, "Transfer");
}

// The job's source while it is still the project's client of the job's id.
TClient* ValidSource(TProject& project)
{
    TDispatching& job = project.Dispatching;
    TClient* client = project.GetClientByID(job.SourceClientId);
    // The job's pointer is only compared here, not followed, so one left over from a client that
    // the project no longer has simply yields null.
    return client && client == job.SourceClient ? client : nullptr;
}

TTransferUi WithDefaults(TTransferUi ui)
{
    // Only empty functions are filled in, so a caller may replace a single one and keep the rest.
    // The argument is a copy and the caller's own structure is not changed.
    if (!ui.Show)
        ui.Show = [](const std::string& text, int kind) { ZelShowMessage(text, static_cast<uint8_t>(kind)); };
    if (!ui.Ask)
        ui.Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    if (!ui.SelectSlot)
        ui.SelectSlot = [](TSlotConfig& slotList, const std::string& caption) {
            return ISlots::SlotSelector(&slotList, caption, 1);
        };
    if (!ui.SlotOptions)
        ui.SlotOptions = [](bool& activate) { return RunSlotDispatchOptions(activate); };
    if (!ui.EditSlot)
        ui.EditSlot = [](TFirewallSession& session, TDispatching& job, uint8_t slotKind, bool global) {
            // References into the job, so an editor writes its changes straight there.
            // FinishChoice therefore keeps copies to put back when the editor is cancelled.
            std::string& name = job.SlotName;
            std::string& comment = job.SlotComment;
            // The older editors take the configurations under the modules' own names.
            if (session.GetCommandVersion() == 1) {
                switch (slotKind) {
                case kSlotKindNat:
                    return INat::EditNatConfigV5(&session, reinterpret_cast<TNatConfigV5*>(&job.NatConfigV5), &name);
                case kSlotKindFilter:
                    return IFilter::EditFilterConfigV5(&session, &job.FilterConfigV5, &name, false);
                default:
                    return IUrl::EditUrlConfigV5(&session, reinterpret_cast<TUrlFilterConfigV5*>(&job.UrlConfigV5),
                                                 reinterpret_cast<TUrlGroupConfigV5*>(&job.UrlGroupConfigV5), &name);
                }
            }
            switch (slotKind) {
            case kSlotKindNat: return INat::ManageNatRules(&session, &name, &comment, 0, 0, &job.NatConfig, -1);
            case kSlotKindFilter:
                return IFilter::ManageFilterRules(&session, &name, &comment, 0, 0, &job.FilterConfig, -1, global);
            default:
                return IUrl::ManageUrlRules(&session, &name, &comment, 0, 0,
                                            reinterpret_cast<TUrlFilterConfig*>(&job.UrlConfig), -1);
            }
        };
    return ui;
}

// Shown on the status line (an unsupported firmware and a refused signature also in a box).
bool StatusShown(TConnectionStatus status)
{
    using enum ConnectionStatus;
    // Statuses not listed are dropped, so ordinary progress of the connection does not replace the
    // text that the current step has put on the status line.
    switch (status) {
    case ConnectTimeout: case ReadTimeout: case Aborted: case AuthenticationFailed: case UnknownProtocol:
    case UnknownError: case ConnectionRefused: case SocketError: case ReadTimeoutDisconnected:
    case NotEnoughPrivilege: case NoCommandVersion: case VersionRefused: case PasswordMustChange:
    case SignatureRefused:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- TforGenericTransfer

TforGenericTransfer::TforGenericTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui,
                                         QWidget* owner)
    : TforBasic(owner)
    , project_(project)
    , job_(project.Dispatching)
    , ui_(WithDefaults(ui))
{
    setObjectName("forGenericTransfer");
    auto* layout = new QVBoxLayout(ClientArea());
    panStatus = new QLabel(ClientArea());
    panStatus->setObjectName("panStatus");
    panStatus->setFrameShape(QFrame::StyledPanel);
    panStatus->setMinimumWidth(380);
    panStatus->setMargin(4);
    panStatus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(panStatus);
    pbProgress = new QProgressBar(ClientArea());
    pbProgress->setObjectName("pbProgress");
    pbProgress->setToolTip("  0%");
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    layout->addWidget(pbProgress);
    layout->addStretch(1);
    resize(440, 150);
    bOK->hide();
    // The window has no OK button; it is closed from code with Accepted when a transfer ends, or
    // by the user.
    SetCloseMode(true);
    firstActivation_ = true;
    transferred_ = false;

    source_ = ValidSource(project);
    // Without a valid source no session is made. The form can still be shown, and FirstActivation
    // then reports the problem instead of connecting.
    if (!source_)
        return;
    // The session's own messages and wait window are switched off, because this form shows status,
    // progress and errors itself.
    session_ = std::make_unique<TFirewallSession>(threads, source_->Address(), source_->Login(), source_->Password(),
        TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
    session_->SetTimeOut(TTimeOutKind::Connect, project.WebSettings.TimeoutForConnection);
    session_->SetTimeOut(TTimeOutKind::Read, project.WebSettings.TimeoutForRead);
    session_->OnProgress = [this](TTcpClientItem*, void*, int64_t position, int64_t maximum) {
        // The range must not become 0 to 0, which Qt draws as an endless busy bar. With a maximum
        // of 0 the range is 0 to 1 and the value 0; a position past the maximum is cut to it.
        pbProgress->setRange(0, static_cast<int>(std::max<int64_t>(maximum, 1)));
        pbProgress->setValue(static_cast<int>(std::min(position, maximum)));
    };
    session_->OnStatusChanged = [this](TTcpClientItem*, TConnectionStatus status, const std::string&) {
        StatusChanged(status);
    };
}

TforGenericTransfer::~TforGenericTransfer()
{
    // Done in the destructor's body, while the label and progress bar that the session's callbacks
    // write to still exist; Qt deletes the child widgets only later, in the base class.
    if (session_ && session_->IsAuthenticated())
        session_->Disconnect();
}

void TforGenericTransfer::SetStatus(const std::string& text)
{
    panStatus->setText(AnsiToQString(text));
}

void TforGenericTransfer::StatusChanged(TConnectionStatus status)
{
    // This test guards the boxes below too: a status must be listed in StatusShown to reach them.
    if (!StatusShown(status))
        return;
    const std::string& text = ConnectionStatusText(status);
    SetStatus(text);
    if (IsUnsupportedFirmware(status))
        ui_.Show(text, kMessageInformation);
    else if (status == ConnectionStatus::SignatureRefused)
        ui_.Show(LoginSignatureRefusedText(), kMessageError);
}

void TforGenericTransfer::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (!firstActivation_)
        return;
    // Cleared before the timer is started, so showing the window again does not connect a second
    // time.
    firstActivation_ = false;
    // Run from the event loop rather than inside the show event, so that the event is finished
    // before connecting and transferring begin.
    QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

void TforGenericTransfer::FirstActivation()
{
    if (!session_) {
        SetStatus(Tr("Problems during the connection"));
        return;
    }
    setWindowTitle(windowTitle() + " - " + AnsiToQString(source_->Name()) + " [" +
                   AnsiToQString(source_->Address()) + "]");
    SetStatus(Tr("Connecting..."));
    // Both are asked, since a connection that stands without a login is of no use to Transfer. On
    // failure the window stays open with the text until the user closes it.
    if (!session_->Connect() || !session_->IsAuthenticated()) {
        SetStatus(Tr("Problems during the connection"));
        return;
    }
    // Stored before Transfer so the job knows which generation of configuration it holds;
    // FinishChoice reads it later for the QoS question.
    job_.SourceCommandVersion = static_cast<uint8_t>(session_->GetCommandVersion());
    // The close is queued so that it takes place after this function has returned to the event
    // loop. A false result leaves the window open.
    if (Transfer())
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}

void TforGenericTransfer::ReportTransferError()
{
    std::string results;
    // Collects one "message (code)" line for each result of the session. Trim takes off the last
    // line break, and with no results the message ends after its heading.
    if (session_)
        if (const TResultList* list = session_->GetResultList())
            for (int i = 0; i < list->Count(); ++i) {
                const TResultItem* item = list->GetItem(i);
                results += Format("%s (%s)\r", {item->Message, item->GetCodeText()});
            }
    ui_.Show(Format(Tr("An error occured during the gathering of information from %s:\r\r%s"),
                    {job_.SourceClient ? job_.SourceClient->Name() : std::string(), Trim(results)}),
             kMessageError);
}

// ---- Objects

bool TforObjectsBaseTransfer::Transfer()
{
    // Reset first, so that an early return counts as nothing transferred.
    transferred_ = false;
    SetStatus(Tr("Getting objects database..."));
    TFirewallSession& session = *Session();
    // Version 1 loads directly into the job's older configuration. Later versions load into the
    // session's object list, from which the job takes its snapshot, with or without protected
    // members as the job asks.
    if (session.GetCommandVersion() == 1) {
        transferred_ = IObjectsDB::ObjectsDBLoadV5(&session, &job_.ObjectConfigV5, false);
    } else if (session.GetObjectList().LoadAll(true)) {
        job_.ObjectSnapshot.Load(session.GetObjectList(), job_.IncludeProtectedMembers);
        transferred_ = true;
    }
    if (!transferred_)
        SetStatus(Tr("Objects database download failed"));
    // True even after a failed download: the window closes either way, and callers learn the
    // outcome from transferred_.
    return true;
}

void TforObjectsBaseTransfer::OfferObjectEdit()
{
    TFirewallSession* session = Session();
    // Offered only after a successful transfer from a version 1 source, as the editor called here
    // works on the older configuration. The question comes last, so it is not asked in vain.
    if (!transferred_ || !session || session->GetCommandVersion() != 1 ||
        !ui_.Ask(Tr("Do you want to edit the object base before sending it?")))
        return;
    // Overwriting and deleting what is missing together turn the merge into a replacement: the
    // target ends with the source's objects and no others.
    const int copy = OFWObjectsV5_0::kMergeOverwrite | OFWObjectsV5_0::kMergeDeleteMissing;
    // The editor works on the session's configurations, so the job's data goes there first and
    // comes back only when the editor returns true. A cancelled edit leaves the job's objects as
    // transferred.
    session->GetObjectConfigV5().Merge(job_.ObjectConfigV5, copy, OFWObjectsV5_0::kAllKinds);
    session->GetNetworkConfigV5().Assign(job_.NetworkConfigV5);
    if (IObjectsDB::ObjectEditV5(session, 0, 0, true, true, true, true, true, true, true, true, true, true, true,
                                 true))
        job_.ObjectConfigV5.Merge(session->GetObjectConfigV5(), copy, OFWObjectsV5_0::kAllKinds);
}

// ---- QoS

bool TforQOSTransfer::Transfer()
{
    transferred_ = false;
    TFirewallSession& session = *Session();
    // Sources up to command version 2 are left without a QoS transfer: the window closes with
    // transferred_ still false and no error box.
    if (session.GetCommandVersion() <= 2)
        return true;
    SetStatus(Tr("Getting QoS configuration..."));
    if (!IQos::LoadQosConfiguration(&session, &job_.QosConfig, 1)) {
        ReportTransferError();
        return true;
    }
    // Must come before the truncation. With 30 items, 12 of them used, and room for 20, removing
    // first leaves 12 and nothing is cut; truncating first could drop used items and keep unused
    // ones.
    if (job_.OnlyUsedQosItems)
        job_.QosConfig.RemoveUnused();
    // The clients of the QoS update list are the destinations. Ids the project no longer knows are
    // skipped and do not influence the limit.
    std::vector<TClient*> destinations;
    const TUpdateList& list = project_.UpdateLists.GetList(ukQosDispatch);
    for (int i = 0; i < list.Count(); ++i)
        if (TClient* client = project_.GetClientByID(list.GetItem(i)->ClientId))
            destinations.push_back(client);
    // The smallest destination sets the limit, so one configuration fits them all. A negative
    // capacity means there is no limit to apply.
    if (const int capacity = SmallestQosCapacity(destinations); capacity >= 0)
        job_.QosConfig.Truncate(capacity);
    transferred_ = true;
    return true;
}

// ---- Intrusion prevention

bool TforZELTransfer::Transfer()
{
    transferred_ = false;
    TFirewallSession* session = Session();
    OZEL::TZELConfig& config = job_.ZelConfig;
    if (session->GetCommandVersion() == 1) {
        SetStatus(Tr("Getting ZEL configuration..."));
        // The older form has no profile, and both downloads must succeed. The && skips the alarms
        // when the configuration itself did not arrive.
        transferred_ =
            IZEL::ZELDownloadConfig(session, &config, nullptr) && IZEL::ZELAlarmShow(session, &config, 0, nullptr);
        return true;
    }
    TProfile* profile = &job_.AlarmProfile;
    // The only download here whose failure ends the transfer. The later ones may fail singly and
    // leave their part empty or as it was, while the transfer still counts as done.
    if (!IZEL::ZELDownloadConfig(session, &config, profile)) {
        ReportTransferError();
        return true;
    }
    SetStatus(Tr("Getting objects database..."));
    if (session->GetObjectList().LoadAll(true))
        job_.ObjectSnapshot.Load(session->GetObjectList(), false);
    if (IZEL::ZELDownloadAlarmClassicationList(session, &config, profile)) {
        job_.AlarmsByClassification.clear();
        for (int i = 0; i < config.Classifications.Count(); ++i) {
            // One list is added for each classification even if its download fails, so that entry
            // i keeps belonging to classification i. Skipping a failed one would shift all that
            // follow.
            auto alarms = std::make_unique<OZEL::TAlarmList>();
            // Each call delivers its alarms in the same config.Alarms, so they have to be copied
            // out before the next classification is asked for.
            if (IZEL::ZELAlarmShow(session, &config, config.Classifications.GetItem(i)->Number, profile))
                OZEL::AssignAlarmList(*alarms, config.Alarms);
            job_.AlarmsByClassification.push_back(std::move(alarms));
        }
        // Asks once more with 0, so that config.Alarms does not keep the alarms of the last
        // classification from the loop.
        IZEL::ZELAlarmShow(session, &config, 0, profile);
    }
    job_.Plugins.Assign(config.Plugins);
    SetStatus(Tr("Getting ZEL configuration..."));
    for (OZEL::TAddressListKind kind = 1; kind <= 4; ++kind) {
        // Kinds run from 1 to 4 and the array from 0 to 3, so kind 1 goes to entry 0. The shared
        // config.AddressList is copied after each download.
        OZEL::TAddressList& list = job_.SourceAddressLists[kind - 1u];
        if (IZEL::ZELAddressListShow(session, &config, kind))
            OZEL::AssignAddressList(list, config.AddressList);
        else
            list.Clear();
    }
    transferred_ = true;
    return true;
}

// ---- The slot choice

TforChooseSlot::TforChooseSlot(TProject& project, TTCPClientList* threads, const TTransferUi& ui, uint8_t slotKind,
                               bool global, QWidget* owner)
    : TforGenericTransfer(project, threads, ui, owner)
    , slotKind_(slotKind)
    , global_(global)
    , slots_(std::make_unique<TSlotConfig>())
{
    setObjectName("forChooseSlot");
    setWindowTitle(AnsiToQString(Tr("Slot dispatching")));
}

// Defined here, where TSlotConfig is a complete type, because the smart pointer has to destroy it.
TforChooseSlot::~TforChooseSlot() = default;

// Asks for the source slot, reads its rules and, if wanted, the objects, then asks for the
// destination slot and the options. done_ is set only after the last step, so leaving at any point
// makes FinishChoice return false.
bool TforChooseSlot::Transfer()
{
    TFirewallSession& session = *Session();
    const TSlotScope scope = global_ ? kScopeGlobal : kScopeLocal;
    SetStatus(Format(Tr("Getting %s slot scheduling..."), {GetSlotKindName(TSlotKind(slotKind_))}));
    if (!ISlots::SlotList(&session, slots_.get(), slotKind_, scope)) {
        ReportTransferError();
        // Without a slot list there is nothing to choose from, so the window stays open after the
        // error. The later failures and cancelled choices return true and close it.
        return false;
    }
    const int32_t source = ui_.SelectSlot(*slots_, Tr("Choose a slot on the source client"));
    if (source <= 0)
        return true;
    const TSlot* slot = slots_->FindSlot(source);
    // A number can be chosen that has no slot behind it. It counts as an empty source: no rules
    // are read, and FinishChoice opens the editor without asking.
    job_.SourceSlotEmpty = !slot;
    if (slot) {
        job_.SlotName = slot->Name;
        job_.SlotComment = slot->Comment;
    }
    job_.SourceSlotNumber = source;
    if (!job_.SourceSlotEmpty && !ReadSlotRules()) {
        ReportTransferError();
        return true;
    }
    if (job_.CopyObjects && !ReadObjects())
        return true;
    // The destination is chosen by number alone, so the source client's slots are taken out of the
    // list first. Name and comment were copied above, since the slot found earlier must not be
    // used after this.
    slots_->ClearSlots();
    const int32_t destination = ui_.SelectSlot(*slots_, Tr("Choose a slot on destination clients"));
    if (destination > 0) {
        job_.DestinationSlotNumber = destination;
        // The option starts ticked. Cancelling the options leaves done_ unset, even though both
        // slot numbers are already in the job.
        bool activate = true;
        if (ui_.SlotOptions(activate)) {
            job_.ActivateSlot = activate;
            job_.OldObjectKinds.fill(true);
            done_ = true;
        }
    }
    return true;
}

bool TforChooseSlot::ReadSlotRules()
{
    TFirewallSession* session = Session();
    const bool older = session->GetCommandVersion() == 1;
    const int32_t number = job_.SourceSlotNumber;
    const TSlotScope scope = global_ ? kScopeGlobal : kScopeLocal;
    // Name and comment delivered with the rules go into these locals and are dropped; the job
    // keeps those taken from the slot list.
    std::string name, comment;
    auto loadOlder = [&](TSlotKind kind, const std::function<void(TStringList)>& decode) {
        return LoadSlotText(session, kind, number, scope, nullptr, comment, name, decode);
    };
    switch (slotKind_) {
    case kSlotKindFilter:
        return older ? loadOlder(TSlotKind::Filter,
                                 [this](const TStringList& text) { job_.FilterConfigV5.DecodeSlotText(text); })
                     : job_.FilterConfig.LoadSlot(session, number, scope, nullptr, comment, name);
    case kSlotKindNat:
        return older ? loadOlder(TSlotKind::Nat,
                                 [this](const TStringList& text) { job_.NatConfigV5.DecodeSlotText(text); })
                     : job_.NatConfig.LoadSlot(session, number, nullptr, comment, name);
    default:
        if (older)
            return loadOlder(TSlotKind::Url, [this](const TStringList& text) { job_.UrlConfigV5.DecodeSlotText(text); }) &&
                   IUrl::DownloadUrlGroupConfigV5(session, reinterpret_cast<TUrlGroupConfigV5*>(&job_.UrlGroupConfigV5));
        return job_.UrlConfig.LoadSlot(session, number, nullptr, comment, name) &&
               IUrl::DownloadUrlGroupConfig(session, &job_.UrlGroupConfig);
    }
}

bool TforChooseSlot::ReadObjects()
{
    TFirewallSession* session = Session();
    // The interface counts come from the appliance's properties: without them
    // the network file decodes no interface.
    bool read = session->ReadApplianceProperties();
    // Everything is read into the session, not into the job. FinishChoice hands it over later,
    // after the user has had the chance to edit. The && chain stops at the first failed step, and
    // the error is reported once.
    if (read && session->GetCommandVersion() == 1) {
        FillNetworkCounts(session->GetNetworkConfigV5(), session->Properties);
        read = INetwork::NetworkLoadV5(session, &session->GetNetworkConfigV5(), nullptr) &&
               IObjectsDB::ObjectsDBLoadV5(session, &session->GetObjectConfigV5(), false);
    } else if (read) {
        FillNetworkCounts(session->GetNetworkConfig(), session->Properties);
        read = INetwork::NetworkLoad(session, &session->GetNetworkConfig(), nullptr) &&
               session->GetObjectList().LoadAll(true);
    }
    if (!read)
        ReportTransferError();
    return read;
}

// Called after the window has closed, with the form and its session still alive. The order
// matters: edit first, then check the texts, then take over the objects, so that what the user
// changed is what gets checked and collected.
bool TforChooseSlot::FinishChoice()
{
    TFirewallSession* session = Session();
    if (!done_ || !session)
        return false;
    if (job_.SourceSlotEmpty || ui_.Ask(Tr("Do you want to edit the slot before sending it?"))) {
        std::string name = job_.SlotName, comment = job_.SlotComment;
        // Cancelling the editor restores name and comment. An existing slot is still sent after
        // that, but an empty one has no rules to send, so the choice ends there.
        if (!ui_.EditSlot(*session, job_, slotKind_, global_)) {
            job_.SlotName = name;
            job_.SlotComment = comment;
            if (job_.SourceSlotEmpty)
                done_ = false;
        }
    }
    if (!done_)
        return false;
    // Both go into the slot upload's command line.
    try {
        // Called for the check alone: the quoted text is not used, and a value that cannot be put
        // into a command line throws. The user then sees the reason and nothing is deployed.
        QuoteCommandField(Tr("Slot name"), job_.SlotName);
        QuoteCommandField(Tr("Slot comment"), job_.SlotComment);
    } catch (const ECommandValueError& e) {
        ui_.Show(e.what(), kMessageError);
        done_ = false;
        return false;
    }
    const bool older = session->GetCommandVersion() == 1;
    if (older) {
        job_.ObjectConfigV5.Merge(session->GetObjectConfigV5(), OFWObjectsV5_0::kMergeOverwrite,
                                  OFWObjectsV5_0::kAllKinds);
        job_.NetworkConfigV5.Assign(session->GetNetworkConfigV5());
    } else {
        job_.ObjectSnapshot.Load(session->GetObjectList(), false);
        // CollectObjects works on the snapshot, so it has to follow the Load above. Which rule set
        // is asked depends on the slot kind, with URL as the remaining case.
        if (job_.OnlyUsedObjects) {
            switch (slotKind_) {
            case kSlotKindNat: job_.NatConfig.CollectObjects(job_.ObjectSnapshot); break;
            case kSlotKindFilter: job_.FilterConfig.CollectObjects(job_.ObjectSnapshot); break;
            default: job_.UrlConfig.CollectObjects(job_.ObjectSnapshot); break;
            }
        }
    }
    if (slotKind_ == kSlotKindUrl) {
        job_.MergeUrlGroups = ui_.Ask(Tr("Do you want to merge the destination url groups with the source url groups?"));
        if (older)
            IUrl::DownloadUrlGroupConfigV5(session, reinterpret_cast<TUrlGroupConfigV5*>(&job_.UrlGroupConfigV5));
        else
            IUrl::DownloadUrlGroupConfig(session, &job_.UrlGroupConfig);
    }
    // Reset first because the job may carry the value of an earlier deployment.
    job_.DispatchQos = false;
    if (slotKind_ == kSlotKindFilter && job_.SourceCommandVersion > 2 &&
        ui_.Ask(Tr("Do you want to replace the destinations Qos Ids with the source Qos Ids? (Warning! It's not a "
                   "merge)")))
        job_.DispatchQos = IQos::LoadQosConfiguration(session, &job_.QosConfig, 1);
    return true;
}

// ---- The slot options

TforSlotDispatchOptions::TforSlotDispatchOptions(bool activate, QWidget* owner) : TforBasic(owner)
{
    setObjectName("forSlotDispatchOptions");
    setWindowTitle(AnsiToQString(Tr("Slot dispatch options")));
    auto* layout = new QVBoxLayout(ClientArea());
    cbActivate = new QCheckBox(AnsiToQString(Tr("Activate the slot on destination clients")), ClientArea());
    cbActivate->setObjectName("cbActivate");
    cbActivate->setChecked(activate);
    layout->addWidget(cbActivate);
    auto* note = new QLabel(AnsiToQString(Tr("The deployed slot becomes the active slot of its kind on every "
                                             "destination once it is sent.")),
                            ClientArea());
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    resize(420, 160);
}

bool RunSlotDispatchOptions(bool& activate)
{
    TforSlotDispatchOptions form(activate);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Written only after OK; a cancelled form leaves the caller's value as it was.
    activate = form.cbActivate->isChecked();
    return true;
}

// ---- Entry points

namespace {

template <class Form> bool RunTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui,
                                       const char* caption)
{
    Form form(project, threads, ui);
    form.setWindowTitle(AnsiToQString(Tr(caption)));
    // The dialog's result is ignored, since a form also closes with Accepted after a failed
    // transfer. Transferred tells whether the data is there.
    form.exec();
    // Decided at compile time, so the other forms need no such method. It must run before the form
    // goes out of scope, because the edit uses the form's session.
    if constexpr (std::is_same_v<Form, TforObjectsBaseTransfer>)
        form.OfferObjectEdit();
    return form.Transferred();
}

} // namespace

bool StartObjectsTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui)
{
    return RunTransfer<TforObjectsBaseTransfer>(project, threads, ui, "Objects base transfer");
}

bool StartQosTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui)
{
    return RunTransfer<TforQOSTransfer>(project, threads, ui, "QoS Transfer");
}

bool StartZelTransfer(TProject& project, TTCPClientList* threads, const TTransferUi& ui)
{
    return RunTransfer<TforZELTransfer>(project, threads, ui, "ZEL Transfer");
}

bool RunSlotChoice(TProject& project, TTCPClientList* threads, uint8_t slotKind, bool global, const TTransferUi& ui)
{
    TforChooseSlot form(project, threads, ui, slotKind, global);
    form.exec();
    // Also called when the window was simply closed; the unset done_ then makes it return false
    // without asking anything.
    return form.FinishChoice();
}
