/*
 * Fills, checks and reads back the controls that the proxy windows share, and runs the profile
 * handling around them. Each editor takes stored values through Show and gives them back through
 * Stored or Store; small conversion functions translate between stored units and shown ones.
 * Object names become pointers through TProxyObjects, which owns a placeholder for a host or
 * service the session does not know and frees it once no control shows it. The window classes tie
 * this together: the controls are filled, their values are noted as the base for change detection,
 * and a profile switch first verifies and stores the edits of the profile being left. Pages must
 * be built before signals are connected and profiles shown, because the later steps use the
 * controls directly.
 */
#include "firewall/modules/Proxy/src/FProxyShared.h"

#include "firewall/modules/Proxy/src/OProxy.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/TavrikEdit.h"
#include "compo/Translator.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

std::string MessageText(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The group follows the first flag alone, while its direct children also need the tick, so an
// unticked group stays enabled with its content off. Deeper widgets need no call of their own: Qt
// disables them along with their parent. Every direct child is set here, so a caller with finer
// rules for some children must apply them afterwards.
void EnableGroupContent(QWidget* group, bool enabled, bool checked)
{
    group->setEnabled(enabled);
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled && checked);
}

namespace {

QString Text(const std::string& text)
{
    return AnsiToQString(text);
}

QComboBox* Combo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(110);
    return combo;
}

} // namespace

// ---- Values as shown

TQosShown QosShownOf(int64_t bandwidth)
{
    // The stored value is in bit/s. 2000000 gives 2000 Kbit/s, a whole number of thousands, and is
    // shown as 2 Mbit/s; 1500000 stays 1500 Kbit/s. The division drops anything below 1 Kbit/s, so
    // 1500500 also shows as 1500, and TProxyQosEditor keeps the value it read for that reason.
    if (bandwidth <= 0)
        return {};
    const int64_t kbit = bandwidth / 1000;
    if (kbit % 1000 == 0)
        return { kbit / 1000, true };
    return { kbit, false };
}

// The way back from QosShownOf: 2 in Mbit/s gives 2000000, 1500 in Kbit/s gives 1500000. Off is
// stored as 0, which QosShownOf shows as its default value.
int64_t QosStoredOf(bool enabled, int64_t value, bool mbit)
{
    if (!enabled)
        return 0;
    return value * (mbit ? 1000000 : 1000);
}

TSizeLimitShown SizeLimitShownOf(int64_t kilobytes)
{
    // Zero stands for no limit, so it gets the default answer instead of a limit of 0 KB.
    if (kilobytes == 0)
        return {};
    TSizeLimitShown shown { true, kilobytes, false };
    // MB is used just where nothing gets lost: 2048 becomes 2 MB, 1024 becomes 1 MB, while 1536
    // stays 1536 KB because 1.5 cannot be held in the whole number.
    if (shown.Value > 1023 && shown.Value % 1024 == 0) {
        shown.Value /= 1024;
        shown.Mb = true;
    }
    return shown;
}

// Turns the shown limit back into KB: 2 MB gives 2048, and an unticked limit gives 0, the value
// SizeLimitShownOf reads as no limit.
int64_t SizeLimitStoredOf(bool limited, int64_t value, bool mb)
{
    if (!limited)
        return 0;
    return mb ? value * 1024 : value;
}

// ---- Objects

TFWObjectV2* TProxyObjects::Find(const std::string& name, TFWObjectTypes kinds, TFWObjectType placeholderKind)
{
    // A name known to the session gives the session's own object. An unknown one gives a new
    // placeholder if a host or service is asked for, and null for another placeholder kind. An
    // empty name also gives null, so callers must be ready for it.
    if (name.empty())
        return nullptr;
    if (TFWObjectV2* found = session_->GetObjectList().FindObjectOfKinds(name, kinds))
        return found;
    std::unique_ptr<TFWObjectV2> placeholder;
    if (placeholderKind == fwoHOST)
        placeholder = std::make_unique<TFWHostV2>(nullptr, name, false);
    else if (placeholderKind == fwoSERVICE)
        placeholder = std::make_unique<TFWServiceV2>(nullptr, name, false);
    else
        return nullptr;
    // The mark tells a placeholder from a real object; the server list shows such a host in grey.
    placeholder->Virtual = true;
    // The vector owns the placeholder and the caller gets a plain pointer, valid until Release.
    // Two calls with the same unknown name make two placeholders, so freeing one shown entry
    // leaves the other intact.
    placeholders_.push_back(std::move(placeholder));
    return placeholders_.back().get();
}

bool TProxyObjects::Owns(const TFWObjectV2* object) const
{
    return std::any_of(placeholders_.begin(), placeholders_.end(),
        [object](const std::unique_ptr<TFWObjectV2>& p) { return p.get() == object; });
}

// Destroys the object if it is a placeholder of this list. A session object or null matches no
// entry and is left alone, so callers can pass whatever a control held. A control must not use the
// pointer after this call.
void TProxyObjects::Release(TFWObjectV2* object)
{
    std::erase_if(placeholders_, [object](const std::unique_ptr<TFWObjectV2>& p) { return p.get() == object; });
}

void TProxyObjects::Show(TZELObjectBtn* button, TFWObjectV2* object)
{
    // The button gets its new object before the old one is freed, so it is not left pointing at a
    // destroyed placeholder. Showing the same object again must not free it, hence the comparison.
    TFWObjectV2* old = button->Object();
    button->SetObject(object);
    if (old != object)
        Release(old);
}

// SelectObjects, when set, takes the place of the database's selection dialog; every object choice
// in this code passes through here.
bool TProxyObjects::Select(TFWObjectV2Select& request)
{
    return SelectObjects ? SelectObjects(request) : IObjectsDB::NObjectsSelect(session_, &request);
}

// Lets the user pick another object for the button, starting from the one it shows. A cancelled
// dialog, an empty answer or the None object changes nothing and returns false. On success Show
// also frees a placeholder that the button held before.
bool TProxyObjects::Choose(TZELObjectBtn* button, TSelectKinds kinds)
{
    TFWObjectV2Select request(kinds, 0, 0, ssLocal | ssGlobal);
    if (button->Object())
        request.AddObject(button->Object());
    if (!Select(request) || request.Objects.empty() || !request.Objects.front() || request.Objects.front()->IsNone)
        return false;
    Show(button, request.Objects.front());
    return true;
}

std::string ObjectNameOf(const TZELObjectBtn* button)
{
    return button->Object() ? button->Object()->GetDisplayName() : std::string();
}

// Adds one rubric node and one tab per call, so the order of the calls sets the order of both. The
// rubric numbers passed to Fault depend on that order. The page always gets a QVBoxLayout, which
// callers rely on when they cast page->layout().
QWidget* AddProxyPage(TforConfigurator& form, const char* name, const char* node)
{
    new QTreeWidgetItem(form.tvRubrik, QStringList { node });
    auto* page = new QWidget(form.pcDetails);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    form.pcDetails->addTab(page, node);
    return page;
}

QLabel* ProxyLabel(const char* name, const char* caption, QWidget* parent, bool wrap)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    return label;
}

TGroupBoxEx* CheckGroup(const char* name, const char* caption, QWidget* parent)
{
    auto* group = new TGroupBoxEx(parent);
    group->setObjectName(name);
    group->setTitle(caption);
    group->CheckBox().SetActivate(true);
    return group;
}

void TStripedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The option is const, so the changes to the palette go into a copy that is handed to the base
    // class at the end.
    QStyleOptionViewItem cell(option);
    const bool selected = option.state & QStyle::State_Selected;
    TColor color = 0xFFFFFF;
    // The colour holds red in its low byte and blue in the third, so 0x0000FF would be pure red;
    // the shifts below take it apart in that order.
    GetStripedCellColor(color, index.row() % 2 == 1, false, selected);
    // A selected cell gets no stripe here and leaves its background to the base class.
    if (!selected)
        painter->fillRect(option.rect, QColor::fromRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    // Cells are drawn with the Text role, so the grey of disabled labels is copied into it; a grid
    // that is switched off then looks like the labels around it.
    if (!(option.state & QStyle::State_Enabled))
        cell.palette.setColor(QPalette::Text, option.palette.color(QPalette::Disabled, QPalette::WindowText));
    QStyledItemDelegate::paint(painter, cell, index);
}

// ---- Antivirus page

TProxyAntivirusPage::TProxyAntivirusPage(int perItemMessage, QWidget* parent)
    : QWidget(parent)
    , perItemMessage_(perItemMessage)
{
    // Builds the page with its combo boxes and slider. The words and the slider range are in place
    // before the signal is connected, and the labels are then filled by a direct call, so they are
    // right even before Show runs.
    setObjectName("AntivirusPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panAvState = new QLabel("Antivirus engine is not enabled", this);
    panAvState->setObjectName("panAvState");
    panAvState->setStyleSheet("color: red; font-weight: bold;");
    panAvState->hide();
    layout->addWidget(panAvState);
    cbCheckForVirus = new QCheckBox("Check for viruses", this);
    cbCheckForVirus->setObjectName("cbCheckForVirus");
    layout->addWidget(cbCheckForVirus);

    gbBehavior = new TGroupBoxEx(this);
    gbBehavior->setObjectName("gbBehavior");
    gbBehavior->setTitle("Behavior");
    auto* grid = new QGridLayout(gbBehavior);
    cbInfectedFileDetected = Combo("cbInfectedFileDetected", gbBehavior);
    cbAnalysePolicy = Combo("cbAnalysePolicy", gbBehavior);
    cbLimitExceededBehavior = Combo("cbLimitExceededBehavior", gbBehavior);
    tbPostProcessing = new QSlider(Qt::Horizontal, gbBehavior);
    tbPostProcessing->setObjectName("tbPostProcessing");
    // The slider starts at 1 while the bar below starts at 0, so the bar is never quite empty and
    // its length still reads as a true percentage.
    tbPostProcessing->setRange(1, 100);
    tbPostProcessing->setTickInterval(10);
    tbPostProcessing->setTickPosition(QSlider::TicksBelow);
    tbPostProcessing->setValue(10);
    pbPostProcessing = new QProgressBar(gbBehavior);
    pbPostProcessing->setObjectName("pbPostProcessing");
    pbPostProcessing->setRange(0, 100);
    pbPostProcessing->setTextVisible(false);
    pbPostProcessing->setMaximumHeight(12);
    labPostProcessing = new QLabel(gbBehavior);
    labPostProcessing->setObjectName("labPostProcessing");
    labPostProcAvailable = new QLabel(gbBehavior);
    labPostProcAvailable->setObjectName("labPostProcAvailable");
    labExceededLimitMax = new QLabel(gbBehavior);
    labExceededLimitMax->setObjectName("labExceededLimitMax");
    grid->addWidget(ProxyLabel("labInfectedFileDetected", "On infected file detected", gbBehavior), 0, 0);
    grid->addWidget(cbInfectedFileDetected, 0, 1);
    grid->addWidget(ProxyLabel("labAnalysePolicy", "When analyse failed:", gbBehavior), 1, 0);
    grid->addWidget(cbAnalysePolicy, 1, 1);
    grid->addWidget(labExceededLimitMax, 2, 0, 1, 3);
    grid->addWidget(tbPostProcessing, 3, 0, 1, 3);
    grid->addWidget(pbPostProcessing, 4, 0, 1, 3);
    grid->addWidget(labPostProcessing, 5, 0);
    grid->addWidget(labPostProcAvailable, 5, 1, 1, 2, Qt::AlignRight);
    grid->addWidget(ProxyLabel("labLimitExceededBehavior", "When limit exceeded:", gbBehavior), 6, 0);
    grid->addWidget(cbLimitExceededBehavior, 6, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(gbBehavior);
    layout->addStretch(1);

    // The order matters: Show uses the stored policy as the index and Stored writes the index
    // back, so 0 is Pass and 1 is Block in each of the boxes.
    for (const char* word : { "Pass", "Block" }) {
        const QString text = Text(TranslateResourceString(word));
        cbAnalysePolicy->addItem(text);
        cbLimitExceededBehavior->addItem(text);
        cbInfectedFileDetected->addItem(text);
    }
    connect(tbPostProcessing, &QSlider::valueChanged, this, [this] { UpdatePostProcessingLabels(); });
    UpdatePostProcessingLabels();
}

// The slider position is the share per item and the rest is what remains: at 30 the texts get 30
// and 70. The first text comes from the message number given to the constructor, so each window
// can word it for its own kind of item.
void TProxyAntivirusPage::UpdatePostProcessingLabels()
{
    const int position = tbPostProcessing->value();
    pbPostProcessing->setValue(position);
    labPostProcessing->setText(Text(GlobalTranslationContainer().GetMessageFmt(perItemMessage_, { position })));
    labPostProcAvailable->setText(Text(GlobalTranslationContainer().GetMessageFmt(2168, { 100 - position })));
}

void TProxyAntivirusPage::Show(const TProxyAvSettings& s, bool version7)
{
    cbCheckForVirus->setChecked(s.CheckVirus);
    // The choice for infected files is taken over from version 7 on. For older versions the box
    // keeps its former selection, and Enable holds it disabled.
    if (version7)
        cbInfectedFileDetected->setCurrentIndex(s.OnInfectedPolicy);
    cbAnalysePolicy->setCurrentIndex(s.OnFailedPolicy);
    cbLimitExceededBehavior->setCurrentIndex(s.PostprocessingPolicy);
    // The clamp fits the value to the slider: 0 becomes 1 and 150 becomes 100, and Stored then
    // returns the clamped number.
    tbPostProcessing->setValue(std::clamp(s.Percent, 1, 100));
    // No control edits the maximum size, so it is kept here for Stored to return unchanged.
    maxSize_ = s.MaxSize;
    // MaxSize is in KB and the formatter takes bytes. The cast comes before the multiplication, so
    // the product is computed in 64 bits.
    labExceededLimitMax->setText(Text(GlobalTranslationContainer().GetMessageFmt(
        2166, { FormatByteSize(static_cast<int64_t>(s.MaxSize) * 1024, 0) })));
    // The slider reports a change only when its value differs from before, so the labels are also
    // refreshed directly.
    UpdatePostProcessingLabels();
}

TProxyAvSettings TProxyAntivirusPage::Stored() const
{
    // The braces fill the settings by position, so this list must follow the order of the fields
    // in TProxyAvSettings. A combo box with no selection answers -1, which max turns into 0 before
    // the value is narrowed to a byte.
    return { cbCheckForVirus->isChecked(), static_cast<uint8_t>(std::max(0, cbInfectedFileDetected->currentIndex())),
        static_cast<uint8_t>(std::max(0, cbAnalysePolicy->currentIndex())),
        static_cast<uint8_t>(std::max(0, cbLimitExceededBehavior->currentIndex())), tbPostProcessing->value(),
        maxSize_ };
}

// The behaviour group needs both the proxy and the virus check; the box for infected files needs
// version 7 as well. The check box itself depends on the proxy alone, so that the user can turn
// the check on.
void TProxyAntivirusPage::Enable(bool proxyOn, bool version7)
{
    cbCheckForVirus->setEnabled(proxyOn);
    const bool behaviour = proxyOn && cbCheckForVirus->isChecked();
    gbBehavior->setEnabled(behaviour);
    cbInfectedFileDetected->setEnabled(behaviour && version7);
}

void TProxyAntivirusPage::SetEngineOn(bool on)
{
    panAvState->setVisible(!on);
}

// ---- Bandwidth editor

TProxyQosEditor::TProxyQosEditor(QWidget* parent)
    : gbQos(CheckGroup("gbQos", "Enable QoS", parent))
{
    auto* layout = new QHBoxLayout(gbQos);
    labQos = new QLabel(gbQos);
    labQos->setObjectName("labQos");
    ediQOS = new TTavrikEdit(gbQos);
    ediQOS->setObjectName("ediQOS");
    ediQOS->InputFilter = ifUnsignedInteger;
    ediQOS->EditLabel()->hide();
    ediQOS->setMaximumWidth(100);
    cbUnity = new QComboBox(gbQos);
    cbUnity->setObjectName("cbUnity");
    // Index 1 means Mbit/s throughout this class; the other methods compare with that number, so
    // the order of the two entries must stay.
    cbUnity->addItems({ "Kbit/s", "Mbit/s" });
    layout->addWidget(labQos);
    layout->addWidget(ediQOS);
    layout->addWidget(cbUnity);
    layout->addStretch(1);
    // The activated signal is sent for choices of the user and not for setCurrentIndex, so Show
    // can set the unit without the edit being validated. The lambda uses this editor, which
    // therefore has to exist as long as the group can send signals.
    QObject::connect(cbUnity, &QComboBox::activated, gbQos, [this] { UpdateQosUnit(); });
    cbUnity->setCurrentIndex(1);
    UpdateQosUnit();
}

bool TProxyQosEditor::Checked() const
{
    return gbQos->CheckBox().Checked();
}

// Fills the controls from a stored bandwidth. The unit is set before ApplyUnit, which takes the
// limits and the label from it. ApplyUnit is called rather than UpdateQosUnit, so a stored value
// outside the limits is shown without being validated.
void TProxyQosEditor::Show(int64_t bandwidth, bool enabled)
{
    gbQos->CheckBox().SetChecked(enabled);
    const TQosShown shown = QosShownOf(bandwidth);
    cbUnity->setCurrentIndex(shown.Mbit ? 1 : 0);
    ediQOS->setText(QString::number(shown.Value));
    ApplyUnit();
    // Noted last and read from the controls themselves, so that Stored compares like with like and
    // finds out whether the user touched anything.
    shown_ = { bandwidth, enabled, ediQOS->text(), cbUnity->currentIndex() };
}

// As an example, 1500500 is shown as 1500 Kbit/s: left alone it comes back as 1500500, changed to
// 1600 it comes back as 1600000. Ticking or unticking the group also counts as a change.
int64_t TProxyQosEditor::Stored() const
{
    // A bandwidth the units cannot show (below 1 Kbit/s) goes back as read while untouched.
    if (Checked() == shown_.Enabled && ediQOS->text() == shown_.Text && cbUnity->currentIndex() == shown_.Unit)
        return shown_.Enabled ? shown_.Bandwidth : 0;
    const std::string text = ediQOS->GetAsString();
    // With the group ticked, a text that Valid refuses, or an empty one, gives 0.
    const bool number = Valid() && !text.empty();
    return QosStoredOf(Checked() && number, number ? std::stoll(text) : 0, cbUnity->currentIndex() == 1);
}

void TProxyQosEditor::ApplyUnit()
{
    const bool mbit = cbUnity->currentIndex() == 1;
    // Both ranges cover the same bandwidths, from 1000000 to 1000000000 bit/s: 1 to 1000 Mbit/s or
    // 1000 to 1000000 Kbit/s. The label is rebuilt with the message of the unit, and VerifyMail
    // uses its text as the error message.
    ediQOS->ValueMin = mbit ? "1" : "1000";
    ediQOS->ValueMax = mbit ? "1000" : "1000000";
    labQos->setText(Text(GlobalTranslationContainer().GetMessageFmt(1897, { MessageText(mbit ? 1898 : 1899) })));
}

void TProxyQosEditor::UpdateQosUnit()
{
    // The new limits must be in place first, because the edit is then asked to check its text
    // against them.
    ApplyUnit();
    ediQOS->ValidateValue();
}

// An unticked group is valid whatever the edit holds, since its value does not count.
bool TProxyQosEditor::Valid() const
{
    if (!Checked())
        return true;
    const std::string text = ediQOS->GetAsString();
    // At most 12 digits are let through, which keeps the largest number, 999999999999, well within
    // what std::stoll can convert in the lines below.
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // A value the user has not edited passes even outside the limits. A stored 500000 bit/s shows
    // as 500 Kbit/s, below the minimum of 1000, and must not stop the user from saving other
    // settings.
    if (!ediQOS->isModified())
        return true;
    const int64_t value = std::stoll(text);
    return value >= std::stoll(ediQOS->ValueMin) && value <= std::stoll(ediQOS->ValueMax);
}

// ---- External proxy

TProxyExternalProxy::TProxyExternalProxy(const char* portCaption, QWidget* parent)
    : gbExternalProxy(CheckGroup("gbExternalProxy", "Enable external proxy", parent))
{
    auto* grid = new QGridLayout(gbExternalProxy);
    btExternalProxyObjectHost = NewFormObjectButton("btExternalProxyObjectHost", fwoHOST, gbExternalProxy);
    btExternalProxyObjectService = NewFormObjectButton("btExternalProxyObjectService", fwoSERVICE, gbExternalProxy);
    grid->addWidget(ProxyLabel("labExternalProxyHost", "Host name:", gbExternalProxy), 0, 0);
    grid->addWidget(btExternalProxyObjectHost, 0, 1);
    grid->addWidget(ProxyLabel("labExternalProxyService", portCaption, gbExternalProxy), 1, 0);
    grid->addWidget(btExternalProxyObjectService, 1, 1);
    grid->setColumnStretch(1, 1);
}

bool TProxyExternalProxy::Checked() const
{
    return gbExternalProxy->CheckBox().Checked();
}

// Writes the names of the chosen objects over the stored ones. A button without an object leaves
// its name as it was, so a host name that could not be found in the object list survives a save.
void TProxyExternalProxy::Store(std::string& host, std::string& port) const
{
    if (btExternalProxyObjectHost->Object())
        host = ObjectNameOf(btExternalProxyObjectHost);
    if (btExternalProxyObjectService->Object())
        port = ObjectNameOf(btExternalProxyObjectService);
    // An empty host name is the stored form of a disabled external proxy; ShowMail sets the tick
    // from it. The port is kept, so it is shown again later. This must come after the names are
    // written, or the host would be filled in again.
    if (!Checked())
        host.clear();
}

// ---- Command authorizations

const char* AuthorizationWord(int code)
{
    // These are the words written to the settings, untranslated, and their position is the code: 0
    // Pass, 1 Filter, 2 Block. Codes outside that range are clamped, so -1 gives Pass and 5 gives
    // Block.
    static const char* const words[] = { "Pass", "Filter", "Block" };
    return words[std::clamp(code, 0, 2)];
}

// The way back from AuthorizationWord, ignoring case. An unknown or empty word gives 2, so a
// command without a readable authorization appears as blocked.
int AuthorizationCode(const std::string& word)
{
    if (SameText(word, "Pass"))
        return 0;
    if (SameText(word, "Filter"))
        return 1;
    return 2;
}

namespace {

// The code is kept next to the shown word because that word is translated and cannot be turned
// back into a setting reliably.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kHostRole = Qt::UserRole + 1;

// The word for the screen: chosen from the window's own set, then translated. AuthorizationWord
// gives the fixed word for storage; the two must not be mixed up.
QString WordText(const TAuthorizationWords& words, int code)
{
    return Text(TranslateResourceString(words[static_cast<size_t>(std::clamp(code, 0, 2))]));
}

// The authorization cell: its word, chosen in a combo box.
class TAuthorizationDelegate : public TStripedCellDelegate {
public:
    TAuthorizationDelegate(const TAuthorizationWords& words, QObject* parent)
        : TStripedCellDelegate(parent)
        , words_(words)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The entries are added in the order of the codes, so the index in the box is the code
        // itself. The two methods below depend on this.
        auto* combo = new QComboBox(parent);
        for (int code = 0; code < 3; ++code)
            combo->addItem(WordText(words_, code));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(kCodeRole).toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const int code = static_cast<QComboBox*>(editor)->currentIndex();
        // Both values have to change together: the code is what Authorization and Stored read, the
        // text is what the cell shows.
        model->setData(index, code, kCodeRole);
        model->setData(index, WordText(words_, code), Qt::DisplayRole);
    }

private:
    TAuthorizationWords words_;
};

constexpr int kWarnedRole = Qt::UserRole + 2;

// The command cell: its name, and the warning picture near its right edge on warned rows.
class TWarnedCommandDelegate : public TStripedCellDelegate {
public:
    using TStripedCellDelegate::TStripedCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class paints the background and text first; the picture goes on top, or the
        // stripe would cover it.
        TStripedCellDelegate::paint(painter, option, index);
        if (!index.data(kWarnedRole).toBool())
            return;
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        // The picture is at most 16 pixels and leaves a pixel of space above and below. In a row
        // 14 high it becomes 12 and starts 1 pixel below the top.
        const int size = std::min(16, option.rect.height() - 2);
        const QRect place(option.rect.right() - 20, option.rect.top() + (option.rect.height() - size) / 2, size, size);
        icon.paint(painter, place);
    }
};

} // namespace

TProxyCommandGrid::TProxyCommandGrid(
    const TAuthorizationWords& words, bool translatedDescriptions, bool changeAll, QWidget* parent)
    : QWidget(parent)
    , words_(words)
    , translated_(translatedDescriptions)
{
    setObjectName("CommandGrid");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    dxtlGenericCommand = new QTreeWidget(this);
    dxtlGenericCommand->setObjectName("dxtlGenericCommand");
    dxtlGenericCommand->setHeaderLabels({ "Command", "Authorization", "Comment" });
    dxtlGenericCommand->setRootIsDecorated(false);
    // The view does not take ownership of its delegates, so they get the tree as parent and are
    // deleted with it. The delegates for columns 0 and 1 take precedence over the general one.
    dxtlGenericCommand->setItemDelegate(new TStripedCellDelegate(dxtlGenericCommand));
    dxtlGenericCommand->setItemDelegateForColumn(0, new TWarnedCommandDelegate(dxtlGenericCommand));
    dxtlGenericCommand->setItemDelegateForColumn(1, new TAuthorizationDelegate(words_, dxtlGenericCommand));
    dxtlGenericCommand->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    dxtlGenericCommand->setColumnWidth(0, 90);
    dxtlGenericCommand->setColumnWidth(1, 110);
    layout->addWidget(dxtlGenericCommand, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProxyLabel("labChangeAll", "Change all", this));
    dxieChangeAll = Combo("dxieChangeAll", this);
    // The empty first entry is what the box shows at rest. It shifts the words by one, so entry 1
    // stands for code 0.
    dxieChangeAll->addItem(QString());
    labPass = new QLabel(this);
    labPassButAnalyse = new QLabel(this);
    labBlock = new QLabel(this);
    QLabel* legend[] = { labPass, labPassButAnalyse, labBlock };
    for (int code = 0; code < 3; ++code) {
        dxieChangeAll->addItem(Word(code));
        // The legend uses the mail words whatever set the grid was given, while the box beside it
        // offers the grid's own words.
        legend[code]->setText(WordText(kMailAuthorizations, code));
    }
    labPass->setObjectName("labPass");
    labPassButAnalyse->setObjectName("labPassButAnalyse");
    labBlock->setObjectName("labBlock");
    bottom->addWidget(dxieChangeAll);
    bottom->addStretch(1);
    bottom->addWidget(ProxyLabel("labLegend", "Legend:", this));
    for (QLabel* label : legend)
        bottom->addWidget(label);
    layout->addLayout(bottom);
    // Without the option to change all rows, the whole bottom line is hidden, legend included. The
    // controls still exist, so their pointers stay usable. The stretch in the layout has no
    // widget, hence the null check.
    if (!changeAll)
        for (int i = 0; i < bottom->count(); ++i)
            if (QWidget* w = bottom->itemAt(i)->widget())
                w->hide();
    // Going back to the empty entry lets the user pick the same word twice in a row. Setting the
    // index from code does not send activated again, so the handler does not call itself.
    connect(dxieChangeAll, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            ChangeAll(index - 1);
        dxieChangeAll->setCurrentIndex(0);
    });
}

QString TProxyCommandGrid::Word(int code) const
{
    return WordText(words_, code);
}

// Replaces the content of the grid. The warning marks are set from the commands known at this
// moment, so SetWarnedCommands has to be called before the rows are shown.
void TProxyCommandGrid::ShowRows(const std::vector<TCommandGridRow>& rows)
{
    dxtlGenericCommand->clear();
    for (const TCommandGridRow& row : rows) {
        const QString description
            = translated_ ? Text(TranslateResourceString(row.Description)) : Text(row.Description);
        auto* item = new QTreeWidgetItem(dxtlGenericCommand, { Text(row.Command), QString(), description });
        // Without this flag the view would not open the combo box of the authorization cell.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(0, kWarnedRole,
            std::any_of(warned_.begin(), warned_.end(), [&](const std::string& w) { return SameText(w, row.Command); }));
        // The item was appended by its constructor, so the last row is the new one.
        SetAuthorization(dxtlGenericCommand->topLevelItemCount() - 1, row.Code);
    }
}

std::vector<std::pair<std::string, int>> TProxyCommandGrid::Rows() const
{
    std::vector<std::pair<std::string, int>> rows;
    for (int row = 0; row < dxtlGenericCommand->topLevelItemCount(); ++row)
        rows.emplace_back(QStringToAnsi(dxtlGenericCommand->topLevelItem(row)->text(0)), Authorization(row));
    return rows;
}

// Joins the fixed table of commands with the stored lines of the form command=word. The table
// decides which rows appear and in what order, and a command without a line is shown as Block.
void TProxyCommandGrid::Show(const TProxyCommandRow* rows, int count, const TStringList& cmdList)
{
    std::vector<TCommandGridRow> shown;
    for (int i = 0; i < count; ++i) {
        std::string word;
        for (const std::string& line : cmdList) {
            const size_t equal = line.find('=');
            // The line is split at its first equals sign, spaces around both parts are dropped and
            // case is ignored: for the command HELO, "helo = filter" gives the word filter and so
            // code 1. Lines without the sign are skipped. The search does not stop at a match, so
            // the last line for a command counts.
            if (equal != std::string::npos && SameText(Trim(line.substr(0, equal)), rows[i].Command))
                word = Trim(line.substr(equal + 1));
        }
        shown.push_back({ rows[i].Command, AuthorizationCode(word), rows[i].Description });
    }
    ShowRows(shown);
}

int TProxyCommandGrid::Authorization(int row) const
{
    return dxtlGenericCommand->topLevelItem(row)->data(1, kCodeRole).toInt();
}

// Changes code and word together, just as the cell's editor does, so the grid never shows one
// authorization and stores another.
void TProxyCommandGrid::SetAuthorization(int row, int code)
{
    QTreeWidgetItem* item = dxtlGenericCommand->topLevelItem(row);
    item->setData(1, kCodeRole, code);
    item->setText(1, Word(code));
}

// Writes a line for each row, including those that had none before, with the untranslated word,
// for example HELO=Filter. The lines follow the order of the grid.
TStringList TProxyCommandGrid::Stored() const
{
    TStringList lines;
    for (const auto& [command, code] : Rows())
        lines.Add(command + "=" + AuthorizationWord(code));
    return lines;
}

void TProxyCommandGrid::SetWarnedCommands(std::vector<std::string> commands)
{
    // Takes effect with the next ShowRows; rows already shown keep their marks.
    warned_ = std::move(commands);
}

bool TProxyCommandGrid::Warned(int row) const
{
    return dxtlGenericCommand->topLevelItem(row)->data(0, kWarnedRole).toBool();
}

void TProxyCommandGrid::ChangeAll(int code)
{
    // The question comes before the first row is touched, as the former authorizations are not
    // kept and could not be restored here.
    if (!ZelConfirm(MessageText(1696), 3))
        return;
    for (int row = 0; row < dxtlGenericCommand->topLevelItemCount(); ++row)
        SetAuthorization(row, code);
}

// ---- Authorized servers

TProxyServerList::TProxyServerList(
    TProxyObjects& objects, const TServerListRules& rules, const char* name, const char* caption, QWidget* parent)
    : QObject(parent)
    , gbAcceptServerList(CheckGroup(name, caption, parent))
    , objects_(objects)
    , rules_(rules)
{
    auto* layout = new QHBoxLayout(gbAcceptServerList);
    tlAuthorizedServerList = new QTreeWidget(gbAcceptServerList);
    tlAuthorizedServerList->setObjectName("tlAuthorizedServerList");
    tlAuthorizedServerList->setHeaderLabels({ "Server list" });
    tlAuthorizedServerList->setRootIsDecorated(false);
    tlAuthorizedServerList->setItemDelegate(new TStripedCellDelegate(tlAuthorizedServerList));
    // The filter sends the keys pressed in the tree to this object first, so they can work like
    // the buttons.
    tlAuthorizedServerList->installEventFilter(this);
    layout->addWidget(tlAuthorizedServerList, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, gbAcceptServerList);
        b->setObjectName(name);
        b->setMinimumWidth(96);
        buttons->addWidget(b);
        return b;
    };
    bAdd = button("bAdd", "Add");
    bModify = button("bModify", "Modify");
    bDelete = button("bDelete", "Delete");
    bEmpty = button("bEmpty", "Empty List");
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(bAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(bModify, &QPushButton::clicked, this, [this] { Modify(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(bEmpty, &QPushButton::clicked, this, [this] { Empty(); });
    connect(tlAuthorizedServerList, &QTreeWidget::itemDoubleClicked, this, [this] { Modify(); });
    // Modify and Delete need a current row, so the buttons are worked out again whenever the
    // current row changes.
    connect(tlAuthorizedServerList, &QTreeWidget::currentItemChanged, this, [this] { UpdateServerButtons(); });
}

bool TProxyServerList::Checked() const
{
    return gbAcceptServerList->CheckBox().Checked();
}

int TProxyServerList::Count() const
{
    return tlAuthorizedServerList->topLevelItemCount();
}

// The pointer is stored in the item as void*, which loses its type. AddRow converts from exactly
// TFWObjectV2*, and this cast must go back to the same type. The row must exist, because the item
// is used without a check.
TFWObjectV2* TProxyServerList::ObjectAt(int row) const
{
    return static_cast<TFWObjectV2*>(tlAuthorizedServerList->topLevelItem(row)->data(0, kHostRole).value<void*>());
}

// A negative position appends, any other inserts before that row. The item stores the pointer and
// does not own the object; a placeholder stays with objects_ until a method that removes rows
// releases it.
void TProxyServerList::AddRow(TFWObjectV2* host, int at)
{
    auto* item = new QTreeWidgetItem(QStringList { Text(host->GetDisplayName()) });
    item->setData(0, kHostRole, QVariant::fromValue(static_cast<void*>(host)));
    if (host->Virtual)
        item->setForeground(0, QColor(Qt::gray));
    tlAuthorizedServerList->insertTopLevelItem(at < 0 ? Count() : at, item);
}

void TProxyServerList::Clear()
{
    // Goes from the last row to the first, so removals do not shift the rows still to come. The
    // object is released while its item still exists, because the item is the one place that holds
    // the pointer. Taking the item out can run UpdateServerButtons, which counts rows and does not
    // touch the objects.
    for (int row = Count() - 1; row >= 0; --row) {
        objects_.Release(ObjectAt(row));
        delete tlAuthorizedServerList->takeTopLevelItem(row);
    }
}

void TProxyServerList::Show(const TStringList& names, bool state)
{
    // Clearing first frees the placeholders of the profile shown before; dropping the items alone
    // would leave them in objects_.
    Clear();
    gbAcceptServerList->CheckBox().SetChecked(state);
    // Find answers null for a blank name, so such entries get no row. A name the object list does
    // not know gets a placeholder host, so it is not lost when the list is stored again.
    for (const std::string& name : names)
        if (TFWObjectV2* host = objects_.Find(Trim(name), KindSet({ fwoHOST, fwoGROUP }), fwoHOST))
            AddRow(host, -1);
    // Filling the list need not change the current row, so the buttons are also updated directly.
    UpdateServerButtons();
}

// The names are stored even when the group is unticked. The tick goes into its own value, so
// turning the list off does not lose the servers.
void TProxyServerList::Store(TStringList& names, bool& state) const
{
    names.Clear();
    for (int row = 0; row < Count(); ++row)
        names.Add(ObjectAt(row)->GetDisplayName());
    state = Checked();
}

// Gives the hosts already in the list, to be hidden in the selection dialog. Modify leaves out its
// own row so that the present host can still be chosen; -1 matches no row and gives all of them.
std::vector<TFWObjectV2*> TProxyServerList::Listed(int except) const
{
    std::vector<TFWObjectV2*> listed;
    for (int row = 0; row < Count(); ++row)
        if (row != except)
            listed.push_back(ObjectAt(row));
    return listed;
}

void TProxyServerList::UpdateServerButtons()
{
    const bool on = ProxyOn && Checked();
    const bool focused = tlAuthorizedServerList->currentItem() != nullptr;
    // A maximum of 0 means no limit. With a maximum of 5, Add is disabled once five servers are
    // listed.
    bAdd->setEnabled(on && (rules_.MaxCount == 0 || Count() < rules_.MaxCount));
    bEmpty->setEnabled(on && Count() > 0);
    bModify->setEnabled(on && Count() > 0 && focused);
    bDelete->setEnabled(on && Count() > 0 && focused);
}

void TProxyServerList::Add()
{
    // The free places in the list, with -1 standing for no limit: a maximum of 5 with 3 rows gives
    // 2. The number is passed to the dialog when several hosts may be chosen at once.
    const int room = rules_.MaxCount == 0 ? -1 : rules_.MaxCount - Count();
    if (room == 0 || room < -1)
        return;
    TFWObjectV2Select request(kHostChoice, rules_.AddSeveral ? sboMultiSelect : 0, 0, ssLocal | ssGlobal);
    request.MaxCount = rules_.AddSeveral ? room : 1;
    if (rules_.AddSeveral)
        request.HiddenObjects = Listed(-1);
    if (!objects_.Select(request))
        return;
    for (TFWObjectV2* host : request.Objects) {
        // The limit is checked again for each host, so the list stays within it even if the dialog
        // returns more than was asked for. Null and None entries are passed over.
        if (!host || host->IsNone || (rules_.MaxCount > 0 && Count() >= rules_.MaxCount))
            continue;
        AddRow(host, -1);
        // Where servers are added one at a time, the first usable host ends the loop.
        if (!rules_.AddSeveral)
            break;
    }
    UpdateServerButtons();
}

void TProxyServerList::Modify()
{
    // With no current item the index is -1, which ends the method before ObjectAt could use a row
    // that does not exist.
    const int row = tlAuthorizedServerList->indexOfTopLevelItem(tlAuthorizedServerList->currentItem());
    if (row < 0)
        return;
    TFWObjectV2Select request(rules_.ModifyKinds, 0, 0, ssLocal | ssGlobal);
    request.AddObject(ObjectAt(row));
    request.HiddenObjects = Listed(row);
    if (!objects_.Select(request) || request.Objects.empty() || !request.Objects.front()
        || request.Objects.front()->IsNone)
        return;
    // The old pointer has to be read before its item is deleted, and it is released after that. If
    // the user confirms the same host, it is kept, because the new row still shows it.
    TFWObjectV2* old = ObjectAt(row);
    delete tlAuthorizedServerList->takeTopLevelItem(row);
    if (old != request.Objects.front())
        objects_.Release(old);
    AddRow(request.Objects.front(), row);
    // Taking the old item out moved the current row elsewhere; this returns it to the replaced
    // server.
    tlAuthorizedServerList->setCurrentItem(tlAuthorizedServerList->topLevelItem(row));
}

void TProxyServerList::Delete()
{
    QTreeWidgetItem* item = tlAuthorizedServerList->currentItem();
    if (!item || !ZelConfirm(GlobalTranslationContainer().GetMessageFmt(917, { QStringToAnsi(item->text(0)) }), 3))
        return;
    // The pointer is fetched while the item still exists. Then the item goes first and the
    // placeholder second, so no row refers to a freed object.
    TFWObjectV2* host = ObjectAt(tlAuthorizedServerList->indexOfTopLevelItem(item));
    delete item;
    objects_.Release(host);
    UpdateServerButtons();
}

void TProxyServerList::Empty()
{
    // Some windows ask before emptying and others do not; the rules given to the constructor
    // decide. Clear itself never asks, because Show uses it too.
    if (rules_.AskBeforeEmpty && !ZelConfirm(MessageText(1697), 3))
        return;
    Clear();
    UpdateServerButtons();
}

bool TProxyServerList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tlAuthorizedServerList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Each key works under the same condition as its button, so keys cannot get around the
        // limit or a disabled proxy. Insert is taken without modifiers alone, which leaves
        // combinations such as Shift+Insert to the tree. Returning true keeps the tree from
        // handling the key as well.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && bAdd->isEnabled()) {
            Add();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && bModify->isEnabled()) {
            Modify();
            return true;
        }
        if (key->key() == Qt::Key_Delete && bDelete->isEnabled()) {
            Delete();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Extra commands

TProxyExtraCommands::TProxyExtraCommands(const TAccept& accept, QWidget* parent)
    : QWidget(parent)
    , accept_(accept)
{
    setObjectName("ExtraCommands");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tlExtraCmdList = new QTreeWidget(this);
    tlExtraCmdList->setObjectName("tlExtraCmdList");
    tlExtraCmdList->setHeaderLabels({ "Command list" });
    tlExtraCmdList->setRootIsDecorated(false);
    tlExtraCmdList->setItemDelegate(new TStripedCellDelegate(tlExtraCmdList));
    tlExtraCmdList->installEventFilter(this);
    layout->addWidget(tlExtraCmdList, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumWidth(96);
        buttons->addWidget(b);
        return b;
    };
    bAddExtra = button("bAddExtra", "Add");
    bModifyExtra = button("bModifyExtra", "Modify");
    bDeleteExtra = button("bDeleteExtra", "Delete");
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(bAddExtra, &QPushButton::clicked, this, [this] { Add(); });
    connect(bModifyExtra, &QPushButton::clicked, this, [this] { Modify(); });
    connect(bDeleteExtra, &QPushButton::clicked, this, [this] { Delete(); });
    connect(tlExtraCmdList, &QTreeWidget::itemDoubleClicked, this, [this] { Modify(); });
    connect(tlExtraCmdList, &QTreeWidget::currentItemChanged, this, [this] { UpdateExtraButtons(proxyOn_); });
    // The default way to ask for a command, an input dialog; the member can be replaced with
    // another function. A cancelled dialog leaves the text empty and returns false, so callers
    // must test the answer before they use the text.
    AskExtraCommand = [this](std::string& text) {
        bool ok = false;
        const QString typed = QInputDialog::getText(
            this, Text(MessageText(908)), Text(MessageText(909)), QLineEdit::Normal, Text(text), &ok);
        text = QStringToAnsi(typed);
        return ok;
    };
}

// Replaces the list with the given commands and works out the buttons again with the last known
// proxy state, because the current row may be gone.
void TProxyExtraCommands::Show(const TStringList& commands)
{
    tlExtraCmdList->clear();
    for (const std::string& command : commands)
        new QTreeWidgetItem(tlExtraCmdList, { Text(command) });
    UpdateExtraButtons(proxyOn_);
}

TStringList TProxyExtraCommands::Stored() const
{
    TStringList commands;
    for (int row = 0; row < tlExtraCmdList->topLevelItemCount(); ++row)
        commands.Add(QStringToAnsi(tlExtraCmdList->topLevelItem(row)->text(0)));
    return commands;
}

void TProxyExtraCommands::Add()
{
    std::string text;
    // A command must be entered and then pass the window's own check. The flag tells that check
    // whether the command is new, true here, or a changed one, false in Modify.
    if (!AskExtraCommand(text) || !accept_(text, true))
        return;
    QTreeWidgetItem* row = nullptr;
    if (FocusListed) {
        // This match ignores case, so typing stat when STAT is listed selects the existing row and
        // adds no second one. It is done just where the window has set FocusListed.
        const auto listed = tlExtraCmdList->findItems(Text(text), Qt::MatchFixedString);
        if (!listed.isEmpty())
            row = listed.front();
    }
    if (!row)
        row = new QTreeWidgetItem(tlExtraCmdList, { Text(text) });
    tlExtraCmdList->setCurrentItem(row);
    UpdateExtraButtons(proxyOn_);
}

void TProxyExtraCommands::Modify()
{
    QTreeWidgetItem* item = tlExtraCmdList->currentItem();
    if (!item)
        return;
    // The dialog starts with the present text. The row changes only after the entry has been
    // confirmed and accepted, so a refusal leaves the old command in place.
    std::string text = QStringToAnsi(item->text(0));
    if (AskExtraCommand(text) && accept_(text, false))
        item->setText(0, Text(text));
}

void TProxyExtraCommands::Delete()
{
    QTreeWidgetItem* item = tlExtraCmdList->currentItem();
    if (item && ZelConfirm(GlobalTranslationContainer().GetMessageFmt(920, { QStringToAnsi(item->text(0)) }), 3))
        delete item;
    // Deleting the last row leaves no current item, and the buttons that need one must then go
    // off.
    UpdateExtraButtons(proxyOn_);
}

void TProxyExtraCommands::UpdateExtraButtons(bool proxyOn)
{
    // The state is remembered because the row handlers update the buttons without knowing whether
    // the proxy is on.
    proxyOn_ = proxyOn;
    const bool focused = tlExtraCmdList->currentItem() != nullptr;
    tlExtraCmdList->setEnabled(proxyOn);
    bAddExtra->setEnabled(proxyOn);
    bModifyExtra->setEnabled(proxyOn && focused);
    bDeleteExtra->setEnabled(proxyOn && focused);
}

bool TProxyExtraCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tlExtraCmdList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The same key rules as in the server list: a key acts while its button is enabled, and is
        // then not passed on to the tree.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && bAddExtra->isEnabled()) {
            Add();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && bModifyExtra->isEnabled()) {
            Modify();
            return true;
        }
        if (key->key() == Qt::Key_Delete && bDeleteExtra->isEnabled()) {
            Delete();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The profile windows

TforProxyProfiles::TforProxyProfiles(TFirewallSession* session, TProfileList* profiles,
    const std::function<bool(TProfileList&)>& load, QWidget* owner)
    : TforConfigurator(owner)
    , Session(session)
    , Profiles(profiles)
{
    // With no profile list from the caller, the window makes its own, loads it and keeps
    // ownership; the rest of the code uses Profiles either way. A list passed in stays the
    // caller's and must outlive the window.
    if (!Profiles) {
        ownedProfiles_ = std::make_unique<TProfileList>();
        Profiles = ownedProfiles_.get();
        load(*Profiles);
    }
    // The profile bar above the rubrics and pages.
    QWidget* area = ClientArea();
    // A widget can have just one layout, so the one from the base window has to go before the new
    // one is set. Deleting a layout leaves its widgets alive, so the splitter can be put into the
    // new one.
    delete area->layout();
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    fraProfiles = new TfraProfiles(area);
    fraProfiles->Beep = [] { QApplication::beep(); };
    layout->addWidget(fraProfiles);
    layout->addWidget(Splitter1, 1);

    ZELModify = new TZELModify(this);
    // The pages only: the title follows the rubric, the labels their controls.
    ZELModify->AnalyseObjectIn = pcDetails;
    ZELModify->PalStandard.ParseTLabel = false;
    // Supplies the text of tree cells for the change detection, so edits in the grids can be
    // noticed as well.
    ZELModify->OnVstGetText = [](QTreeWidget*, QTreeWidgetItem* node, int column, std::string& cell) {
        cell = QStringToAnsi(node->text(column));
    };
    // The profile bar and everything in it are left out: choosing another profile is not an edit
    // of the settings.
    ZELModify->OnParseControls = [this](QWidget* control, bool& parse, bool& parseIn, const std::string&) {
        if (control == fraProfiles)
            parse = parseIn = false;
    };
    SetConfirmOnCancel(true);
}

TforProxyProfiles::~TforProxyProfiles() = default;

// To be called once the derived window has built its pages. The search below finds just the grids
// that exist by then, and the callbacks lead to methods that fill the page controls.
void TforProxyProfiles::SetUpProfiles(std::span<const uint16_t> rubricGlyphs)
{
    SetRubricImages(rubricGlyphs);
    TTranslator* translator = AttachRubricTranslator(*this, "Translator");
    // The grids of the pages: commands, servers, extra commands, ports, bypass.
    for (QTreeWidget* grid : findChildren<QTreeWidget*>())
        if (grid != tvRubrik)
            TranslateColumnTitles(*translator, *grid);
    fraProfiles->Init(Profiles, nullptr,
        [this](TProfile* old, TProfile* profile, bool& accept) { ProfileChanging(old, profile, accept); },
        [this](TProfile* profile) { ResetProfile(profile); });
}

bool TforProxyProfiles::CloseQuery(int result)
{
    // Closing with OK depends on the result of SendData, so a false answer keeps the window open
    // with its content. Any other way of closing goes to the base class.
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    return SendData();
}

TProfile* TforProxyProfiles::CurrentProfile() const
{
    return fraProfiles->CurrentProfile();
}

bool TforProxyProfiles::CanModify() const
{
    return (Session->GetSessionLevel() & kProxyModifyRight) != 0;
}

// Belongs at the end of showing a profile. StoreValues takes the present values of the controls as
// the base for HasChanged, so whatever is filled in after this call would look like an edit of the
// user.
void TforProxyProfiles::ShownProfile()
{
    bOK->setEnabled(CanModify());
    fraProfiles->SetResetEnabled(CanModify());
    ZELModify->StoreValues();
}

void TforProxyProfiles::ProfileChanging(TProfile* old, TProfile* profile, bool& accept)
{
    // Nothing was edited, so there is nothing to check or store and the new profile can be shown
    // at once.
    if (!ZELModify->HasChanged()) {
        UpdateControls(profile);
        return;
    }
    if (!VerifyControlsData()) {
        // Refusing the switch keeps the old profile and its edits on screen, where the user can
        // correct them.
        accept = false;
        return;
    }
    // The edits have to be read before the new profile fills the same controls, or they would be
    // overwritten.
    GetControlsData(old);
    UpdateControls(profile);
    // Once the new profile is shown, HasChanged compares with its values and no longer sees the
    // stored edits. This flag keeps them in mind for SendConfirmed and IsModified.
    profilesSwitched_ = true;
}

// Does nothing without a profile or without the user's consent. The controls are filled again only
// if the reset worked; after a failure they stay as they were.
void TforProxyProfiles::ResetProfile(TProfile* profile)
{
    if (!profile || !ZelConfirm(GlobalTranslationContainer().GetMessageFmt(1701, { profile->Name }), 3))
        return;
    if (Waiting(723, [&] { return ResetOnAppliance(profile); }))
        UpdateControls(profile);
}

bool TforProxyProfiles::Fault(int rubric, QWidget* focus, const std::string& text, uint8_t kind)
{
    // The page with the faulty control is brought up first, so the user sees it behind the message
    // and it can take the focus afterwards. The result is always false, so a check can report and
    // fail in one return statement.
    SelectRubric(rubric);
    ZelShowMessage(text, kind);
    focus->setFocus();
    return false;
}

// Runs a task while the wait window is shown and returns its answer. The session may have no wait
// window; the task then runs without one.
bool TforProxyProfiles::Waiting(int message, const std::function<bool()>& run)
{
    IWaitForm* wait = Session->WaitForm();
    if (wait)
        wait->ShowWait(MessageText(message));
    bool result = false;
    try {
        result = run();
    } catch (...) {
        // An exception must not leave the wait window standing, so it is hidden before the
        // exception goes on to the caller.
        if (wait)
            wait->HideWait(true);
        throw;
    }
    if (wait)
        wait->HideWait(true);
    return result;
}

bool TforProxyProfiles::SendConfirmed(const std::string& question, const std::function<bool()>& send)
{
    // With no edits, no change in the profile list and no edits stored by an earlier switch,
    // nothing is sent and the window ends with mrAbort. The answer is still false, as no settings
    // went out.
    if (!ZELModify->HasChanged() && !Profiles->IsModified() && !profilesSwitched_) {
        done(mrAbort);
        return false;
    }
    // The check runs before the question, so the user is not asked to confirm values that would
    // then be refused.
    if (!VerifyControlsData() || !ZelConfirm(question, 3))
        return false;
    return Waiting(723, send);
}

void TforProxyProfiles::IsModified(bool& modified)
{
    // The same three conditions as in SendConfirmed; they have to agree, or the window would ask
    // about changes that it then does not send.
    modified = ZELModify->HasChanged() || Profiles->IsModified() || profilesSwitched_;
}

// ---- The mail windows

TforProxyMail::TforProxyMail(TFirewallSession* session, TProfileList* profiles,
    const std::function<bool(TProfileList&)>& load, QWidget* owner)
    : TforProxyProfiles(session, profiles, load, owner)
    , objects_(session)
{
    SetSendMode(true);
}

TforProxyMail::~TforProxyMail()
{
    // Qt deletes the child widgets after the members of this class, so buttons and rows would
    // outlive objects_ and hold pointers to freed placeholders. Both are emptied here while
    // everything still exists.
    ReleaseShownObjects();
    if (Servers)
        Servers->Clear();
}

QWidget* TforProxyMail::AddGlobalPage(const char* switchName, const char* switchCaption, const char* bannerCaption)
{
    QWidget* page = AddProxyPage(*this, "tsGlobal", "Global");
    proxySwitch_ = NamedCheckBox(switchName, switchCaption, page);
    page->layout()->addWidget(proxySwitch_);
    gbMiscOptions = new QGroupBox("Options", page);
    gbMiscOptions->setObjectName("gbMiscOptions");
    auto* misc = new QVBoxLayout(gbMiscOptions);
    cbWelcomeMsgFiltered = NamedCheckBox("cbWelcomeMsgFiltered", bannerCaption, gbMiscOptions);
    cbCheckSpam = NamedCheckBox("cbCheckSpam", "Check for spam", gbMiscOptions);
    misc->addWidget(cbWelcomeMsgFiltered);
    misc->addWidget(cbCheckSpam);
    page->layout()->addWidget(gbMiscOptions);
    return page;
}

QWidget* TforProxyMail::AddAntivirusPage(const char* name)
{
    QWidget* page = AddProxyPage(*this, name, "Antivirus");
    AntivirusPage = new TProxyAntivirusPage(2169, page);
    page->layout()->addWidget(AntivirusPage);
    // The engine state is asked for once, when the page is built, and the warning label keeps that
    // state unless SetEngineOn is called again.
    AntivirusPage->SetEngineOn(IAntivirus::AVGetCurrentAvState(Session));
    return page;
}

QWidget* TforProxyMail::AddExternalProxyPage(const char* name)
{
    QWidget* page = AddProxyPage(*this, name, "External proxy");
    ExternalProxy = std::make_unique<TProxyExternalProxy>("Service name:", page);
    ExternalProxy->gbExternalProxy->setTitle("External proxy ");
    page->layout()->addWidget(ExternalProxy->gbExternalProxy);
    return page;
}

QWidget* TforProxyMail::AddCommandsPage(const char* node, const char* caption, bool translated)
{
    QWidget* page = AddProxyPage(*this, "tsGenericCommands", node);
    auto* generic = new QGroupBox(caption, page);
    generic->setObjectName("gbGenericCommand");
    auto* layout = new QVBoxLayout(generic);
    Commands = new TProxyCommandGrid(kMailAuthorizations, translated, true, generic);
    layout->addWidget(Commands);
    page->layout()->addWidget(generic);
    // The group is the one item in the page layout, and the stretch lets the grid take up the
    // height of the page.
    static_cast<QVBoxLayout*>(page->layout())->setStretch(0, 1);
    return page;
}

QWidget* TforProxyMail::AddServersPage(const char* node, TSelectKinds modifyKinds)
{
    QWidget* page = AddProxyPage(*this, "tsAuthorizedServer", node);
    TServerListRules rules;
    rules.ModifyKinds = modifyKinds;
    // The list works with the window's own objects_, so placeholders for servers and for the
    // external proxy have the same owner. Apart from the kinds allowed in Modify, the default
    // rules apply.
    Servers = new TProxyServerList(objects_, rules, "gbAcceptServerList", "Accept only server on this hostname list", page);
    page->layout()->addWidget(Servers->gbAcceptServerList);
    static_cast<QVBoxLayout*>(page->layout())->setStretch(0, 1);
    return page;
}

QWidget* TforProxyMail::AddAdvancedPage()
{
    QWidget* page = AddProxyPage(*this, "tsAdvanced", "Advanced");
    Qos = std::make_unique<TProxyQosEditor>(page);
    page->layout()->addWidget(Qos->gbQos);
    return page;
}

// All the mail pages have to exist by now, because their controls are used without a check. The
// handlers hold copies of the refresh function, so the caller may pass a temporary one.
void TforProxyMail::ConnectPages(const std::function<void()>& refresh)
{
    connect(proxySwitch_, &QCheckBox::toggled, this, refresh);
    connect(AntivirusPage->cbCheckForVirus, &QCheckBox::toggled, this, refresh);
    for (TGroupBoxEx* group : { ExternalProxy->gbExternalProxy, Qos->gbQos, Servers->gbAcceptServerList })
        group->OnCheckBoxChange = [refresh](QObject*) { refresh(); };
    ExternalProxy->btExternalProxyObjectHost->OnClick
        = [this](QObject*) { objects_.Choose(ExternalProxy->btExternalProxyObjectHost, kHostOrGroupChoice); };
    ExternalProxy->btExternalProxyObjectService->OnClick
        = [this](QObject*) { objects_.Choose(ExternalProxy->btExternalProxyObjectService, kServiceChoice); };
}

bool TforProxyMail::Version7() const
{
    return Session->GetCommandVersion() >= 7;
}

void TforProxyMail::ReleaseShownObjects()
{
    // The destructor also calls this, and the external proxy page may never have been built.
    if (!ExternalProxy)
        return;
    objects_.Show(ExternalProxy->btExternalProxyObjectHost, nullptr);
    objects_.Show(ExternalProxy->btExternalProxyObjectService, nullptr);
}

// Fills the shared pages from one profile's settings. The proxy switch is passed separately,
// because it is not part of those settings.
void TforProxyMail::ShowMail(const TProxyMailProperty& p, bool state, const TProxyCommandRow* rows, int count)
{
    ReleaseShownObjects();
    proxySwitch_->setChecked(state);
    cbWelcomeMsgFiltered->setChecked(p.WelcomeMsgFiltering);
    cbCheckSpam->setChecked(p.CheckSpam);
    AntivirusPage->Show(AvSettingsOf(p), Version7());
    Qos->Show(p.QoS, p.QoSEnabled);
    ExternalProxy->gbExternalProxy->CheckBox().SetChecked(!p.ProxyName.empty());
    // An unknown host gets no placeholder, unlike the port below: the button stays empty, and
    // Store then leaves the stored name alone. With the proxy and the external proxy on,
    // VerifyMail asks for a host before such a profile can be saved.
    objects_.Show(ExternalProxy->btExternalProxyObjectHost,
        p.ProxyName.empty() ? nullptr : Session->GetObjectList().FindObjectAnyKind(p.ProxyName));
    objects_.Show(ExternalProxy->btExternalProxyObjectService,
        objects_.Find(p.ProxyPort, KindSet({ fwoSERVICE }), fwoSERVICE));
    Commands->Show(rows, count, p.CmdList);
    Servers->Show(p.AuthorizedServerList, p.AuthorizedServerListState);
}

// Writes into the existing settings instead of building new ones. This matters for the external
// proxy, whose names are kept where a button has no object.
void TforProxyMail::StoreMail(TProxyMailProperty& p) const
{
    p.WelcomeMsgFiltering = cbWelcomeMsgFiltered->isChecked();
    p.CheckSpam = cbCheckSpam->isChecked();
    StoreAvSettings(AntivirusPage->Stored(), Version7(), p);
    ExternalProxy->Store(p.ProxyName, p.ProxyPort);
    p.SetQoS(Qos->Stored());
    p.CmdList = Commands->Stored();
    Servers->Store(p.AuthorizedServerList, p.AuthorizedServerListState);
}

void TforProxyMail::EnableMail()
{
    const bool on = proxySwitch_->isChecked();
    gbMiscOptions->setEnabled(on);
    EnableGroupContent(ExternalProxy->gbExternalProxy, on, ExternalProxy->Checked());
    EnableGroupContent(Qos->gbQos, on, Qos->Checked());
    AntivirusPage->Enable(on, Version7());
    // This enables every direct child of the group, the list buttons included. UpdateServerButtons
    // must therefore run afterwards to turn off those that the row count or the selection does not
    // allow, and it needs ProxyOn set first.
    EnableGroupContent(Servers->gbAcceptServerList, on, Servers->Checked());
    Servers->ProxyOn = on;
    Servers->UpdateServerButtons();
    Commands->setEnabled(on);
}

// Checks what the mail windows have in common and takes the user to the first fault. With the
// proxy off, unfinished entries do not block saving.
bool TforProxyMail::VerifyMail(int qosRubric)
{
    if (!proxySwitch_->isChecked())
        return true;
    if (ExternalProxy->Checked()) {
        // The fixed rubric 2 expects the window to have added its pages so that this number is the
        // external proxy page. The rubric of the QoS page is passed in by the caller instead.
        if (!ExternalProxy->btExternalProxyObjectHost->Object())
            return Fault(2, ExternalProxy->btExternalProxyObjectHost, MessageText(1646), kMessageError);
        if (!ExternalProxy->btExternalProxyObjectService->Object())
            return Fault(2, ExternalProxy->btExternalProxyObjectService, MessageText(1647), kMessageError);
    }
    if (!Qos->Valid())
        return Fault(qosRubric, Qos->ediQOS, QStringToAnsi(Qos->labQos->text()), kMessageError);
    return true;
}
