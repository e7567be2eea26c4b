/*
 * Shows three modal dialogs that edit the options of one filter rule: its action with rates,
 * bandwidth and TOS or DSCP, its queue and fairness, and its inspection profile and flags. Each
 * dialog keeps a reference to the caller's rule, fills its controls from it during construction
 * and writes back in CloseQuery, only when the result is mrOk, so a cancel leaves the rule as it
 * was. The free functions run a dialog and tell whether it ended in OK. In the action dialog the
 * command version decides which options are shown and saved.
 */
#include "firewall/modules/filter/src/FilterOptionDialogs.h"

#include "firewall/modules/filter/src/FrFilterRulesEdition.h"
#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace {

QString QMessage(int number)
{
    return AnsiToQString(Message(number));
}

// An edit of digits only, at most maxLength of them.
QLineEdit* DigitEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // The pattern keeps out signs and spaces but also accepts an empty edit, so readers go through
    // EditNumber, which supplies a fallback.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setFixedWidth(70);
    return edit;
}

// The number an edit holds, or fallback when it holds none.
int64_t EditNumber(const QLineEdit* edit, int64_t fallback)
{
    bool ok = false;
    // An empty text fails to convert and gives the fallback. The 64-bit type matters for the
    // bandwidth edit: its ten digits can reach 9999999999, beyond 32 bits.
    const qlonglong value = edit->text().toLongLong(&ok);
    return ok ? value : fallback;
}

// Decides both whether Reset can be chosen and which rate edits open up; an empty list of names
// matches nothing.
bool ProtocolIs(const TFilterRule& rule, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (SameText(rule.Protocol, name))
            return true;
    return false;
}

} // namespace

// ---- Actions

TforFilterActions::TforFilterActions(QWidget* owner, TFilterRule& rule, bool delegAllowed, TCommandVersion commandVersion)
    : TforBasic(owner)
    , rule_(rule)
    , delegAllowed_(delegAllowed)
    , commandVersion_(commandVersion)
{
    setObjectName("forFilterActions");
    setWindowTitle("Filter actions");
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(10, 10, 10, 6);

    auto* action = new QGroupBox("Action", ClientArea());
    action->setObjectName("gbAction");
    auto* actions = new QVBoxLayout(action);
    // The button is passed by reference to its member pointer, so the lambda both creates the
    // widget and fills the field. Each toggle recomputes the enabling of the whole dialog.
    const auto radio = [&](QRadioButton*& button, const char* name, const char* caption) {
        button = new QRadioButton(caption, action);
        button->setObjectName(name);
        actions->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    };
    radio(rbNone, "rbNone", "None");
    radio(rbPass, "rbPass", "Pass");
    radio(rbBlock, "rbBlock", "Block");
    radio(rbReset, "rbReset", "Reset");
    radio(rbDeleg, "rbDeleg", "Deleg");
    actions->addStretch();
    layout->addWidget(action);

    auto* options = new QGroupBox("Options", ClientArea());
    options->setObjectName("gbOptions");
    auto* grid = new QGridLayout(options);
    const auto box = [&](QCheckBox*& check, const char* name, const char* caption) {
        check = new QCheckBox(caption, options);
        check->setObjectName(name);
        connect(check, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    };
    box(cbCount, "cbCount", "Count");
    grid->addWidget(cbCount, 0, 0, 1, 3);
    box(cbRate, "cbRate", "Rate");
    grid->addWidget(cbRate, 1, 0);
    auto* rates = new QGridLayout;
    const auto rate = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* name, const char* caption,
                          int row) {
        label = new QLabel(caption, options);
        label->setObjectName(labelName);
        // Nine digits stop at 999999999, which still fits the int32_t that Save stores.
        edit = DigitEdit(options, name, 9);
        rates->addWidget(label, row, 0);
        rates->addWidget(edit, row, 1);
        auto* unit = new QLabel("c/s", options);
        unit->setObjectName(QString(labelName) + "Unit");
        rates->addWidget(unit, row, 2);
    };
    rate(labTcp, edTcp, "labTcp", "edTcp", "TCP :", 0);
    rate(labUdp, edUdp, "labUdp", "edUdp", "UDP :", 1);
    rate(labIcmp, edIcmp, "labIcmp", "edIcmp", "ICMP :", 2);
    grid->addLayout(rates, 1, 1, 1, 2);

    // A row of options: its check box, then the controls it enables.
    const auto optionRow = [&](QWidget*& panel, const char* name, QCheckBox*& check, const char* checkName,
                               const char* caption, std::initializer_list<QWidget*> controls, int row) {
        panel = new QWidget(options);
        panel->setObjectName(name);
        auto* line = new QHBoxLayout(panel);
        line->setContentsMargins(0, 0, 0, 0);
        box(check, checkName, caption);
        // The check box was created under the group box; moving it and its controls under the
        // panel lets Show hide the whole row with one setVisible.
        check->setParent(panel);
        line->addWidget(check);
        for (QWidget* control : controls) {
            control->setParent(panel);
            line->addWidget(control);
        }
        line->addStretch();
        grid->addWidget(panel, row, 0, 1, 3);
    };
    cbDscpList = new QComboBox(options);
    cbDscpList->setObjectName("cbDscpList");
    cbDscpList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    optionRow(panDscp, "panDscp", cbDscp, "cbDscp", "Rewrite DSCP", { cbDscpList }, 2);
    edBandwidth = DigitEdit(options, "edBandwidth", 10);
    cbBandwidthUnit = new QComboBox(options);
    cbBandwidthUnit->setObjectName("cbBandwidthUnit");
    cbBandwidthUnit->addItems({ "Kbits", "Mbits" });
    optionRow(panBandwidth, "panBandwidth", cbBandwidth, "cbBandwidth", "Bandwidth", { edBandwidth, cbBandwidthUnit }, 3);
    seTos = new QSpinBox(options);
    seTos->setObjectName("seTos");
    seTos->setRange(1, 254);
    optionRow(panTos, "panTos", cbTos, "cbTos", "TOS", { seTos }, 4);
    grid->setRowStretch(5, 1);
    layout->addWidget(options, 1);
    // Has to follow the creation of all the controls: checking a button in Show fires
    // UpdateEnabling, which dereferences every one of them.
    Show();
    resize(sizeHint().expandedTo(QSize(400, 270)));
    AttachTranslator(this, "Translator");
}

// Meant to run once, from the constructor: it appends to cbDscpList without clearing it, so a
// second call would double the entries.
void TforFilterActions::Show()
{
    // Version 1 shows only the bandwidth row, version 2 bandwidth and TOS, version 3 and later
    // only DSCP. CheckValues and Save split at the same border, below 3 or not, and must change
    // together with these tests.
    panDscp->setVisible(commandVersion_ > 2);
    // Firmware-5 rules have no TOS.
    panTos->setVisible(commandVersion_ == 2);
    panBandwidth->setVisible(commandVersion_ == 1 || commandVersion_ == 2);

    // A value the DSCP table does not know gets an entry of its own at the top of the list, so
    // that opening the dialog and pressing OK does not replace it. The table's entries then sit
    // one place lower, which Save has to undo. customDscp_ stays negative when there is no such
    // entry.
    customDscp_ = DscpIndex(rule_.ActionTos) < 0 ? rule_.ActionTos : -1;
    if (customDscp_ >= 0)
        cbDscpList->addItem(QString::number(customDscp_) + " (" + QMessage(2156) + ")");
    for (const std::string& label : DscpLabels())
        cbDscpList->addItem(AnsiToQString(label));

    // The numeric value of the action is the index, so this array has to keep the order of
    // TFilterAction. Values above 4 are clipped to the last button.
    QRadioButton* checked[] = { rbNone, rbPass, rbBlock, rbReset, rbDeleg };
    checked[std::min<size_t>(size_t(rule_.Action), 4)]->setChecked(true);
    rbDeleg->setVisible(delegAllowed_);
    rbReset->setEnabled(ProtocolIs(rule_, { "tcp", "udp" }) || SameText(rule_.Protocol, "group"));

    cbCount->setChecked(rule_.Count);
    cbRate->setChecked(rule_.RateSet);
    edTcp->setText(QString::number(rule_.Rate[0]));
    edUdp->setText(QString::number(rule_.Rate[1]));
    edIcmp->setText(QString::number(rule_.Rate[2]));
    cbBandwidth->setChecked(rule_.BandwidthSet);
    if (rule_.Bandwidth <= 0) {
        edBandwidth->clear();
        cbBandwidthUnit->setCurrentIndex(0);
    } else if (rule_.Bandwidth / 1000 > 0 && (rule_.Bandwidth / 1000) % 1000 == 0) {
        edBandwidth->setText(QString::number(rule_.Bandwidth / 1000000));
        cbBandwidthUnit->setCurrentIndex(1);
    } else {
        edBandwidth->setText(QString::number(rule_.Bandwidth / 1000));
        cbBandwidthUnit->setCurrentIndex(0);
    }
    cbDscp->setChecked(rule_.ActionTosSet);
    // Index 0 is the custom entry when there is one, otherwise the first entry of the table; max
    // keeps a value without a place in the table from deselecting the list.
    cbDscpList->setCurrentIndex(rule_.ActionTosSet && customDscp_ < 0 ? std::max(0, DscpIndex(rule_.ActionTos)) : 0);
    cbTos->setChecked(rule_.ActionTosSet);
    // The spin box takes 1 to 254 only, so a value of 0 shows as 1; whether the TOS applies is
    // told by the check box, not by the number.
    seTos->setValue(std::clamp(rule_.ActionTos, 1, 254));
    UpdateEnabling();
}

// Recomputes every state from the buttons and boxes alone, so it can run after any toggle and in
// any order. Controls that go grey keep their content, and going back to Pass brings back what was
// entered before.
void TforFilterActions::UpdateEnabling()
{
    const bool pass = rbPass->isChecked();
    cbCount->setEnabled(pass);
    cbRate->setEnabled(pass);
    cbBandwidth->setEnabled(pass);
    edBandwidth->setEnabled(pass && cbBandwidth->isChecked());
    cbBandwidthUnit->setEnabled(pass && cbBandwidth->isChecked());
    cbDscp->setEnabled(pass);
    cbDscpList->setEnabled(pass && cbDscp->isChecked());
    cbTos->setEnabled(pass);
    seTos->setEnabled(pass && cbTos->isChecked());
    // A rate edit needs three things: Pass, the Rate box and a matching protocol. For a tcp rule
    // only the TCP edit opens, for all or group the three of them do.
    const bool rates = pass && cbRate->isChecked();
    const bool tcp = rates && ProtocolIs(rule_, { "all", "group", "tcp" });
    const bool udp = rates && ProtocolIs(rule_, { "all", "group", "udp" });
    const bool icmp = rates && ProtocolIs(rule_, { "all", "group", "icmp" });
    labTcp->setEnabled(tcp);
    edTcp->setEnabled(tcp);
    labUdp->setEnabled(udp);
    edUdp->setEnabled(udp);
    labIcmp->setEnabled(icmp);
    edIcmp->setEnabled(icmp);
}

// Tests only what Save would store for Pass; the other actions carry no options, so their leftover
// entries must not block OK. On a bad value it shows a message, puts the focus on the control and
// returns false.
bool TforFilterActions::CheckValues()
{
    if (!rbPass->isChecked())
        return true;
    if (commandVersion_ < 3 && cbBandwidth->isChecked()) {
        // Both limits are the same rate: 1000 Mbits and 1000000 Kbits each become 1000000000 in
        // Save, which fits an int32_t. An edit without a number counts as 0 and passes here; Save
        // then drops the bandwidth.
        const int64_t limit = cbBandwidthUnit->currentIndex() == 1 ? 1000 : 1000000;
        if (EditNumber(edBandwidth, 0) > limit) {
            ZelShowMessage(Message(1018) + ": " + std::to_string(EditNumber(edBandwidth, 0)) + " > "
                    + std::to_string(limit) + " " + QStringToAnsi(cbBandwidthUnit->currentText()),
                kMessageError);
            edBandwidth->setFocus();
            return false;
        }
    }
    if (commandVersion_ < 3 && cbTos->isChecked() && (seTos->value() < 1 || seTos->value() > 254)) {
        ZelShowMessage(Format(Message(1797), { 1, 254 }), kMessageError);
        seTos->setFocus();
        return false;
    }
    return true;
}

void TforFilterActions::Save()
{
    // Cleared first, so that leaving early for an action other than Pass does not keep these
    // options from before.
    rule_.Count = false;
    rule_.RateSet = false;
    rule_.BandwidthSet = false;
    rule_.Action = rbBlock->isChecked() ? TFilterAction::Block
        : rbReset->isChecked()          ? TFilterAction::Reset
        : rbDeleg->isChecked()          ? TFilterAction::Deleg
        : rbPass->isChecked()           ? TFilterAction::Pass
                                        : TFilterAction::None;
    if (rule_.Action != TFilterAction::Pass)
        return;
    rule_.Count = cbCount->isChecked();
    rule_.RateSet = cbRate->isChecked();
    // All three rates are stored, also those of greyed edits, which still hold the value loaded by
    // Show. An empty edit keeps the rule's former rate instead of becoming 0.
    QLineEdit* rates[] = { edTcp, edUdp, edIcmp };
    for (int i = 0; i < 3; ++i)
        rule_.Rate[i] = int32_t(EditNumber(rates[i], rule_.Rate[i]));
    // Rates that are all 0 limit nothing, so the option is switched off even with its box checked.
    if (rule_.Rate[0] == 0 && rule_.Rate[1] == 0 && rule_.Rate[2] == 0)
        rule_.RateSet = false;
    if (commandVersion_ < 3) {
        rule_.BandwidthSet = cbBandwidth->isChecked();
        // Turns the shown unit back into the stored one, the reverse of Show: 2 Mbits become
        // 2000000 and 1500 Kbits become 1500000. An empty edit gives 0, which unsets the bandwidth
        // below.
        rule_.Bandwidth = int32_t(EditNumber(edBandwidth, 0) * (cbBandwidthUnit->currentIndex() == 1 ? 1000000 : 1000));
        if (rule_.Bandwidth <= 0)
            rule_.BandwidthSet = false;
        // For version 1 the row is hidden, but Show has loaded its box all the same, so the flag
        // goes back as it came.
        rule_.ActionTosSet = cbTos->isChecked();
        rule_.ActionTos = seTos->value();
    } else {
        rule_.ActionTosSet = cbDscp->isChecked();
        if (rule_.ActionTosSet) {
            const int item = cbDscpList->currentIndex();
            // Without a custom entry the list index is the table index. With one, item 3 stands
            // for DscpValues[2], and item 0 writes nothing, which keeps the rule's own value. The
            // clamps keep an index of -1 or one past the end inside the table.
            if (customDscp_ < 0)
                rule_.ActionTos = DscpValues[size_t(std::clamp(item, 0, int(DscpValues.size()) - 1))];
            else if (item > 0)
                rule_.ActionTos = DscpValues[size_t(std::min(item - 1, int(DscpValues.size()) - 1))];
        }
    }
}

bool TforFilterActions::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    // Checked before anything is saved, so a refused OK leaves the rule untouched instead of half
    // written.
    if (!CheckValues())
        return false;
    Save();
    return true;
}

// The rule is edited in place, so it must outlive the call; on false it has not been changed.
bool ShowFilterActions(TFilterRule& rule, TFWObjectV2List*, bool delegAllowed, TCommandVersion commandVersion)
{
    TforFilterActions dialog(QApplication::activeWindow(), rule, delegAllowed, commandVersion);
    return dialog.exec() == mrOk;
}

// ---- QoS

TforFilterRuleQOS::TforFilterRuleQOS(QWidget* owner, TFilterRule& rule, TQosConfig* qos, TFirewallSession* session)
    : TforSessionBasic(owner, session)
    , rule_(rule)
    , qos_(qos)
    , queue_(rule.Queue)
{
    setObjectName("forFilterRuleQOS");
    setWindowTitle("Filter rule QOS parameters");
    resize(400, 230);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(10, 10, 10, 6);
    auto* qid = new QGroupBox("QID", ClientArea());
    qid->setObjectName("gbQID");
    auto* qidLayout = new QGridLayout(qid);
    auto* labQID = new QLabel("Choose a QID :", qid);
    labQID->setObjectName("labQID");
    qidLayout->addWidget(labQID, 0, 0);
    cbQID = new QComboBox(qid);
    cbQID->setObjectName("cbQID");
    cbQID->setMinimumWidth(220);
    qidLayout->addWidget(cbQID, 0, 1);
    bEditQos = new QPushButton("Edit QoS configuration", qid);
    bEditQos->setObjectName("bEditQos");
    qidLayout->addWidget(bEditQos, 1, 1, Qt::AlignRight);
    layout->addWidget(qid);
    auto* fairness = new QGroupBox("Fairness", ClientArea());
    fairness->setObjectName("gbFairness");
    auto* fairnessLayout = new QGridLayout(fairness);
    auto* labFairness = new QLabel("Choose a fairness type :", fairness);
    labFairness->setObjectName("labFairness");
    fairnessLayout->addWidget(labFairness, 0, 0);
    cbFairness = new QComboBox(fairness);
    cbFairness->setObjectName("cbFairness");
    cbFairness->addItem("<none>");
    // Images and names run in parallel, and their order is the list order that the fairness
    // mappings here and in CloseQuery depend on.
    const int images[] = { 46, 47, 48 };
    const char* names[] = { "User", "Host", "Connection" };
    for (int i = 0; i < 3; ++i)
        cbFairness->addItem(QIcon(RulesImage(images[i])), names[i]);
    fairnessLayout->addWidget(cbFairness, 0, 1);
    layout->addWidget(fairness);
    layout->addStretch();
    connect(bEditQos, &QPushButton::clicked, this, [this] { EditQosConfiguration(); });
    // Keeps queue_ in step with the user's choice, so that FillQueues can select the same queue
    // again after the list is rebuilt. Entry 0 means no queue and carries no data.
    connect(cbQID, &QComboBox::currentIndexChanged, this, [this](int index) {
        queue_ = index <= 0 ? std::string() : QStringToAnsi(cbQID->itemData(index).toString());
    });
    FillQueues();
    // The list order is none, user, host, connection; the rule keeps none, user, state, host.
    const int item[] = { 0, 1, 3, 2 };
    cbFairness->setCurrentIndex(item[std::min<int>(rule.Fairness, 3)]);
    AttachTranslator(this, "Translator");
}

void TforFilterRuleQOS::showEvent(QShowEvent* event)
{
    // The base class handles the event first; enabling OK afterwards makes this state the one that
    // stands.
    TforSessionBasic::showEvent(event);
    bOK->setEnabled(true);
}

// Rebuilds the list from qos_ and selects the queue remembered in queue_, by name because
// positions can shift after an edit. A queue that is gone falls back to the first entry and queue_
// becomes empty. With qos_ null only that first entry exists.
void TforFilterRuleQOS::FillQueues()
{
    const std::string kept = queue_;
    // Without the blocker, clear and the first addItem would fire currentIndexChanged, and its
    // handler would overwrite queue_.
    QSignalBlocker blocker(cbQID);
    cbQID->clear();
    cbQID->addItem("<" + QMessage(632) + ">");
    int selected = 0;
    for (int i = 0; qos_ && i < qos_->Count(); ++i) {
        // The caption may carry the comment, so the bare name goes into the item data, and that is
        // what gets saved. Names are copied into the list, which therefore holds no pointer into
        // qos_ when it is loaded again.
        const TQosId* entry = qos_->GetItem(i);
        cbQID->addItem(AnsiToQString(entry->Name + (entry->Comment.empty() ? "" : " (" + entry->Comment + ")")),
            AnsiToQString(entry->Name));
        // One more than the position in qos_, because entry 0 is the one for no queue.
        if (SameText(entry->Name, kept))
            selected = i + 1;
    }
    cbQID->setCurrentIndex(selected);
    queue_ = selected == 0 ? std::string() : kept;
}

void TforFilterRuleQOS::EditQosConfiguration()
{
    // The editor is launched before qos_ is tested, so it opens even without a list; only the
    // reload needs one.
    if (!IQos::LaunchQosConfiguration(Session()) || !qos_)
        return;
    int hidden = 0;
    if (IWaitForm* wait = Session()->WaitForm())
        wait->ShowWait(std::nullopt);
    // Loads into the caller's own configuration object, so the caller sees the new queues too,
    // even if this dialog is then cancelled.
    IQos::LoadQosConfiguration(Session(), qos_, 2);
    Session()->HideWaitForm(false, hidden);
    FillQueues();
}

bool TforFilterRuleQOS::CloseQuery(int result)
{
    if (result != mrOk)
        return TforSessionBasic::CloseQuery(result);
    rule_.Queue = cbQID->currentIndex() <= 0 ? std::string() : QStringToAnsi(cbQID->currentData().toString());
    // The same swap as in the constructor, which is its own inverse: item 2, Host, is stored as 3
    // and item 3, Connection, as 2. No selection, index -1, is clamped to 0.
    const uint8_t fairness[] = { 0, 1, 3, 2 };
    rule_.Fairness = fairness[std::clamp(cbFairness->currentIndex(), 0, 3)];
    return true;
}

bool ShowFilterRuleQos(TFilterRule& rule, TQosConfig* qos, TFirewallSession* session)
{
    TforFilterRuleQOS dialog(QApplication::activeWindow(), rule, qos, session);
    return dialog.exec() == mrOk;
}

// ---- Intrusion prevention

TforFilterZELOptions::TforFilterZELOptions(QWidget* owner, TFilterRule& rule, const TProfileList* profiles)
    : TforBasic(owner)
    , rule_(rule)
    , profiles_(profiles)
{
    setObjectName("forFilterZELOptions");
    setWindowTitle("Filter ZEL options");
    resize(380, 160);
    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(10, 10, 10, 6);
    auto* labProfile = new QLabel("Profile number :", ClientArea());
    labProfile->setObjectName("labProfile");
    layout->addWidget(labProfile, 0, 0);
    cbProfile = new QComboBox(ClientArea());
    cbProfile->setObjectName("cbProfile");
    cbProfile->setMinimumWidth(200);
    layout->addWidget(cbProfile, 0, 1);
    cbNoPlugin = new QCheckBox("Don't attach plugin", ClientArea());
    cbNoPlugin->setObjectName("cbNoPlugin");
    layout->addWidget(cbNoPlugin, 1, 1);
    cbNoMatch = new QCheckBox("No match", ClientArea());
    cbNoMatch->setObjectName("cbNoMatch");
    layout->addWidget(cbNoMatch, 2, 1);
    layout->setRowStretch(3, 1);
    // Items are added in the order of the profile list, so a position in that list is also the
    // index in the box. A null list leaves the box empty.
    for (int i = 0; profiles_ && i < profiles_->Count(); ++i) {
        const TProfile& profile = *profiles_->GetItem(i);
        cbProfile->addItem(AnsiToQString(profile.GetCaption()), AnsiToQString(profile.Key));
    }
    cbProfile->setCurrentIndex(profiles_ ? profiles_->IndexOfNumber(rule.InspectionConf) : -1);
    // Bit 0 of the flags is the plugin box and bit 1 the match box, so a value of 3 checks both.
    cbNoPlugin->setChecked(rule.InspectionFlags & 1);
    cbNoMatch->setChecked(rule.InspectionFlags & 2);
    AttachTranslator(this, "Translator");
}

bool TforFilterZELOptions::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    // With nothing selected, as without a profile list, the rule keeps its profile number.
    // Otherwise the key stored with the item is converted back to a number.
    if (cbProfile->currentIndex() >= 0)
        rule_.InspectionConf = cbProfile->currentData().toString().toInt();
    // Built from the two boxes alone, with the same bits as in the constructor: only No match
    // checked gives 2.
    rule_.InspectionFlags = uint8_t((cbNoPlugin->isChecked() ? 1 : 0) | (cbNoMatch->isChecked() ? 2 : 0));
    return true;
}

bool ShowFilterZelOptions(TFilterRule& rule, const TProfileList* profiles)
{
    TforFilterZELOptions dialog(QApplication::activeWindow(), rule, profiles);
    return dialog.exec() == mrOk;
}
