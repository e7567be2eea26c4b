/*
 * Edits the selected queues through a proxy that holds pointers to them and a working copy of the
 * first one. Controls are filled from the working copy. Leaving an edit, pressing Return or using
 * a button, slider, combo or check box leads to ControlNotify, which validates, writes the value
 * through the proxy to the copy and the queues, and reports the change. The outcome of the last
 * check is kept in lastValid_, and a failure blocks the next SetSelection. Derived frames override
 * loading, saving, clearing and validating as needed and call the base step first.
 */
#include "firewall/modules/Qos/src/frQIdEdit.h"

#include "compo/TavrikEdit.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The name edit filters typed characters with this set, while ValidateControl tests the finished
// text again through TQosId.
constexpr const char* kNameChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

QLabel* BoldLabel(const QString& name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

TTavrikEdit* NewEdit(QWidget* parent, TInputFilter filter)
{
    auto* edit = new TTavrikEdit(parent);
    edit->SetLabelIsVisible(false);
    edit->InputFilter = filter;
    return edit;
}

// Text that is no number, or a negative one, counts as 0, and larger values are capped at 32 bits:
// "5000000000" gives 4294967295.
uint32_t EditNumber(const TTavrikEdit* edit)
{
    int64_t value = 0;
    if (!TryStrToInt64(Trim(QStringToAnsi(edit->text())), value) || value < 0)
        return 0;
    return static_cast<uint32_t>(std::min<int64_t>(value, 4294967295LL));
}

// Relies on the bandwidth properties being contiguous in TQosProperty, with qpMin first and
// qpMaxRev last. A new enumerator put between them would be treated as a bandwidth.
bool IsBandwidth(TQosProperty property)
{
    return property >= qpMin && property <= qpMaxRev;
}

} // namespace

// ---- Proxy

void TProxyQosId::SetQueues(const std::vector<TQosId*>& queues)
{
    // The old selection goes first, so an empty list simply leaves a proxy without a selection.
    Clear();
    if (queues.empty())
        return;
    queues_ = queues;
    // The first queue supplies the values shown for the whole selection; the others are not
    // compared with it.
    working_.Assign(*queues.front());
    IdName = queues.front()->IdName;
    // The slots of the selection are merged without duplicates: a slot that uses two of the queues
    // is listed once, at its first place.
    for (const TQosId* queue : queues) {
        for (TSlot* slot : queue->LocalFilterSlots)
            if (std::find(LocalFilterSlots.begin(), LocalFilterSlots.end(), slot) == LocalFilterSlots.end())
                LocalFilterSlots.push_back(slot);
        for (TSlot* slot : queue->GlobalFilterSlots)
            if (std::find(GlobalFilterSlots.begin(), GlobalFilterSlots.end(), slot) == GlobalFilterSlots.end())
                GlobalFilterSlots.push_back(slot);
    }
}

// An empty selection is not valid. ControlNotify uses the negated result to decide whether a
// refusal stays silent.
bool TProxyQosId::IsValid() const
{
    return !queues_.empty() &&
           std::all_of(queues_.begin(), queues_.end(), [](const TQosId* queue) { return queue->IsValid(); });
}

// Only the pointers are dropped; the queues themselves are neither changed nor freed here.
void TProxyQosId::Clear()
{
    TQosId::Clear();
    IdName.clear();
    working_.Clear();
    queues_.clear();
}

// Reads the working copy, so with several queues selected the answer is the value last written to
// all, or else that of the first queue. Properties other than name and comment give an empty
// string.
std::string TProxyQosId::GetStrProp(TQosProperty property) const
{
    return property == qpName ? working_.Name : property == qpComment ? working_.Comment : std::string();
}

void TProxyQosId::ForAll(const std::function<void(TQosId&)>& set)
{
    set(working_);
    // The working copy has been set already; the queues follow from last to first. Skipping the
    // copy would make later loads and restores bring back the old value.
    for (auto it = queues_.rbegin(); it != queues_.rend(); ++it)
        set(**it);
}

void TProxyQosId::SetAllColor(TColor value)
{
    ForAll([&](TQosId& q) { q.SetColor(value); });
}

void TProxyQosId::SetAllQueueType(TQueueType value)
{
    ForAll([&](TQosId& q) { q.SetQueueType(value); });
}

void TProxyQosId::SetAllPriority(uint8_t level)
{
    ForAll([&](TQosId& q) { q.SetPriProp(level); });
}

void TProxyQosId::SetAllStrProp(TQosProperty property, const std::string& text)
{
    ForAll([&](TQosId& q) { q.SetStrProp(property, text); });
}

void TProxyQosId::SetAllBdwProp(TQosProperty property, TQosBandwidth value)
{
    ForAll([&](TQosId& q) { q.SetBdwProp(property, value); });
}

// ---- Basic frame

TQIdBasicFrame::TQIdBasicFrame(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName("pcPages");
    layout->addWidget(pcPages);
    tsDescription = new QWidget(pcPages);
    tsDescription->setObjectName("tsDescription");
    tsSettings = new QWidget(pcPages);
    tsSettings->setObjectName("tsSettings");
    tsAdvanced = new QWidget(pcPages);
    tsAdvanced->setObjectName("tsAdvanced");
    pcPages->addTab(tsDescription, "Desc&ription");
    pcPages->addTab(tsSettings, "Se&ttings");
    pcPages->addTab(tsAdvanced, "Ad&vanced");

    auto* grid = new QGridLayout(tsDescription);
    edName = NewEdit(tsDescription, ifCustom);
    edName->setObjectName("edName");
    edName->CustomFilter.Add(kNameChars);
    // The limit of 9 matches the length that ValidateControl names in its refusal.
    edName->MaxLength = 9;
    edName->setMaxLength(9);
    bColor = new QPushButton("C&olor", tsDescription);
    bColor->setObjectName("bColor");
    edComment = NewEdit(tsDescription, ifComment);
    edComment->setObjectName("edComment");
    QLabel* nameLabel = BoldLabel("labName", "&Name :", tsDescription);
    nameLabel->setBuddy(edName);
    auto* commentLabel = new QLabel("Co&mment :", tsDescription);
    commentLabel->setObjectName("labComment");
    commentLabel->setBuddy(edComment);
    nameLabel->setFixedWidth(100);
    commentLabel->setFixedWidth(100);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(edName, 0, 1);
    grid->addWidget(bColor, 0, 2);
    grid->addWidget(commentLabel, 1, 0);
    grid->addWidget(edComment, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    Watch(edName);
    Watch(edComment);
    // TColor keeps red in the lowest byte, then green, then blue: 0xFF8000 splits into red 0,
    // green 128 and blue 255, and is packed back the same way. On cancel the result is false and
    // the colour stays untouched.
    ChooseColor = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), this);
        if (!chosen.isValid())
            return false;
        color = TColor(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
        return true;
    };
    connect(bColor, &QPushButton::clicked, this, [this] {
        TColor color = shownColor_;
        if (proxy_.HasSelection() && ChooseColor && ChooseColor(color)) {
            // The colour must be shown before the notification, because ControlNotify takes the
            // new value from shownColor_ and not from the button.
            ShowColor(color);
            ControlNotify(bColor);
        }
    });
    // Virtual calls made in a constructor reach the versions of this class, so derived frames have
    // to initialise their own controls in their constructors.
    ClearControls();
    UpdateEnabled();
}

// Typing alone writes nothing; the text is committed when the edit is left or Return is pressed.
void TQIdBasicFrame::Watch(TTavrikEdit* edit)
{
    edit->OnExit = [this](QObject* sender) { ControlNotify(static_cast<QWidget*>(sender)); };
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] { ControlNotify(edit); });
}

// The title takes row 0 across four columns, so callers place their controls from row 1 on. They
// get the grid back through the layout of the returned page.
QWidget* TQIdBasicFrame::PageWithLabel(QWidget* page, const QString& name, const char* title)
{
    auto* grid = new QGridLayout(page);
    grid->addWidget(BoldLabel(name, title, page), 0, 0, 1, 4);
    return page;
}

void TQIdBasicFrame::SetConfig(TQosConfig* config)
{
    // With the proxy emptied first, the Validate call below succeeds and resets lastValid_.
    // Otherwise an earlier failure would go on blocking SetSelection under the new configuration.
    proxy_.Clear();
    config_ = config;
    Validate(nullptr, true);
    ShowSelection();
}

void TQIdBasicFrame::SetSelection(const std::vector<TQosId*>& queues)
{
    // While the last check stands as failed, the request is ignored and the frame keeps its old
    // queues.
    if (!lastValid_)
        return;
    // Values still sitting in the controls are written to the old queues before the switch. Those
    // queues must therefore still exist when the selection changes.
    if (proxy_.HasSelection())
        SaveToProxy();
    proxy_.SetQueues(queues);
    ShowSelection();
}

void TQIdBasicFrame::ShowSelection()
{
    if (proxy_.HasSelection())
        LoadFromProxy();
    else
        ClearControls();
    UpdateEnabled();
}

// Besides returning the result, this stores it in lastValid_, which SetSelection and the derived
// ControlNotify methods read afterwards. Having no selection counts as valid.
bool TQIdBasicFrame::Validate(QWidget* control, bool silent)
{
    lastValid_ = !proxy_.HasSelection() || ValidateControl(control, silent);
    return lastValid_;
}

// Runs the check without a message and leaves lastValid_ alone. It is not free of effects: a
// failing check still puts stored values back into the controls.
bool TQIdBasicFrame::CanLeave()
{
    return !proxy_.HasSelection() || ValidateControl(nullptr, true);
}

void TQIdBasicFrame::ShowColor(TColor color)
{
    // shownColor_ is the value that gets saved; the icon only displays it, so both have to change
    // together.
    shownColor_ = color;
    const QColor shown(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    QPixmap swatch(12, 12);
    swatch.fill(shown);
    bColor->setIcon(QIcon(swatch));
}

void TQIdBasicFrame::LoadFromProxy()
{
    edName->setText(AnsiToQString(proxy_.GetStrProp(qpName)));
    edComment->setText(AnsiToQString(proxy_.GetStrProp(qpComment)));
    ShowColor(proxy_.Working().Color);
}

void TQIdBasicFrame::SaveToProxy()
{
    proxy_.SetAllStrProp(qpName, QStringToAnsi(edName->text()));
    proxy_.SetAllStrProp(qpComment, QStringToAnsi(edComment->text()));
    proxy_.SetAllColor(shownColor_);
}

void TQIdBasicFrame::UpdateEnabled()
{
    const bool selected = proxy_.HasSelection();
    pcPages->setEnabled(selected);
    // Renaming needs a single selected queue that is not in use; colour and comment stay editable
    // for the whole selection.
    edName->setEnabled(selected && !proxy_.IsMultiple() && !proxy_.IsUsed());
}

void TQIdBasicFrame::ClearControls()
{
    edName->clear();
    edComment->clear();
    ShowColor(0);
}

// The result is always false, so a caller can return it directly; silent only suppresses the
// message.
bool TQIdBasicFrame::Refuse(const std::string& text, bool silent)
{
    if (!silent)
        ZelShowMessage(text, kMessageWarning);
    return false;
}

bool TQIdBasicFrame::ValidateControl(QWidget*, bool silent)
{
    const std::string name = QStringToAnsi(edName->text());
    // A name that matches the stored one passes at once. Without this shortcut the queue's own
    // entry in the configuration could be reported as a duplicate. It also lets the other controls
    // be checked while the name is unchanged.
    if (SameText(name, proxy_.GetStrProp(qpName)))
        return true;
    const char* refusal = nullptr;
    // The first test that fails chooses the message, so the later ones see only names of valid
    // length and characters. The duplicate test is skipped when no configuration is set.
    if (!TQosId::IsNameLengthValid(name))
        refusal = "Name must be 1 to 9 characters long.";
    else if (!TQosId::AreNameCharsValid(name))
        refusal = "Invalid character found in name.\r\nAuthorized characters are : `a`-`z`, `A`-`Z`, `0`-`9`, `_` "
                  "and `-`.";
    else if (!TQosId::IsNotReservedWord(name))
        refusal = "The name should be different from \"anonymous\", \"broadcast\" or \"any\".";
    else if (!TQosId::IsNotReservedName(name))
        refusal = "Name should not begin with a digit character, or use a reserved prefix.";
    else if (config_ && config_->IndexOfName(name) != -1)
        refusal = "Name already present in configuration. The same name cannot be used twice.";
    if (!refusal)
        return true;
    Refuse(refusal, silent);
    // The rejected text is replaced by the stored name, in silent mode too.
    FocusProperty(qpName, true);
    return false;
}

// Brings the page with the control to the front and, with restore, puts the stored text back
// before selecting it. Colour has nothing to restore here, and a property without a control on
// this page only switches the page.
void TQIdBasicFrame::FocusProperty(TQosProperty property, bool restore)
{
    pcPages->setCurrentWidget(tsDescription);
    if (property == qpColor) {
        bColor->setFocus();
        return;
    }
    TTavrikEdit* edit = property == qpName ? edName : property == qpComment ? edComment : nullptr;
    if (!edit)
        return;
    if (restore)
        edit->setText(AnsiToQString(proxy_.GetStrProp(property)));
    edit->setFocus();
    edit->selectAll();
}

TQosProperty TQIdBasicFrame::PropertyOfControl(QWidget* control) const
{
    if (control == edName)
        return qpName;
    if (control == edComment)
        return qpComment;
    if (control == bColor)
        return qpColor;
    return qpNone;
}

void TQIdBasicFrame::ControlNotify(QWidget* control)
{
    // A refusal shows its message only if all selected queues were valid before the edit; queues
    // that are already invalid are checked silently.
    if (!proxy_.HasSelection() || !Validate(control, !proxy_.IsValid()))
        return;
    switch (PropertyOfControl(control)) {
    case qpName:
        proxy_.SetAllStrProp(qpName, QStringToAnsi(edName->text()));
        break;
    case qpComment:
        proxy_.SetAllStrProp(qpComment, QStringToAnsi(edComment->text()));
        break;
    case qpColor:
        proxy_.SetAllColor(shownColor_);
        break;
    default:
        // A control unknown to the base class is neither written nor reported here. The derived
        // ControlNotify does both, which keeps the change from being reported twice.
        return;
    }
    NotifyChange();
}

void TQIdBasicFrame::NotifyChange()
{
    // The 2 stands apart from the 0 and 1 that TQosGeneralFrame passes to its own callback. The
    // queue type comes from the working copy.
    if (OnChange)
        OnChange(this, 2, proxy_.Working().QueueType);
}

// ---- Priority queues

TQIdPriqFrame::TQIdPriqFrame(QWidget* parent)
    : TQIdBasicFrame(parent)
{
    // The page is hidden and not removed, so the base class can keep using its pointer.
    pcPages->setTabVisible(pcPages->indexOf(tsAdvanced), false);
    auto* grid = static_cast<QGridLayout*>(PageWithLabel(tsSettings, "labPriority", "&Priority :")->layout());
    tbPriority = new QSlider(Qt::Horizontal, tsSettings);
    // Row 0 holds the title label made by PageWithLabel; as its buddy, the slider gets the focus
    // through the label's shortcut.
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(tbPriority);
    tbPriority->setObjectName("tbPriority");
    tbPriority->setRange(0, 7);
    tbPriority->setTickPosition(QSlider::TicksBelow);
    tbPriority->setPageStep(1);
    lbLevel = new QLabel(tsSettings);
    lbLevel->setObjectName("lbLevel");
    // It shows the level through its format, which is translated as a text of the code.
    KeepFromTranslation(lbLevel);
    auto* lowest = new QLabel("Lowest", tsSettings);
    lowest->setObjectName("labLowest");
    auto* highest = new QLabel("Highest", tsSettings);
    highest->setObjectName("labHighest");
    grid->addWidget(lowest, 1, 0);
    grid->addWidget(tbPriority, 1, 1);
    grid->addWidget(highest, 1, 2);
    grid->addWidget(lbLevel, 2, 1, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    connect(tbPriority, &QSlider::valueChanged, this, [this] {
        if (!tbPriority->signalsBlocked())
            ControlNotify(tbPriority);
    });
    // Level 7 is slider position 0, the end marked Lowest.
    ShowLevel(7);
}

// The slider runs opposite to the priority, so that the right end is the highest: priority 2 is
// position 5, and saving computes 7 - 5 = 2 again. Signals are blocked during the move, since
// otherwise loading a queue would count as an edit and be written back.
void TQIdPriqFrame::ShowLevel(uint8_t priority)
{
    const QSignalBlocker quiet(tbPriority);
    tbPriority->setValue(7 - priority);
    lbLevel->setText(AnsiToQString(Format(TranslateResourceString("Level : %d"), {FormatArg(int(priority))})));
}

void TQIdPriqFrame::LoadFromProxy()
{
    TQIdBasicFrame::LoadFromProxy();
    ShowLevel(proxy_.Working().PriqPri);
}

void TQIdPriqFrame::SaveToProxy()
{
    TQIdBasicFrame::SaveToProxy();
    proxy_.SetAllPriority(uint8_t(7 - tbPriority->value()));
}

void TQIdPriqFrame::ClearControls()
{
    TQIdBasicFrame::ClearControls();
    ShowLevel(7);
}

TQosProperty TQIdPriqFrame::PropertyOfControl(QWidget* control) const
{
    return control == tbPriority ? qpPriority : TQIdBasicFrame::PropertyOfControl(control);
}

void TQIdPriqFrame::ControlNotify(QWidget* control)
{
    // The base call validates and handles name, comment and colour. For the slider it stops after
    // validation, as qpPriority has no case in its switch.
    TQIdBasicFrame::ControlNotify(control);
    // The base method returns nothing, so lastValid_ is the way to learn that validation failed
    // and the priority must not be written.
    if (control != tbPriority || !proxy_.HasSelection() || !lastValid_)
        return;
    const uint8_t priority = uint8_t(7 - tbPriority->value());
    ShowLevel(priority);
    proxy_.SetAllPriority(priority);
    NotifyChange();
}

// ---- Class-based queues

namespace {

// The values are the indexes of the entries in the unit combo boxes and must keep the order used
// in addItems.
enum TUnit { uKbits = 0, uMbits = 1, uPercent = 2 };

} // namespace

TQIdCbqFrame::TQIdCbqFrame(QWidget* parent)
    : TQIdBasicFrame(parent)
{
    // Called once per direction. The prefix keeps the object names apart, for example "edMax" and
    // "revedMax".
    const auto build = [this](QWidget* page, const char* title, const char* maxText, const char* minText,
                              TValueControls& max, TValueControls& min, const char* prefix) {
        auto* grid = static_cast<QGridLayout*>(PageWithLabel(page, QString(prefix) + "labDirection", title)->layout());
        const auto row = [&](int at, const char* text, TValueControls& controls, bool maximum) {
            auto* label = new QLabel(text, page);
            label->setObjectName(QString(prefix) + (maximum ? "labMax" : "labMin"));
            label->setMinimumWidth(155);
            controls.edit = NewEdit(page, ifUnsignedInteger);
            controls.edit->setObjectName(QString(prefix) + (maximum ? "edMax" : "edMin"));
            controls.edit->SetAlignText(Qt::AlignRight);
            label->setBuddy(controls.edit);
            controls.unit = new QComboBox(page);
            controls.unit->setObjectName(QString(prefix) + (maximum ? "cbMaxUnit" : "cbMinUnit"));
            controls.unit->addItems({"Kbits", "Mbits", "%"});
            grid->addWidget(label, at, 0);
            grid->addWidget(controls.edit, at, 1);
            grid->addWidget(controls.unit, at, 2);
            // Only a maximum gets the check box. Elsewhere a null noLimit is what marks a control
            // set as a minimum.
            if (maximum) {
                controls.noLimit = new QCheckBox("No &bandwidth limit", page);
                controls.noLimit->setObjectName(QString(prefix) + "cbNoLimit");
                grid->addWidget(controls.noLimit, at, 3);
            }
            Watch(controls.edit);
            // SetBandwidth also changes the unit and the check box. While it does, loading_ is set
            // and these handlers stay quiet; without that, showing a value would validate and
            // write half-updated controls.
            connect(controls.unit, &QComboBox::currentIndexChanged, this, [this, unit = controls.unit] {
                if (!loading_)
                    ControlNotify(unit);
            });
            if (controls.noLimit)
                connect(controls.noLimit, &QCheckBox::toggled, this, [this, box = controls.noLimit] {
                    if (!loading_)
                        ControlNotify(box);
                });
        };
        row(1, maxText, max, true);
        row(2, minText, min, false);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(3, 1);
    };
    build(tsSettings, "Rule direction :", "Allowed ma&x bandwidth :", "Guaranteed m&in. bandwidth :", max_, min_, "");
    build(tsAdvanced, "Rule reverse direction :", "Allowed max bandwidth :", "Guaranteed min. bandwidth :", maxRev_,
          minRev_, "rev");
    ConfirmDropReplication = [] {
        return ZelConfirm("This setting can not be replicated to reverse configuration. At least one boundary should "
                          "be set.\r\n\r\nDo you want to drop the replication to apply this setting ?",
                          kMessageWarning);
    };
    // All edits exist now, so this call sets the starting values and input limits of the four
    // bandwidths.
    ClearControls();
}

// Returns a copy of the pointers, not of the widgets. For a property that is no bandwidth all
// pointers are null, so callers that use them unchecked must pass one of the four.
TQIdCbqFrame::TValueControls TQIdCbqFrame::Controls(TQosProperty property) const
{
    switch (property) {
    case qpMin: return min_;
    case qpMax: return max_;
    case qpMinRev: return minRev_;
    case qpMaxRev: return maxRev_;
    default: return {};
    }
}

// Fixed values are returned in Kbits whatever the unit shown: 5 Mbits become 5000. A ticked
// no-limit box gives amount 0, which stands for "no limit" in a maximum. The product is formed in
// 64 bits and capped, so a large Mbits entry cannot wrap around.
TQosBandwidth TQIdCbqFrame::GetBandwidth(TQosProperty property) const
{
    const TValueControls c = Controls(property);
    if (!c.edit)
        return {};
    if (c.noLimit && c.noLimit->isChecked())
        return {0, false};
    const uint32_t value = EditNumber(c.edit);
    switch (c.unit->currentIndex()) {
    case uMbits: return {static_cast<uint32_t>(std::min<uint64_t>(uint64_t(value) * 1000, 4294967295ull)), false};
    case uPercent: return MakeQosBandwidth(value, true);
    default: return {value, false};
    }
}

void TQIdCbqFrame::SetEditMaximum(TQosProperty property)
{
    const TValueControls c = Controls(property);
    const int unit = c.unit->currentIndex();
    // 4294967 Mbits are 4294967000 Kbits, the largest whole Mbits value that still fits 32 bits.
    c.edit->ValueMax = unit == uPercent ? "100" : unit == uMbits ? "4294967" : "4294967295";
    // A maximum starts at 1 because 0 would mean no limit, which has its own check box; a minimum
    // may be 0.
    c.edit->ValueMin = c.noLimit ? "1" : "0";
}

void TQIdCbqFrame::SetBandwidth(TQosProperty property, TQosBandwidth value)
{
    const TValueControls c = Controls(property);
    // The earlier state is restored at the end, so a call made during a longer load does not
    // switch the handlers on too soon.
    const bool wasLoading = loading_;
    loading_ = true;
    if (value.IsPercent) {
        c.unit->setCurrentIndex(uPercent);
        // The unit follows the value: 5000 is shown as 5 Mbits, 1500 stays 1500 Kbits because it
        // is no whole number of Mbits, and 0 is shown in Kbits.
        c.edit->setText(QString::number(value.Amount));
    } else if (value.Amount == 0 || value.Amount % 1000 != 0) {
        c.unit->setCurrentIndex(uKbits);
        c.edit->setText(QString::number(value.Amount));
    } else {
        c.unit->setCurrentIndex(uMbits);
        c.edit->setText(QString::number(value.Amount / 1000));
    }
    if (c.noLimit) {
        const bool unlimited = !value.IsPercent && value.Amount == 0;
        c.noLimit->setChecked(unlimited);
        c.edit->setEnabled(!unlimited);
        c.unit->setEnabled(!unlimited);
    }
    // Must come after the unit is set, since the limits are chosen by the current unit.
    SetEditMaximum(property);
    loading_ = wasLoading;
}

// Tells whether a non-zero bandwidth remains in the controls once the excluded ones are left out.
// Units do not matter, as only zero or non-zero counts, and the 64-bit sum cannot overflow with
// four capped values.
bool TQIdCbqFrame::HasBoundary(std::initializer_list<TQosProperty> excluded) const
{
    uint64_t sum = 0;
    for (TQosProperty property : {qpMin, qpMax, qpMinRev, qpMaxRev}) {
        if (std::find(excluded.begin(), excluded.end(), property) != excluded.end())
            continue;
        const TValueControls c = Controls(property);
        // The disabled edit may still hold its former number, which must not count as a boundary.
        if (c.noLimit && c.noLimit->isChecked())
            continue;
        sum += EditNumber(c.edit);
    }
    return sum > 0;
}

bool TQIdCbqFrame::MinNotAboveMax(TQosProperty minimum, TQosProperty maximum) const
{
    const TQosBandwidth high = GetBandwidth(maximum);
    // A maximum of 0 is no limit, so any minimum fits below it.
    return high.Amount == 0 || CompareQosBandwidth(GetBandwidth(minimum), high, config_ ? config_->Bandwidth : 0) <= 0;
}

// A percentage needs a bandwidth reference to refer to. One that is already stored is accepted
// even if the reference is zero, so such a queue can still be edited.
bool TQIdCbqFrame::PercentAccepted(TQosProperty property) const
{
    return proxy_.GetBdwProp(property).IsPercent || Controls(property).unit->currentIndex() != uPercent ||
           (config_ && config_->Bandwidth != 0);
}

// If the edited property belongs to the list, only that one is reset and focused. Otherwise, as
// after a check without a control, all listed values are reloaded and the focus stays where it is.
void TQIdCbqFrame::RestorePair(TQosProperty failing, std::initializer_list<TQosProperty> pair)
{
    if (std::find(pair.begin(), pair.end(), failing) != pair.end()) {
        FocusProperty(failing, true);
        return;
    }
    for (TQosProperty property : pair)
        SetBandwidth(property, proxy_.GetBdwProp(property));
}

bool TQIdCbqFrame::ValidateControl(QWidget* control, bool silent)
{
    // The name is checked first, whichever control caused the call.
    if (!TQIdBasicFrame::ValidateControl(control, silent))
        return false;
    const TQosProperty property = PropertyOfControl(control);
    if (!HasBoundary({})) {
        Refuse("Invalid configuration. At least one boundary should be set.", silent);
        RestorePair(property, {qpMin, qpMax, qpMinRev, qpMaxRev});
        return false;
    }
    if (!IsBandwidth(property))
        return true;
    const bool reverse = property == qpMinRev || property == qpMaxRev;
    const TQosProperty low = reverse ? qpMinRev : qpMin, high = reverse ? qpMaxRev : qpMax;
    const char* order = reverse ? "Reverse minimum bandwidth must be lower or equal to reverse maximum bandwidth."
                                : "Minimum bandwidth must be lower or equal to maximum bandwidth.";
    if (!PercentAccepted(property)) {
        Refuse("Cannot define a dynamic value as long as the bandwidth reference is set to zero.", silent);
        RestorePair(property, {low, high});
        return false;
    }
    if (MinNotAboveMax(low, high))
        return true;
    const TValueControls maximum = Controls(high);
    if (property == high && control == maximum.noLimit) {
        // The limit was just switched on below the minimum: it starts at the minimum.
        const TQosBandwidth stored = proxy_.GetBdwProp(low);
        // If 1 Mbit is left in the maximum and the stored minimum is 2000 Kbits, the maximum
        // becomes 2 Mbits. ControlNotify then reads the adjusted value from the controls.
        SetBandwidth(high, stored.Amount != 0 ? stored : TQosBandwidth{GetBandwidth(low).Amount + 1, false});
        return true;
    }
    Refuse(order, silent);
    RestorePair(property, {low, high});
    return false;
}

void TQIdCbqFrame::FocusProperty(TQosProperty property, bool restore)
{
    if (!IsBandwidth(property)) {
        TQIdBasicFrame::FocusProperty(property, restore);
        return;
    }
    const bool reverse = property == qpMinRev || property == qpMaxRev;
    pcPages->setCurrentWidget(reverse ? tsAdvanced : tsSettings);
    if (restore)
        SetBandwidth(property, proxy_.GetBdwProp(property));
    const TValueControls c = Controls(property);
    // With no limit set the edit is disabled and cannot take the focus, so the check box gets it.
    if (c.edit->isEnabled())
        c.edit->setFocus();
    else if (c.noLimit)
        c.noLimit->setFocus();
}

TQosProperty TQIdCbqFrame::PropertyOfControl(QWidget* control) const
{
    for (TQosProperty property : {qpMin, qpMax, qpMinRev, qpMaxRev}) {
        const TValueControls c = Controls(property);
        // The test for null is essential: a minimum has a null noLimit, so a null control would
        // otherwise be taken for qpMin.
        if (control && (control == c.edit || control == c.unit || control == c.noLimit))
            return property;
    }
    return TQIdBasicFrame::PropertyOfControl(control);
}

// Decides whether the reverse value follows the forward one. Call it after the proxy has the new
// value, because equality is judged on stored values. An existing link holds only while the copy
// would fit the reverse limits and leave a boundary; without a link, equal values create one.
bool TQIdCbqFrame::UpdateReplication(TQosProperty property)
{
    const auto same = [this](TQosProperty a, TQosProperty b) {
        return SameQosBandwidth(proxy_.GetBdwProp(a), proxy_.GetBdwProp(b));
    };
    switch (property) {
    case qpMin:
        // With both minimums linked at 1000 and a reverse maximum of 1500, raising the forward
        // minimum to 2000 breaks the link and the reverse minimum stays 1000.
        minLink_ = minLink_ ? MinNotAboveMax(qpMin, qpMaxRev) &&
                                  (proxy_.GetBdwProp(qpMin).Amount != 0 || HasBoundary({qpMinRev}))
                            : same(qpMinRev, qpMin);
        return minLink_;
    case qpMax:
        maxLink_ = maxLink_ ? MinNotAboveMax(qpMinRev, qpMax) &&
                                  (proxy_.GetBdwProp(qpMax).Amount != 0 || HasBoundary({qpMaxRev}))
                            : same(qpMaxRev, qpMax);
        return maxLink_;
    case qpMinRev:
        minLink_ = same(qpMinRev, qpMin);
        return minLink_;
    case qpMaxRev:
        maxLink_ = same(qpMaxRev, qpMax);
        return maxLink_;
    default:
        return false;
    }
}

void TQIdCbqFrame::ControlNotify(QWidget* control)
{
    TQIdBasicFrame::ControlNotify(control);
    const TQosProperty property = PropertyOfControl(control);
    if (!IsBandwidth(property) || !proxy_.HasSelection() || !lastValid_)
        return;
    const TValueControls c = Controls(property);
    // A new unit changes the allowed range but not the number: 500 Kbits become 500 Mbits.
    if (control == c.unit)
        SetEditMaximum(property);
    const auto follow = [&] {
        const bool unlimited = c.noLimit && c.noLimit->isChecked();
        c.edit->setEnabled(!unlimited);
        c.unit->setEnabled(!unlimited);
    };
    // Both the proxy and the controls are updated; SetBandwidth keeps its handlers quiet, so the
    // copy does not trigger a further notification.
    const auto replicate = [this](TQosProperty from, TQosProperty to) {
        proxy_.SetAllBdwProp(to, proxy_.GetBdwProp(from));
        SetBandwidth(to, proxy_.GetBdwProp(from));
    };
    switch (property) {
    case qpMin:
        proxy_.SetAllBdwProp(qpMin, GetBandwidth(qpMin));
        if (UpdateReplication(qpMin))
            replicate(qpMin, qpMinRev);
        break;
    case qpMax:
        // Reached with no boundary besides the reverse maximum, for example no forward limit and
        // both minimums 0. Copying "no limit" there would remove the last boundary. On refusal the
        // stored maximum returns; on consent UpdateReplication yields false and the reverse
        // maximum is kept.
        if (!HasBoundary({qpMaxRev}) && !(ConfirmDropReplication && ConfirmDropReplication())) {
            SetBandwidth(qpMax, proxy_.GetBdwProp(qpMax));
            FocusProperty(qpMax, false);
            NotifyChange();
            return;
        }
        proxy_.SetAllBdwProp(qpMax, GetBandwidth(qpMax));
        follow();
        if (UpdateReplication(qpMax))
            replicate(qpMax, qpMaxRev);
        break;
    case qpMinRev:
        proxy_.SetAllBdwProp(qpMinRev, GetBandwidth(qpMinRev));
        // The result is not needed: a reverse edit only makes or breaks the link and is not copied
        // to the forward side.
        UpdateReplication(qpMinRev);
        break;
    default:
        proxy_.SetAllBdwProp(qpMaxRev, GetBandwidth(qpMaxRev));
        follow();
        UpdateReplication(qpMaxRev);
        break;
    }
    NotifyChange();
}

void TQIdCbqFrame::LoadFromProxy()
{
    TQIdBasicFrame::LoadFromProxy();
    for (TQosProperty property : {qpMin, qpMax, qpMinRev, qpMaxRev})
        SetBandwidth(property, proxy_.GetBdwProp(property));
    // Links are not stored with the queue; they are derived again at each load from values that
    // happen to be equal.
    minLink_ = SameQosBandwidth(proxy_.GetBdwProp(qpMinRev), proxy_.GetBdwProp(qpMin));
    maxLink_ = SameQosBandwidth(proxy_.GetBdwProp(qpMaxRev), proxy_.GetBdwProp(qpMax));
}

void TQIdCbqFrame::SaveToProxy()
{
    TQIdBasicFrame::SaveToProxy();
    for (TQosProperty property : {qpMin, qpMax, qpMinRev, qpMaxRev})
        proxy_.SetAllBdwProp(property, GetBandwidth(property));
}

void TQIdCbqFrame::ClearControls()
{
    TQIdBasicFrame::ClearControls();
    if (!min_.edit)
        return; // the base constructor clears before the values exist
    SetBandwidth(qpMin, {0, false});
    // A maximum of 0 would tick the no-limit box and disable the edit, so the cleared state uses 1
    // Kbit.
    SetBandwidth(qpMax, {1, false});
    SetBandwidth(qpMinRev, {0, false});
    SetBandwidth(qpMaxRev, {1, false});
    minLink_ = maxLink_ = false;
}

// ---- Monitoring queues

TQIdMonitoringFrame::TQIdMonitoringFrame(QWidget* parent)
    : TQIdBasicFrame(parent)
{
    // With both other pages hidden, only name, colour and comment can be edited, and the base
    // class handles them alone.
    pcPages->setTabVisible(pcPages->indexOf(tsSettings), false);
    pcPages->setTabVisible(pcPages->indexOf(tsAdvanced), false);
}
