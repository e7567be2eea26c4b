/*
 * Shows the antispam settings in a window of pages and sends the edited values back to the
 * appliance. The window loads one shared configuration, saves it as the reference and binds each
 * frame to its part of it. The switches, domain lists and zone grid write to the model as the user
 * acts, while the other frames keep their values in the controls until SaveToModel. Closing with
 * OK validates the frames, saves them into the model and sends it if it differs from the
 * reference. A frame must be bound before it loads or saves, and validated before it saves.
 */
#include "firewall/modules/Antispam/src/fAntispamConfig.h"

#include "firewall/modules/Antispam/src/DefAntiSpam.h"
#include "firewall/modules/frames/src/VSTEdit.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cctype>

namespace {

// Tested as a bit of the session level, so the other bits of the level do not matter here.
constexpr uint32_t kModifyLevel = 1;
// This limit and the next work by switching the Add button off; a longer list read from the
// appliance is still shown whole.
constexpr int kMaxDomains = 50;
constexpr int kMaxZones = 50;
constexpr int kMaxLength = 128;
// Data slot in column 0 of a grid row that holds the pointer to its zone.
constexpr int kZoneRole = Qt::UserRole;
// The order must match the header labels and the widths set in the constructor of TDnsblListFrame.
enum { colActive, colName, colTarget, colLevel, colDescription };

std::string MessageText(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// An edit that takes at most 128 of the given characters.
QLineEdit* FilteredEdit(const QString& characters, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kMaxLength);
    // Escaping makes characters such as "." and "-" stand for themselves inside the brackets. The
    // validator accepts the empty text too, so a missing value has to be caught by the frame or
    // dialog. Without characters the length limit alone applies.
    if (!characters.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression("[" + QRegularExpression::escape(characters) + "]*"), edit));
    return edit;
}

// These sets restrict typing and nothing more; whether the whole text is valid is checked later.
// The domain set has the jokers "*" and "?", which the server and zone sets lack.
const QString kDomainChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.*?";
const QString kServerChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.:";
const QString kZoneChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";
const QString kDescriptionChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.";

// The caption at index i belongs to level i + 1. The combo boxes and the level cell of the zone
// grid all convert in this way.
QStringList LevelCaptions()
{
    TStringList levels;
    FillSpamLevels(levels, true);
    QStringList captions;
    for (int i = 0; i < levels.Count(); ++i)
        captions << AnsiToQString(levels[i]);
    return captions;
}

void FillLevels(QComboBox* combo)
{
    // Bind runs SetupControls each time, so without clearing, a second Bind would list the levels
    // twice.
    combo->clear();
    combo->addItems(LevelCaptions());
}

bool Plain(const QKeyEvent* key)
{
    // Keys of the numeric keypad carry a modifier of their own, which must not count, or the
    // keypad's Enter would be ignored. Shift, Ctrl or Alt make the key not plain.
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool PatternChar(char c)
{
    // Expects lower case; the caller converts the text first.
    return c == '*' || c == '?' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z');
}

} // namespace

// A text without joker must be a valid mail domain. With a joker, the first and last characters
// must be a letter, digit or joker, those between may also be dots, and at least one dot is
// required: "*.com" passes, "*com" fails for want of a dot, and "*a." fails because it ends with
// one.
bool IsValidDomainPattern(const std::string& text)
{
    if (text.size() < 3)
        return false;
    if (text.find_first_of("*?") == std::string::npos)
        return IsValidMailDomain(text);
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!PatternChar(lower.front()) || !PatternChar(lower.back()))
        return false;
    for (size_t i = 1; i + 1 < lower.size(); ++i)
        if (!PatternChar(lower[i]) && lower[i] != '.')
            return false;
    return lower.find('.') != std::string::npos;
}

// ---- The frame base

TAntispamBasicFrame::TAntispamBasicFrame(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    labHint = new QLabel(this);
    labHint->setObjectName("labHint");
    labHint->setWordWrap(true);
    labHint->setStyleSheet("color: #8a5a00;");
    labHint->hide();
    // The controls of derived frames go into body and not into the frame itself, so that
    // DisableWithHint can grey them out while the hint below stays readable.
    body = new QWidget(this);
    layout->addWidget(body);
    layout->addWidget(labHint);
}

void TAntispamBasicFrame::AttachFrameTranslator()
{
    // The callback reaches the derived frame's TranslateObject, so this is called once the frame
    // is fully constructed, as Place does.
    AttachTranslator(this, "trAntispamFrame",
        [this](TTranslator& translator, QObject* component) { return TranslateObject(translator, component); });
}

// True leaves the component to the translator; overrides return false for components it must not
// touch.
bool TAntispamBasicFrame::TranslateObject(TTranslator&, QObject*)
{
    return true;
}

// Unbinds first: clearing the controls fires their change signals, and the handlers must then find
// no configuration to work on. If the arguments are refused, the frame therefore stays empty and
// unbound. Config and Kind are set before LoadFromModel because the overrides use them without a
// check.
void TAntispamBasicFrame::Bind(TAntiSpamConfig* config, uint8_t kind)
{
    Config = nullptr;
    Kind = 0;
    SetupControls();
    ClearControls();
    if (!config || kind == 0)
        throw EAntiSpamModel("Bind - configuration and kind must be given");
    Config = config;
    Kind = kind;
    LoadFromModel();
}

// Overrides call this last, so that buttons and counters reflect what has just been loaded.
void TAntispamBasicFrame::LoadFromModel()
{
    UpdateControls();
}

// The guard shared by the overrides, which call it before writing anything: an unbound or invalid
// frame throws and leaves the model as it was.
void TAntispamBasicFrame::SaveToModel()
{
    if (!Config || !IsValid())
        throw EAntiSpamModel("SaveToModel - frame unbound or invalid");
}

// Earlier findings are dropped first, or repeated checks would pile them up. AddErrors then
// appends the texts and names the control to focus.
bool TAntispamBasicFrame::Validate()
{
    Errors.clear();
    ErrorControl = nullptr;
    AddErrors();
    return IsValid();
}

void TAntispamBasicFrame::FocusError()
{
    if (ErrorControl)
        ErrorControl->setFocus();
}

void TAntispamBasicFrame::DisableWithHint(const QString& hint)
{
    body->setEnabled(false);
    labHint->setText(hint);
    labHint->show();
}

// ---- The enable switches

TAntispamSwitchFrame::TAntispamSwitchFrame(const char* caption, QWidget* parent)
    : TAntispamBasicFrame(parent)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    cbEnabled = new QCheckBox(caption, body);
    cbEnabled->setObjectName("cbEnabled");
    layout->addWidget(cbEnabled);
    // The clicked signal comes from the user and not from setChecked, so loading a value does not
    // write it back. The model is updated at once, and an unbound frame ignores the click.
    connect(cbEnabled, &QCheckBox::clicked, this, [this](bool on) {
        if (Module() && on != Module()->Enabled())
            Module()->SetEnabled(on);
    });
}

// One frame class serves both methods; Kind decides which. Any kind but ckDnsBl gives the
// heuristic engine, and an unbound frame gives null.
TAntiSpamModule* TAntispamSwitchFrame::Module() const
{
    if (!Config)
        return nullptr;
    return Kind == ckDnsBl ? static_cast<TAntiSpamModule*>(&Config->DnsBl) : &Config->VadeRetro;
}

void TAntispamSwitchFrame::ClearControls()
{
    cbEnabled->setChecked(false);
}

void TAntispamSwitchFrame::LoadFromModel()
{
    // Module cannot be null here, since Bind sets the configuration before it loads.
    cbEnabled->setChecked(Module()->Enabled());
    TAntispamBasicFrame::LoadFromModel();
}

void TAntispamSwitchFrame::SaveToModel()
{
    TAntispamBasicFrame::SaveToModel();
    // Usually the click has stored this value already; the setter marks a change only when the
    // value differs, so repeating it does no harm.
    Module()->SetEnabled(cbEnabled->isChecked());
}

// ---- The trusted server

TDnsblOptionsFrame::TDnsblOptionsFrame(QWidget* parent)
    : TAntispamBasicFrame(parent)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(" Trusted server ", body);
    group->setObjectName("gbTrustedServer");
    auto* inner = new QVBoxLayout(group);
    auto* label = new QLabel("Local SM&TP server name (e.g. smtp.mydomain.com) :", group);
    label->setObjectName("labTrustedServer");
    edTrustedServer = FilteredEdit(kServerChars, group);
    edTrustedServer->setObjectName("edTrustedServer");
    // The buddy makes the "&" letter of the label a shortcut that moves the focus to the edit.
    label->setBuddy(edTrustedServer);
    inner->addWidget(label);
    inner->addWidget(edTrustedServer);
    layout->addWidget(group);
}

void TDnsblOptionsFrame::ClearControls()
{
    edTrustedServer->clear();
}

void TDnsblOptionsFrame::LoadFromModel()
{
    edTrustedServer->setText(AnsiToQString(Config->DnsBl.TrustedServer()));
    TAntispamBasicFrame::LoadFromModel();
}

void TDnsblOptionsFrame::SaveToModel()
{
    TAntispamBasicFrame::SaveToModel();
    // The text reaches the model here and not while typing, so the model does not see half-typed
    // names.
    Config->DnsBl.SetTrustedServer(QStringToAnsi(edTrustedServer->text()));
}

// An empty name is accepted because the server is optional; any other text has to be a valid mail
// domain.
void TDnsblOptionsFrame::AddErrors()
{
    const std::string text = QStringToAnsi(edTrustedServer->text());
    if (!text.empty() && !IsValidMailDomain(text)) {
        Errors.push_back(Format(TranslateResourceString("Trusted server `%s` is not a valid domain name"), {text}));
        ErrorControl = edTrustedServer;
    }
}

// ---- The heuristic threshold

TVaderetroOptionsFrame::TVaderetroOptionsFrame(QWidget* parent)
    : TAntispamBasicFrame(parent)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox("Advanced configuration", body);
    group->setObjectName("gbAdvanced");
    auto* row = new QHBoxLayout(group);
    auto* label = new QLabel("&Threshold :", group);
    label->setObjectName("labThreshold");
    edThreshold = new QSpinBox(group);
    edThreshold->setObjectName("edThreshold");
    // The box clamps whatever it is given, so the value saved from it lies between 1 and 2000.
    edThreshold->setRange(1, 2000);
    edThreshold->setMinimumWidth(90);
    label->setBuddy(edThreshold);
    labRange = new QLabel(AnsiToQString(Format("(%d - %d)", {1, 2000})), group);
    row->addWidget(label);
    row->addWidget(edThreshold);
    row->addWidget(labRange);
    row->addStretch();
    layout->addWidget(group);
}

void TVaderetroOptionsFrame::ClearControls()
{
    // The lowest value of the range stands for "cleared", as the box has no empty state.
    edThreshold->setValue(1);
}

void TVaderetroOptionsFrame::LoadFromModel()
{
    edThreshold->setValue(Config->VadeRetro.Threshold());
    TAntispamBasicFrame::LoadFromModel();
}

void TVaderetroOptionsFrame::SaveToModel()
{
    TAntispamBasicFrame::SaveToModel();
    Config->VadeRetro.SetThreshold(edThreshold->value());
}

// ---- The domain lists

TDomainListFrame::TDomainListFrame(QWidget* parent)
    : TAntispamBasicFrame(parent)
{
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    labAppend = new QLabel(body);
    edAppend = FilteredEdit(kDomainChars, body);
    edAppend->setObjectName("edAppend");
    labAppend->setBuddy(edAppend);
    btAppend = new QPushButton("&Add", body);
    btAppend->setObjectName("btAppend");
    labList = new QLabel(body);
    lboList = new QListWidget(body);
    lboList->setObjectName("lboList");
    // Several rows can be selected, which btDeleteClick treats differently from a single one.
    lboList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btDelete = new QPushButton("&Delete", body);
    btDelete->setObjectName("btDelete");
    btEmpty = new QPushButton("&Empty list", body);
    btEmpty->setObjectName("btEmpty");
    labCount = new QLabel(body);
    labCount->setObjectName("labCount");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btDelete);
    buttons->addWidget(btEmpty);
    buttons->addStretch();
    grid->addWidget(labAppend, 0, 0, 1, 2);
    grid->addWidget(edAppend, 1, 0);
    grid->addWidget(btAppend, 1, 1);
    grid->addWidget(labList, 2, 0, 1, 2);
    grid->addWidget(lboList, 3, 0);
    grid->addLayout(buttons, 3, 1);
    grid->addWidget(labCount, 4, 0);
    // The row of the list takes the spare height; the others keep their natural size.
    grid->setRowStretch(3, 1);
    connect(btAppend, &QPushButton::clicked, this, [this] { btAppendClick(); });
    connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
    connect(btEmpty, &QPushButton::clicked, this, [this] { btEmptyClick(); });
    // Add depends on the text and Delete on the selection, so both signals recompute the buttons.
    connect(edAppend, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(lboList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // The filters let Enter in the edit and Delete in the list act like the buttons.
    edAppend->installEventFilter(this);
    lboList->installEventFilter(this);
}

void TDomainListFrame::ClearControls()
{
    edAppend->clear();
    lboList->clear();
}

// The kind picks the list to edit and also the opposite one, which btAppendClick consults so that
// a domain does not get onto both.
void TDomainListFrame::LoadFromModel()
{
    if (Kind == ckWhitelist) {
        List = &Config->Whitelist;
        OtherList = &Config->Blacklist;
        labAppend->setText(AnsiToQString(TranslateResourceString("Do&main to allow (e.g. mydomain.com)")));
        labList->setText(AnsiToQString(TranslateResourceString("Allowed domains")));
    } else if (Kind == ckBlacklist) {
        List = &Config->Blacklist;
        OtherList = &Config->Whitelist;
        labAppend->setText(AnsiToQString(TranslateResourceString("Do&main to block (e.g. baddomain.com)")));
        labList->setText(AnsiToQString(TranslateResourceString("Blocked domains")));
    } else {
        // Without one of these two kinds, List and OtherList would have nothing to point to.
        throw EAntiSpamModel("TDomainListFrame - wrong kind");
    }
    lboList->clear();
    for (int i = 0; i < List->Count(); ++i)
        lboList->addItem(AnsiToQString(List->Items()[i]));
    TAntispamBasicFrame::LoadFromModel();
}

// Counts the rows shown and not the model's entries, so it is right even in btEmptyClick, which
// updates the controls before it saves.
void TDomainListFrame::UpdateControls()
{
    UpdateButtons();
    labCount->setText(AnsiToQString(Format("%d item(s)", {lboList->count()})));
}

// Adding stops at the limit: with 49 rows one more can be added, with 50 the button goes off. The
// keyboard reaches the click handlers without passing through the buttons, so the handlers test
// these states again.
void TDomainListFrame::UpdateButtons()
{
    const bool bound = Config != nullptr;
    btAppend->setEnabled(bound && lboList->count() < kMaxDomains && !edAppend->text().isEmpty());
    btDelete->setEnabled(bound && !lboList->selectedItems().isEmpty());
    btEmpty->setEnabled(bound && lboList->count() > 0);
}

void TDomainListFrame::SaveToModel()
{
    TAntispamBasicFrame::SaveToModel();
    TStringList lines;
    for (int i = 0; i < lboList->count(); ++i)
        lines.Add(QStringToAnsi(lboList->item(i)->text()));
    // Assigning an unchanged list is avoided, as a change of the list marks its kind on the
    // configuration.
    if (lines.Text() != List->Items().Text())
        List->AssignList(lines);
}

void TDomainListFrame::btAppendClick()
{
    // Needed because Enter in the edit calls this directly, even while the button is off.
    if (!btAppend->isEnabled())
        return;
    const std::string entry = QStringToAnsi(edAppend->text().trimmed());
    std::string error;
    // The checks run from form to duplicates, and the first failure gives the message. findItems
    // with MatchFixedString ignores case, as IndexOf does, so "MyDomain.com" counts as present
    // when "mydomain.com" is listed.
    if (!IsValidDomainPattern(entry))
        error = Format(MessageText(964), {entry});
    else if (!lboList->findItems(AnsiToQString(entry), Qt::MatchFixedString).isEmpty())
        error = Format(TranslateResourceString("Domain name \"%s\" is already present in list."), {entry});
    else if (OtherList->IndexOf(entry) >= 0)
        error = Format(TranslateResourceString(White() ? "Domain name \"%s\" is already present in black list."
                                                       : "Domain name \"%s\" is already present in white list."),
            {entry});
    // The refused text stays in the edit to be corrected.
    if (!error.empty()) {
        ZelShowMessage(error, kMessageError);
        edAppend->setFocus();
        return;
    }
    lboList->addItem(AnsiToQString(entry));
    edAppend->clear();
    // Saved at once because the frame of the opposite list looks for conflicts in the model; an
    // entry held back here would escape that check.
    SaveToModel();
    UpdateControls();
}

void TDomainListFrame::btDeleteClick()
{
    const QList<QListWidgetItem*> selected = lboList->selectedItems();
    if (!btDelete->isEnabled() || selected.isEmpty())
        return;
    // A single entry is confirmed and put back into the edit, ready to be corrected and added
    // again. Several selected entries are removed without a question.
    if (selected.size() == 1) {
        const std::string entry = QStringToAnsi(selected.front()->text());
        if (!ZelConfirmFmt(TranslateResourceString(White() ? "Do you want to remove domain %s from white list ?"
                                                           : "Do you want to remove domain %s from black list ?"),
                {entry}, 3))
            return;
        edAppend->setText(AnsiToQString(entry));
    }
    // Deleting an item takes its row out of the list widget. The loop runs over a separate list of
    // pointers, so the vanishing rows do not disturb it.
    for (QListWidgetItem* item : selected)
        delete item;
    SaveToModel();
    UpdateControls();
}

void TDomainListFrame::btEmptyClick()
{
    // The row count is tested along with the button, so an already empty list brings up no
    // question.
    if (!btEmpty->isEnabled() || lboList->count() == 0)
        return;
    if (!ZelConfirm(TranslateResourceString(White() ? "Do you want to empty the white list ?"
                                                    : "Do you want to empty the black list ?"),
            3))
        return;
    lboList->clear();
    UpdateControls();
    // The list widget is empty by now, so this stores an empty list in the model.
    SaveToModel();
}

bool TDomainListFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the handling of the key here; otherwise Enter would travel on to the
        // window and could press its default button.
        if (watched == edAppend && Plain(key) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            btAppendClick();
            return true;
        }
        // Keys with a modifier, such as Shift+Delete, are left to the list.
        if (watched == lboList && Plain(key) && key->key() == Qt::Key_Delete) {
            btDeleteClick();
            return true;
        }
    }
    return TAntispamBasicFrame::eventFilter(watched, event);
}

bool TDomainListFrame::TranslateObject(TTranslator&, QObject* component)
{
    // The counter's text is built at run time by UpdateControls, so the translator must leave it
    // alone.
    return component != labCount;
}

// ---- The spam markers

TOptionsFrame::TOptionsFrame(QWidget* parent)
    : TAntispamBasicFrame(parent)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* markers = new QGroupBox("Spam markers", body);
    markers->setObjectName("gbMarkers");
    auto* inner = new QVBoxLayout(markers);
    auto* label = new QLabel("&Prefix mail subject with :", markers);
    label->setObjectName("labTagSubject");
    // The empty set gives an edit with the length limit alone; the validator set below excludes
    // characters instead of listing the allowed ones.
    edTagSubject = FilteredEdit({}, markers);
    edTagSubject->setObjectName("edTagSubject");
    // Neither kind of quote can be typed, as the prefix travels inside a quoted command value; "#"
    // is barred as well.
    edTagSubject->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\"'#]*"), edTagSubject));
    label->setBuddy(edTagSubject);
    labPreview = new QLabel(markers);
    labPreview->setObjectName("labPreview");
    cbHeaderTag = new QCheckBox("Use mail &header tag (X-Spam-Status)", markers);
    cbHeaderTag->setObjectName("cbHeaderTag");
    inner->addWidget(label);
    inner->addWidget(edTagSubject);
    inner->addWidget(labPreview);
    inner->addWidget(cbHeaderTag);
    layout->addWidget(markers);
    gbeSmtpSpamFilter = new QGroupBox("SMTP: Delete spams", body);
    gbeSmtpSpamFilter->setObjectName("gbeSmtpSpamFilter");
    // The check mark of the group stands for a deletion threshold other than 0.
    gbeSmtpSpamFilter->setCheckable(true);
    auto* row = new QHBoxLayout(gbeSmtpSpamFilter);
    labDelete = new QLabel("Delete mails with a tag superior or equal to:", gbeSmtpSpamFilter);
    labDelete->setObjectName("labDelete");
    cbDeleteLevel = new QComboBox(gbeSmtpSpamFilter);
    cbDeleteLevel->setObjectName("cbDeleteLevel");
    row->addWidget(labDelete);
    row->addWidget(cbDeleteLevel);
    row->addStretch();
    layout->addWidget(gbeSmtpSpamFilter);
    connect(edTagSubject, &QLineEdit::textChanged, this, [this] { edTagSubjectChange(); });
    // Unlike clicked, toggled also fires when the code changes the check mark, so loading updates
    // the level box too.
    connect(gbeSmtpSpamFilter, &QGroupBox::toggled, this, [this] { gbeSmtpSpamFilterCheckBoxChange(); });
}

// Runs before ClearControls and LoadFromModel in Bind: the levels must be there before one of them
// can be selected.
void TOptionsFrame::SetupControls()
{
    FillLevels(cbDeleteLevel);
    cbDeleteLevel->setCurrentIndex(0);
}

void TOptionsFrame::ClearControls()
{
    cbHeaderTag->setChecked(false);
    edTagSubject->clear();
}

void TOptionsFrame::LoadFromModel()
{
    cbHeaderTag->setChecked(Config->HeaderTag());
    edTagSubject->setText(AnsiToQString(Config->SubjectPrefix()));
    // Threshold 0 means that nothing is deleted and leaves the group unchecked. Threshold 3 checks
    // it and selects index 2. A level outside the valid range leaves the selection as it was.
    const int32_t level = Config->DeleteThreshold();
    gbeSmtpSpamFilter->setChecked(level != 0);
    if (IsValidSpamLevel(level))
        cbDeleteLevel->setCurrentIndex(level - 1);
    // Called directly because the signals stay silent when the loaded value equals the one already
    // in the control, and the level box and preview would then not be refreshed.
    gbeSmtpSpamFilterCheckBoxChange();
    edTagSubjectChange();
    TAntispamBasicFrame::LoadFromModel();
}

void TOptionsFrame::SaveToModel()
{
    TAntispamBasicFrame::SaveToModel();
    Config->SetHeaderTag(cbHeaderTag->isChecked());
    // The reverse of the load: an unchecked group stores 0, and index 2 stores level 3.
    Config->SetDeleteThreshold(gbeSmtpSpamFilter->isChecked() ? cbDeleteLevel->currentIndex() + 1 : 0);
    Config->SetSubjectPrefix(QStringToAnsi(edTagSubject->text()));
}

// Shared by the validation and the live preview, so both apply the same rule. An empty result
// means that the prefix is usable: it has some text and at least one "*", the place where the spam
// level appears.
std::string TOptionsFrame::PrefixError() const
{
    const std::string prefix = QStringToAnsi(edTagSubject->text());
    if (prefix.empty())
        return TranslateResourceString("Mail subject prefix is not set");
    if (prefix.find('*') == std::string::npos)
        return Format(TranslateResourceString("Invalid subject prefix, missing joker character `%s`"), {"*"});
    return {};
}

void TOptionsFrame::AddErrors()
{
    const std::string error = PrefixError();
    if (!error.empty()) {
        Errors.push_back(error);
        ErrorControl = edTagSubject;
    }
}

// Shows either the error in red or a sample subject. The first "*" is replaced by a sample level:
// "(SPAM *) " gives "(SPAM 3) Great Offers !". PrefixError has made sure that there is a "*", so
// the search below finds one.
void TOptionsFrame::edTagSubjectChange()
{
    const std::string error = PrefixError();
    if (!error.empty()) {
        labPreview->setStyleSheet("color: red;");
        labPreview->setText(AnsiToQString(error));
        return;
    }
    std::string prefix = QStringToAnsi(edTagSubject->text());
    prefix.replace(prefix.find('*'), 1, "3");
    // Takes away the red left by an earlier error.
    labPreview->setStyleSheet({});
    labPreview->setText(AnsiToQString(Format(TranslateResourceString("Preview : %sGreat Offers !"), {prefix})));
}

// The level box is usable when both conditions hold: the appliance's version supports deletion and
// the group is checked.
void TOptionsFrame::gbeSmtpSpamFilterCheckBoxChange()
{
    const bool on = deleteGroupUsable_ && gbeSmtpSpamFilter->isChecked();
    labDelete->setEnabled(on);
    cbDeleteLevel->setEnabled(on);
}

// The flag is remembered because loading and toggling recompute the level box later; without it
// they would enable the box again on an appliance that cannot delete.
void TOptionsFrame::EnableDeleteGroup(bool enabled)
{
    deleteGroupUsable_ = enabled;
    gbeSmtpSpamFilter->setEnabled(enabled);
    gbeSmtpSpamFilterCheckBoxChange();
}

// ---- The zone grid

TDnsblListFrame::TDnsblListFrame(QWidget* parent)
    : TAntispamBasicFrame(parent)
{
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    vtZoneList = new QTreeWidget(body);
    vtZoneList->setObjectName("vtZoneList");
    vtZoneList->setRootIsDecorated(false);
    vtZoneList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtZoneList->setHeaderLabels({"", "Name", "DNS Target", "Level", "Description"});
    vtZoneList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are sorted in the view, so a row's position says nothing about the zone's position in
    // the model. The code goes through the stored pointer instead.
    vtZoneList->setSortingEnabled(true);
    // A click on another column sorts by it ascending; on the sorted column it
    // reverses the order.
    for (int column = 0; column < 5; ++column)
        vtZoneList->headerItem()->setData(column, Qt::InitialSortOrderRole, int(Qt::AscendingOrder));
    // The level of a user zone is chosen in its cell.
    vtZoneEditor = new TVSTEditor(vtZoneList);
    vtZoneList->setItemDelegateForColumn(colLevel, vtZoneEditor);
    // Returning false refuses the editor: factory zones keep their level, as do rows without a
    // zone.
    vtZoneEditor->OnCreateEditor = [this](const QModelIndex& index, TCellEditor& cell) {
        const TDnsBlZone* zone = ZoneOf(vtZoneList->itemFromIndex(index));
        if (index.column() != colLevel || !zone || zone->ZoneType != kZoneUser)
            return false;
        cell.Kind = ekCombo;
        cell.ListOnly = true;
        cell.Items = LevelCaptions();
        return true;
    };
    // The chosen caption is turned back into a level by its position: the second caption, index 1,
    // becomes level 2. A text that is not in the list changes nothing. FillNode then shows the new
    // level in the row.
    vtZoneEditor->OnApplyText = [this](const QModelIndex& index, const QString& value) {
        QTreeWidgetItem* node = vtZoneList->itemFromIndex(index);
        const int item = LevelCaptions().indexOf(value);
        if (!node || item < 0)
            return;
        ZoneOf(node)->SetSpamLevel(static_cast<uint8_t>(item + 1));
        FillNode(node);
    };
    const int widths[] = {24, 80, 130, 105, 99};
    for (int column = 0; column < 5; ++column)
        vtZoneList->setColumnWidth(column, widths[column]);
    vtZoneList->header()->setStretchLastSection(true);
    btAppend = new QPushButton("&Add", body);
    btAppend->setObjectName("btAppend");
    btModify = new QPushButton("&Modify...", body);
    btModify->setObjectName("btModify");
    btDelete = new QPushButton("&Delete", body);
    btDelete->setObjectName("btDelete");
    labCount = new QLabel(body);
    labCount->setObjectName("labCount");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btAppend, btModify, btDelete})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addWidget(vtZoneList, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(labCount, 1, 0);
    connect(btAppend, &QPushButton::clicked, this, [this] { btAppendClick(); });
    connect(btModify, &QPushButton::clicked, this, [this] { btModifyClick(); });
    connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
    connect(vtZoneList, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // This signal fires for any change to a row, including those made by FillNode;
    // vtZoneListChecked sorts out the clicks on a check box.
    connect(vtZoneList, &QTreeWidget::itemChanged, this, &TDnsblListFrame::vtZoneListChecked);
    connect(vtZoneList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node, int column) { vtZoneList->editItem(node, column); });
    // Follows the state of the Modify button, so a double click on a factory zone opens nothing.
    connect(vtZoneList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btModify->isEnabled())
            btModifyClick();
    });
    vtZoneList->installEventFilter(this);
}

void TDnsblListFrame::SetupControls()
{
    ApplyTreeGridFonts(this);
    // Each Bind returns to the order by name, whatever column the user had sorted by.
    vtZoneList->sortByColumn(colName, Qt::AscendingOrder);
}

// The zone belongs to the model and the row merely points to it, so a row must go before its zone
// does. No node gives null.
TDnsBlZone* TDnsblListFrame::ZoneOf(const QTreeWidgetItem* node)
{
    return node ? static_cast<TDnsBlZone*>(node->data(0, kZoneRole).value<void*>()) : nullptr;
}

void TDnsblListFrame::ClearControls()
{
    vtZoneList->clear();
}

void TDnsblListFrame::FillNode(QTreeWidgetItem* node)
{
    const auto* zone = static_cast<TDnsBlZone*>(node->data(0, kZoneRole).value<void*>());
    // While set, vtZoneListChecked ignores the changes made here. Without it, filling a row would
    // move the selection and write the active flag back to the zone.
    filling_ = true;
    node->setCheckState(colActive, zone->Active() ? Qt::Checked : Qt::Unchecked);
    node->setText(colName, AnsiToQString(zone->Name()));
    node->setText(colTarget, AnsiToQString(zone->DnsTarget()));
    node->setText(colLevel, AnsiToQString(SpamLevelCaption(zone->SpamLevel(), true)));
    node->setText(colDescription, AnsiToQString(zone->Description()));
    const QString kind = zone->ZoneType == kZoneFactory ? "Maintained by the appliance: can only be activated"
                                                        : "User zone";
    for (int column = 0; column < 5; ++column)
        node->setToolTip(column, kind);
    // The icon marks the level of a factory zone, which has no editor.
    if (zone->ZoneType == kZoneFactory)
        node->setIcon(colLevel, style()->standardIcon(QStyle::SP_DriveNetIcon));
    filling_ = false;
}

namespace {

// A row of the zone grid, ordered by its zone: the check column by the active
// state, "DNS Target" by the kind (user zones first) then the target, "Level"
// by the level; names and descriptions ignore case.
class TZoneNode : public QTreeWidgetItem {
public:
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // Compares the zones and not the cell texts, so levels sort by number and not by their
        // translated captions.
        const TDnsBlZone* a = TDnsblListFrame::ZoneOf(this);
        const TDnsBlZone* b = TDnsblListFrame::ZoneOf(&other);
        const auto caseless = [](const std::string& x, const std::string& y) {
            return QString::compare(AnsiToQString(x), AnsiToQString(y), Qt::CaseInsensitive);
        };
        switch (treeWidget()->sortColumn()) {
        case colActive:
            // Ascending order puts the inactive zones first.
            return a->Active() < b->Active();
        case colName:
            return caseless(a->Name(), b->Name()) < 0;
        case colTarget:
            if (a->ZoneType != b->ZoneType)
                return a->ZoneType < b->ZoneType;
            return caseless(a->DnsTarget(), b->DnsTarget()) < 0;
        case colLevel:
            return a->SpamLevel() < b->SpamLevel();
        default:
            return caseless(a->Description(), b->Description()) < 0;
        }
    }
};

} // namespace

QTreeWidgetItem* TDnsblListFrame::AddZoneNode(TDnsBlZone* zone)
{
    auto* node = new TZoneNode;
    // Set before the row joins the tree, because sorting and FillNode both follow this pointer
    // without checking it.
    node->setData(0, kZoneRole, QVariant::fromValue(static_cast<void*>(zone)));
    // The check box needs the first flag and the level editor the second.
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    vtZoneList->addTopLevelItem(node);
    FillNode(node);
    return node;
}

void TDnsblListFrame::LoadFromModel()
{
    vtZoneList->clear();
    const TDnsBlZoneList& zones = Config->DnsBl.Zones;
    for (int i = 0; i < zones.Count(); ++i)
        AddZoneNode(zones.Zones(i));
    // Selecting the first row gives the buttons a zone to work on; with an empty list Modify and
    // Delete stay off.
    if (vtZoneList->topLevelItemCount() > 0)
        vtZoneList->setCurrentItem(vtZoneList->topLevelItem(0));
    TAntispamBasicFrame::LoadFromModel();
}

void TDnsblListFrame::UpdateControls()
{
    UpdateButtons();
    UpdateItemCount();
}

// Null unless exactly one row is selected, so callers have to test the result.
TDnsBlZone* TDnsblListFrame::CurrentZone() const
{
    const QList<QTreeWidgetItem*> selected = vtZoneList->selectedItems();
    if (selected.size() != 1)
        return nullptr;
    return static_cast<TDnsBlZone*>(selected.front()->data(0, kZoneRole).value<void*>());
}

// Only user zones can be modified or deleted. The limit for adding counts all zones, those
// maintained by the appliance included: 30 factory and 20 user zones switch Add off.
void TDnsblListFrame::UpdateButtons()
{
    const TDnsBlZone* zone = CurrentZone();
    const bool user = Config && zone && zone->ZoneType == kZoneUser;
    btAppend->setEnabled(Config && Config->DnsBl.Zones.Count() < kMaxZones);
    btModify->setEnabled(user);
    btDelete->setEnabled(user);
}

void TDnsblListFrame::UpdateItemCount()
{
    labCount->setText(AnsiToQString(Format("%d item(s)", {Config ? Config->DnsBl.Zones.Count() : 0})));
}

void TDnsblListFrame::vtZoneListChecked(QTreeWidgetItem* node, int column)
{
    // Changes of the other columns and those made while filling are not check clicks.
    if (filling_ || column != colActive)
        return;
    auto* zone = static_cast<TDnsBlZone*>(node->data(0, kZoneRole).value<void*>());
    // Clicking a check box need not select its row; doing it here makes the buttons apply to the
    // zone just changed.
    vtZoneList->setCurrentItem(node);
    zone->SetActive(node->checkState(colActive) == Qt::Checked);
}

// Each try takes the next name from the list's counter, so if "custom_00" is taken, a later try
// offers "custom_01". After 500 failures the user is warned and the result is false, with name
// untouched.
bool TDnsblListFrame::MakeNewZoneName(std::string& name)
{
    TDnsBlZoneList& zones = Config->DnsBl.Zones;
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Lets the window repaint and react during a long search.
        QApplication::processEvents();
        const std::string candidate = zones.NextCustomName();
        // The prefix of the proposed name is translated, so a translation could bring in
        // characters or a length that a zone name may not have.
        if (TDnsBlZone::IsValidNameLength(candidate) && TDnsBlZone::IsValidNameChars(candidate) &&
            zones.IndexOfName(candidate, false) < 0) {
            name = candidate;
            return true;
        }
    }
    ZelShowMessage(TranslateResourceString("A new name couldn't be build; There is too many items in "
                                           "configuration, please consider deleting some."),
        kMessageWarning);
    return false;
}

void TDnsblListFrame::btAppendClick()
{
    std::string name;
    if (!btAppend->isEnabled() || !MakeNewZoneName(name))
        return;
    // The dialog works on a draft outside the list, so cancelling adds no zone.
    TDnsBlZone draft(name, kZoneUser);
    if (!EditDnsBlZone(&draft, Config))
        return;
    // Added under the name as edited, which may differ from the proposed one. Assign then brings
    // over the remaining properties, but not the owner, which is set separately.
    TDnsBlZone* zone = Config->DnsBl.Zones.AddZone(draft.Name(), kZoneUser);
    zone->Assign(draft);
    zone->Owner = &Config->DnsBl.Zones;
    QTreeWidgetItem* node = AddZoneNode(zone);
    vtZoneList->setCurrentItem(node);
    UpdateControls();
}

void TDnsblListFrame::btModifyClick()
{
    TDnsBlZone* zone = CurrentZone();
    // F2 calls this directly, so the button's state has to be tested here as well.
    if (!btModify->isEnabled() || !zone)
        return;
    // Here the dialog gets the zone of the model itself. It writes to the zone only when accepted,
    // so after a cancel the row needs no refresh.
    if (EditDnsBlZone(zone, Config))
        FillNode(vtZoneList->selectedItems().front());
    UpdateControls();
}

void TDnsblListFrame::btDeleteClick()
{
    TDnsBlZone* zone = CurrentZone();
    if (!btDelete->isEnabled() || !zone ||
        !ZelConfirmFmt(TranslateResourceString("Do you want to remove zone %s from list ?"), {zone->Name()}, 3))
        return;
    QTreeWidgetItem* node = vtZoneList->selectedItems().front();
    // The neighbour is chosen while the row still exists: the one below, or the one above for the
    // last row. It is null when the deleted row was the sole one.
    QTreeWidgetItem* next = vtZoneList->itemBelow(node);
    if (!next)
        next = vtZoneList->itemAbove(node);
    TDnsBlZoneList& zones = Config->DnsBl.Zones;
    // The zone's index is looked up by pointer, since the sorted grid gives no clue to it.
    for (int i = 0; i < zones.Count(); ++i)
        if (zones.Zones(i) == zone) {
            // The row goes before the zone, so that no row is left pointing to a destroyed zone
            // while the view updates.
            delete node;
            zones.Delete(i);
            break;
        }
    if (next)
        vtZoneList->setCurrentItem(next);
    UpdateControls();
}

bool TDnsblListFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Insert, Delete and F2 act like the three buttons. The handlers test the button states
    // themselves, so a key does nothing where its button is off.
    if (watched == vtZoneList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Plain(key)) {
            if (key->key() == Qt::Key_Insert) {
                btAppendClick();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                btDeleteClick();
                return true;
            }
            if (key->key() == Qt::Key_F2) {
                btModifyClick();
                return true;
            }
        }
    }
    return TAntispamBasicFrame::eventFilter(watched, event);
}

// ---- The zone dialog

TdlgDnsblZoneEdit::TdlgDnsblZoneEdit(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("dlgDnsblZoneEdit");
    setWindowTitle("DNS Zone configuration");
    resize(310, 315);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(ConfiguratorHelpZone(
        "Add a new DNS zone or edit an existing one.<br>Please note: each zone name must be unique.", ClientArea()));
    auto* form = new QFormLayout;
    edName = FilteredEdit(kZoneChars, ClientArea());
    edDnsTarget = FilteredEdit(kZoneChars, ClientArea());
    edDescription = FilteredEdit(kDescriptionChars, ClientArea());
    cbLevel = new QComboBox(ClientArea());
    FillLevels(cbLevel);
    // Gives each label an object name and ties it to its field, so that the "&" letter in the
    // caption moves the focus there.
    const auto row = [this, form](const char* name, const char* caption, QWidget* field) {
        auto* label = new QLabel(caption, ClientArea());
        label->setObjectName(name);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row("labName", "&Name :", edName);
    row("labDnsTarget", "&DNS Target :", edDnsTarget);
    row("labDescription", "D&escription :", edDescription);
    row("labLevel", "Confidence &level :", cbLevel);
    layout->addLayout(form);
    layout->addStretch();
    // Enter in one of the edits presses OK and so goes through the same checks in CloseQuery.
    for (QLineEdit* edit : {edName, edDnsTarget, edDescription})
        connect(edit, &QLineEdit::returnPressed, bOK, &QPushButton::click);
    // The level captions are translated already.
    AttachTranslator(this, "trZoneEdit", [this](TTranslator&, QObject* component) { return component != cbLevel; });
}

// Accepts a zone of the list or a draft outside it; a draft keeps ZoneIndex -1.
void TdlgDnsblZoneEdit::Initialize(TDnsBlZone* zone, TAntiSpamConfig* config)
{
    if (!zone || !config)
        throw EAntiSpamModel("TdlgDnsblZoneEdit - zone and configuration must be given");
    Zone = zone;
    Config = config;
    const TDnsBlZoneList& zones = config->DnsBl.Zones;
    ZoneIndex = -1;
    for (int i = 0; i < zones.Count(); ++i)
        if (zones.Zones(i) == zone)
            ZoneIndex = i;
    // The name must lead back to the same zone. A draft's name must not be in the list, so both
    // sides are -1. A listed zone must be found at its own index, and since IndexOfName gives the
    // last match, a later namesake is caught here too.
    if (zones.IndexOfName(zone->Name(), false) != ZoneIndex)
        throw EAntiSpamModel("TdlgDnsblZoneEdit - zone name found at another index");
    LoadFields();
}

void TdlgDnsblZoneEdit::LoadFields()
{
    edName->setText(AnsiToQString(Zone->Name()));
    edDnsTarget->setText(AnsiToQString(Zone->DnsTarget()));
    edDescription->setText(AnsiToQString(Zone->Description()));
    // Level 1 is the first entry, index 0.
    cbLevel->setCurrentIndex(Zone->SpamLevel() - 1);
}

// Called by CloseQuery once the fields have passed, as nothing is checked here.
void TdlgDnsblZoneEdit::SaveFields()
{
    Zone->SetTextProperty(zpName, QStringToAnsi(edName->text()));
    Zone->SetTextProperty(zpDnsTarget, QStringToAnsi(edDnsTarget->text()));
    Zone->SetTextProperty(zpDescription, QStringToAnsi(edDescription->text()));
    Zone->SetSpamLevel(static_cast<uint8_t>(cbLevel->currentIndex() + 1));
}

// The control is set ahead of each group of checks, so that on an error it points to the field to
// correct. An empty result means that all fields are valid; the control then has no meaning.
std::string TdlgDnsblZoneEdit::FieldsError(QWidget*& control) const
{
    const std::string name = QStringToAnsi(edName->text());
    const std::string target = QStringToAnsi(edDnsTarget->text());
    control = edName;
    if (name.empty())
        return TranslateResourceString("zone name is empty");
    // A match at ZoneIndex is the edited zone itself, so keeping its name, or changing just its
    // case, is no duplicate. For a draft any match is one.
    const int other = Config->DnsBl.Zones.IndexOfName(name, false);
    if (!TDnsBlZone::IsValidNameLength(name) || !TDnsBlZone::IsValidNameChars(name) ||
        (other >= 0 && other != ZoneIndex))
        return Format(TranslateResourceString("zone name \"%s\" already exists"), {name});
    control = edDnsTarget;
    if (target.empty())
        return TranslateResourceString("DNS target is empty");
    if (!IsValidMailDomain(target))
        return TranslateResourceString("invalid DNS target");
    control = cbLevel;
    // With nothing chosen the index is -1, so level 0 is tested.
    if (!IsValidSpamLevel(cbLevel->currentIndex() + 1))
        return TranslateResourceString("wrong confidence level value");
    return {};
}

// Checks are made for OK alone; other results go to the base class. Returning false keeps the
// dialog open with the faulty field focused. The zone is written after every check has passed, so
// a cancelled dialog leaves it as it was.
bool TdlgDnsblZoneEdit::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    QWidget* control = nullptr;
    const std::string error = FieldsError(control);
    if (!error.empty()) {
        ZelShowMessage(error, kMessageError);
        control->setFocus();
        return false;
    }
    SaveFields();
    return true;
}

// When this returns true, the zone already holds the new values.
bool EditDnsBlZone(TDnsBlZone* zone, TAntiSpamConfig* config)
{
    TdlgDnsblZoneEdit dialog;
    dialog.Initialize(zone, config);
    return dialog.exec() == mrOk;
}

// For the grid only the column titles are translated here; false then keeps the translator away
// from the tree itself. The counter is built at run time and skipped.
bool TDnsblListFrame::TranslateObject(TTranslator& translator, QObject* component)
{
    if (component == labCount)
        return false;
    if (component != vtZoneList)
        return true;
    TranslateColumnTitles(translator, *vtZoneList);
    return false;
}

// ---- The window

namespace {

// Returns the frame under its own type, so the caller can store it without a cast. The page must
// have a vertical layout, since the cast below does not check it.
template <typename Frame>
Frame* Place(QWidget* page, const char* name, Frame* frame, int stretch = 0)
{
    frame->setObjectName(name);
    frame->AttachFrameTranslator();
    static_cast<QVBoxLayout*>(page->layout())->addWidget(frame, stretch);
    return frame;
}

// The texts the module builds at run time, made known to the translation
// repository once so that a translator finds them before they are shown.
void RegisterAntispamTexts()
{
    // An entry helps only if it equals, character for character, the text passed to
    // TranslateResourceString where it is used. A message changed there has to be changed here
    // too.
    static constexpr const char* kTexts[] = {
        "custom_", "Preview : %sGreat Offers !", "Do&main to allow (e.g. mydomain.com)", "Allowed domains",
        "Do&main to block (e.g. baddomain.com)", "Blocked domains", "(%d - %d)", "zone name is empty",
        "zone name \"%s\" already exists", "DNS target is empty", "invalid DNS target",
        "wrong confidence level value",
        "A new name couldn't be build; There is too many items in configuration, please consider deleting some.",
        "Trusted server `%s` is not a valid domain name", "Domain name \"%s\" is already present in list.",
        "Domain name \"%s\" is already present in white list.", "Domain name \"%s\" is already present in black list.",
        "Mail subject prefix is not set", "Invalid subject prefix, missing joker character `%s`",
        "Do you want to remove zone %s from list ?", "Do you want to remove the selected zones from list ?",
        "Do you want to empty the white list ?", "Do you want to empty the black list ?",
        "Do you want to remove domain %s from white list ?", "Do you want to remove domain %s from black list ?",
    };
    // The results are dropped; the calls are made for the registration alone.
    for (const char* text : kTexts)
        TranslateResourceString(text);
}

} // namespace

TforAntispamConfigurator::TforAntispamConfigurator(QWidget* owner)
    : TforConfigurator(owner)
    , FConfig(std::make_unique<TAntiSpamConfig>())
{
    setObjectName("forAntispamConfigurator");
    setWindowTitle("Antispam configuration");
    RegisterAntispamTexts();
    resize(760, 489);
    setMinimumSize(616, 440);
    SetConfirmOnCancel(true);
    SetSendMode(true);
    // OK stays off until Initialize has loaded the settings and found that the session may change
    // them.
    bOK->setEnabled(false);
    BuildPages();
    Splitter1->setSizes({170, 498});
}

// The order of creation matters: the top-level nodes are fetched by number, and the image table at
// the end has one entry per page in the same order.
void TforAntispamConfigurator::BuildPages()
{
    QWidget* general = AddRubricPage(*this, nullptr, "General",
        "The analysis of mails uses a public list of spammers (DNSBL) and a computation on the body of the "
        "mail (heuristic analysis).");
    frmDnsblMain = Place(general, "frmDnsblMain", new TAntispamSwitchFrame("Enable &DNSRBL antispam", general));
    frmVaderetroMain = Place(general, "frmVaderetroMain", new TAntispamSwitchFrame("Enable &Heuristic antispam", general));
    static_cast<QVBoxLayout*>(general->layout())->addStretch(1);
    // The first top-level page is node 0; its subpages are added under this node. DNSRBL becomes
    // node 1 and the heuristic page node 2, so a new top-level page placed between them would
    // shift these numbers.
    QTreeWidgetItem* generalNode = tvRubrik->topLevelItem(0);

    QWidget* options = AddRubricPage(*this, generalNode, "Options",
        "Spam mails may get a prefix in their subject (a \"*\" in it shows the spam level) and added headers "
        "compatible with the spamassassin format.");
    frmOptions = Place(options, "frmOptions", new TOptionsFrame(options));
    static_cast<QVBoxLayout*>(options->layout())->addStretch(1);

    QWidget* dnsbl = AddRubricPage(*this, nullptr, "DNSRBL antispam",
        "This method uses realtime blackhole lists: public lists of the addresses of spammers.");
    // This page has no frame of its own; the stretch keeps its text at the top.
    static_cast<QVBoxLayout*>(dnsbl->layout())->addStretch(1);
    QTreeWidgetItem* dnsblNode = tvRubrik->topLevelItem(1);
    QWidget* list = AddRubricPage(*this, dnsblNode, "List",
        "Part of the list is maintained by the appliance's Livefeed function: these zones can only be "
        "activated. Antispam needs a DNS server configured on the appliance.");
    frmDnsblList = Place(list, "frmDnsblList", new TDnsblListFrame(list), 1);
    QWidget* dnsblOptions = AddRubricPage(*this, dnsblNode, "Options",
        "The name of the local SMTP server is optional; it improves the analysis of mails relayed by several "
        "servers.");
    frmDnsblOptions = Place(dnsblOptions, "frmDnsblOptions", new TDnsblOptionsFrame(dnsblOptions));
    static_cast<QVBoxLayout*>(dnsblOptions->layout())->addStretch(1);

    QWidget* heuristic = AddRubricPage(*this, nullptr, "Heuristic antispam",
        "The heuristic engine gives every message a score of legitimacy.");
    static_cast<QVBoxLayout*>(heuristic->layout())->addStretch(1);
    QWidget* vrOptions = AddRubricPage(*this, tvRubrik->topLevelItem(2), "Options",
        "A mail whose score is higher than or equal to the threshold is marked as spam.");
    frmVaderetroOptions = Place(vrOptions, "frmVaderetroOptions", new TVaderetroOptionsFrame(vrOptions));
    static_cast<QVBoxLayout*>(vrOptions->layout())->addStretch(1);

    QWidget* black = AddRubricPage(*this, nullptr, "Domain Blacklist",
        "The black list forces mails of the listed originating domains to be marked as spam.");
    frmBlacklist = Place(black, "frmBlacklist", new TDomainListFrame(black), 1);
    QWidget* white = AddRubricPage(*this, nullptr, "Domain Whitelist",
        "The white list prevents mails of the listed originating domains from being marked as spam.");
    frmWhitelist = Place(white, "frmWhitelist", new TDomainListFrame(white), 1);
    tvRubrik->expandAll();
    // General, its options, DNSRBL, its list and options, heuristic, its options, black and white lists.
    const uint16_t glyphs[] = {270, 6, 104, 92, 220};
    // Each entry is an index into glyphs, for nine pages. The three "Options" pages share index 2.
    const int pageImages[] = {0, 2, 1, 0, 2, 1, 2, 3, 4};
    SetRubricImages(glyphs, pageImages);
    ApplyTreeGridFonts(this);
    AttachRubricTranslator(*this, "transConfigurator");
}

// The order decides how errors are listed in CloseQuery and which frame is brought to the front
// when several are invalid.
std::vector<TAntispamBasicFrame*> TforAntispamConfigurator::Frames() const
{
    return {frmDnsblMain, frmDnsblList, frmDnsblOptions, frmVaderetroMain, frmVaderetroOptions, frmBlacklist,
        frmWhitelist, frmOptions};
}

// After a failed load the frames stay unbound and OK stays disabled.
bool TforAntispamConfigurator::Initialize(TFirewallSession* session)
{
    Session = session;
    Cmd = std::make_unique<TZELCmdAntispam>(session);
    CanModify = (session->GetSessionLevel() & kModifyLevel) != 0;
    if (!LoadFwConfig())
        return false;
    // Loading goes through the marking setters, so the loaded values become the reference before
    // the user can edit; from here on a difference stems from the window.
    FConfig->SaveState();
    BindFrames();
    SelectRubric(0);
    bOK->setEnabled(CanModify);
    return true;
}

// All frames share one configuration. The two DNS blacklist frames have the same kind but edit
// different values of it, and the options frame covers the deletion threshold besides the general
// settings.
void TforAntispamConfigurator::BindFrames()
{
    frmDnsblMain->Bind(FConfig.get(), ckDnsBl);
    frmDnsblList->Bind(FConfig.get(), ckZones);
    frmDnsblOptions->Bind(FConfig.get(), ckDnsBl);
    frmVaderetroMain->Bind(FConfig.get(), ckVadeRetro);
    frmVaderetroOptions->Bind(FConfig.get(), ckVadeRetro);
    frmBlacklist->Bind(FConfig.get(), ckBlacklist);
    frmWhitelist->Bind(FConfig.get(), ckWhitelist);
    const int version = static_cast<int>(Session->GetCommandVersion());
    // Set before the Bind below, whose load uses the flag to decide whether the level box is
    // enabled.
    frmOptions->EnableDeleteGroup(version >= 7);
    frmOptions->Bind(FConfig.get(), ckGeneral);
    // What this command version cannot send is shown but cannot be edited.
    if (version < 4) {
        const QString hint = QString("This appliance (command version %1) cannot receive these settings; "
                                     "version 4 or later is needed.").arg(version);
        for (TAntispamBasicFrame* frame :
            std::initializer_list<TAntispamBasicFrame*>{frmDnsblMain, frmVaderetroMain, frmVaderetroOptions,
                frmBlacklist, frmOptions})
            frame->DisableWithHint(hint);
    } else if (version < 7) {
        // Versions 4 to 6 take the other options; the deletion group alone is off, and the tooltip
        // says why.
        frmOptions->gbeSmtpSpamFilter->setToolTip(
            QString("This appliance (command version %1) cannot delete spams; version 7 or later is needed.")
                .arg(version));
    }
}

bool TforAntispamConfigurator::LoadFwConfig()
{
    IWaitForm* wait = Cmd->GetWaitForm();
    if (wait)
        wait->ShowWait(MessageText(705));
    // LoadConfig turns the exceptions of its reads into a false result, so the wait window is
    // hidden after a failure too.
    const bool loaded = Cmd->LoadConfig(*FConfig);
    if (wait)
        wait->HideWait(true);
    return loaded;
}

bool TforAntispamConfigurator::SendFwConfig()
{
    IWaitForm* wait = Cmd->GetWaitForm();
    if (wait)
        wait->ShowWait(MessageText(723));
    // As with loading, a refused value or command comes back as false, and the wait window is
    // still taken down.
    const bool sent = Cmd->SendConfig(*FConfig);
    if (wait)
        wait->HideWait(false);
    return sent;
}

bool TforAntispamConfigurator::ValidateFrames()
{
    bool valid = true;
    // Validate stands first so that it runs for every frame even after one has failed. The other
    // way round, the frames after the first failure would be skipped and keep outdated errors.
    for (TAntispamBasicFrame* frame : Frames())
        valid = frame->Validate() && valid;
    return valid;
}

// Requires a successful ValidateFrames just before, since saving an invalid frame throws.
void TforAntispamConfigurator::SaveFramesToModel()
{
    for (TAntispamBasicFrame* frame : Frames())
        frame->SaveToModel();
}

// Some frames hold their values in the controls, so they are saved into the model before it is
// compared with the reference. Saving throws on invalid frames, hence the validation first.
// Calling this therefore updates the model, but sends nothing.
void TforAntispamConfigurator::IsModified(bool& modified)
{
    modified = false;
    if (!FConfig || !CanModify || !ValidateFrames())
        return;
    SaveFramesToModel();
    modified = FConfig->IsChanged();
}

// The frame sits somewhere inside its page, so the page is found by ancestry. The page's index
// also serves as the rubric number.
void TforAntispamConfigurator::SelectFramePage(TAntispamBasicFrame* frame)
{
    for (int page = 0; page < pcDetails->count(); ++page)
        if (pcDetails->widget(page)->isAncestorOf(frame)) {
            SelectRubric(page);
            return;
        }
}

// With OK the window closes as accepted when the settings are valid, differ from the reference,
// are confirmed and have been sent. Other results are left to the base class.
bool TforAntispamConfigurator::CloseQuery(int result)
{
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    if (!ValidateFrames()) {
        std::string text = MessageText(1693);
        // Remembers the first frame with an error. The code below relies on an invalid frame
        // having at least one entry in Errors.
        TAntispamBasicFrame* first = nullptr;
        for (TAntispamBasicFrame* frame : Frames())
            for (const std::string& error : frame->Errors) {
                text += "\r\n - " + error;
                if (!first)
                    first = frame;
            }
        ZelShowMessage(text, kMessageError);
        // The page comes to the front first, since a control on a hidden page could not show the
        // focus.
        SelectFramePage(first);
        first->FocusError();
        return false;
    }
    SaveFramesToModel();
    // With nothing to send, the window closes itself with mrAbort and without a question;
    // returning false stops the OK that was under way.
    if (!FConfig->IsChanged()) {
        done(mrAbort);
        return false;
    }
    // If the user declines or the send fails, the window stays open with the edits in place.
    return ZelConfirm(MessageText(650), 3) && SendFwConfig();
}
