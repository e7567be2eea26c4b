// The alarms, address-list and port-probe pages of the intrusion-prevention window.

#include "firewall/modules/Zel/src/FZelConfiguration.h"
#include "firewall/modules/Zel/src/ZelProbeFile.h"

#include "compo/SaveDialog.h"
#include "compo/Translator.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/Format.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/HelpManager.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

using namespace OZEL;

namespace {

std::string Ansi(const QString& text)
{
    return QStringToAnsi(text);
}

std::string MsgFmt(int32_t number, TFormatArgs args)
{
    return GlobalTranslationContainer().GetMessageFmt(number, args);
}

// Cells show translated or formatted text, so the raw value sits next to it under this role. The
// description cell also uses the two roles after it, kRawRole + 1 and kRawRole + 2, for the action
// and level words.
constexpr int kRawRole = Qt::UserRole;
constexpr int kHelpCollapsedHeight = 18;
// The progress display moves on every fiftieth host, so adding 120 hosts updates it at indices 0,
// 50 and 100 instead of 120 times.
constexpr int kProgressEvery = 50;

const char* const kProbeHelp
    = "List of potentially dangerous services detected by the <b>Port Probe</b> alarm.<br><br>This alarm is only "
      "active when no filtering rule has matched the packet.<br><i>This list is not exhaustive</i>.";
const char* const kBypassWarning
    = "Be careful, <b>Zel bypass</b> will enable both <b>in</b> and <b>out</b> traffic. Members of this list are "
      "visible to the outer world.";

// Rows of the address-list view compare their names without regard to case.
class TAddressItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item that is not yet in a view has no tree widget, so the comparison then falls back
        // to the first column.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// Probe rows sort their ports as numbers; a row without a port comes first.
class TProbeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Plain text order would put port "80" before port "9"; here 9 < 80 because both cells are
    // read as numbers. The other columns compare as plain text.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : pcPort;
        if (column != pcPort)
            return text(column) < other.text(column);
        const QString a = text(pcPort);
        const QString b = other.text(pcPort);
        // Two rows without a port must compare as equal, that is false in both directions, or the
        // order would contradict itself and the sort could misbehave. Hence the second half of the
        // test.
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() && !b.isEmpty();
        return a.toInt() < b.toInt();
    }
};

// The editors of the probe grid: a spin box for the port, lists for the
// protocol and the category, and a message edit that takes neither TAB nor
// double quote (both would break the probe file and the command line).
class TProbeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        switch (index.column()) {
        case pcState:
            // No editor opens on the state cell. Its value changes through the double-click
            // handler of the grid or the ON and OFF buttons, and the cell's text stays "0" or "1".
            return nullptr;
        case pcPort: {
            auto* spin = new QSpinBox(parent);
            spin->setRange(1, 65535);
            return spin;
        }
        case pcProtocol:
        case pcCategory: {
            auto* list = new QComboBox(parent);
            if (index.column() == pcProtocol)
                list->addItems({"TCP", "UDP"});
            else
                for (std::string_view word : ProbeCategoryWords)
                    list->addItem(AnsiToQString(word));
            return list;
        }
        default: {
            auto* edit = new QLineEdit(parent);
            // The validator has to match the whole text, so a TAB or a double quote is refused
            // wherever it is typed or pasted. An empty message still passes here; ValidateProbes
            // catches it later.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\\t\"]*"), edit));
            return edit;
        }
        }
        (void)option;
    }
    // An empty or non-numeric port reads as 0 and is raised to 1, the lowest value the spin box
    // takes. A word missing from a list gives -1 from findText, which becomes the first entry, so
    // an editor always opens with a valid choice.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString value = index.data(Qt::DisplayRole).toString();
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(std::clamp(value.toInt(), 1, 65535));
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(std::max(0, list->findText(value, Qt::MatchFixedString)));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // The port goes back as text, because the sort, the range check and ProbesOfGrid read the
    // cell's text. The delegate tells the editors apart by their class, so a new editor type needs
    // a branch both here and in setEditorData.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            model->setData(index, QString::number(spin->value()));
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            model->setData(index, list->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

QPushButton* Button(const char* caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// ---- Alarms page

QWidget* TforZelConfiguration::BuildAlarmPage()
{
    QWidget* page = AddPage("tsAlarms");
    auto* layout = new QVBoxLayout(page);
    auto* actions = new QHBoxLayout;
    bAlarmDefaultConfig = Button("Default configuration", "bAlarmDefaultConfig", page);
    pmAlarmDefaultConfig = new QMenu(bAlarmDefaultConfig);
    pmAlarmDefaultConfig->setObjectName("pmAlarmDefaultConfig");
    const char* templates[] = {"Reset to Low...", "Reset to Medium...", "Reset to High...", "Reset to Internet..."};
    // The position in the array is the template index handed to ApplyAlarmTemplate, so reordering
    // the captions changes which template is applied. Index 3, the Internet template, also has its
    // own object name.
    for (int i = 0; i < 4; ++i) {
        QAction* item = pmAlarmDefaultConfig->addAction(templates[i], this, [this, i] { ApplyAlarmTemplate(i); });
        item->setObjectName(i == 3 ? "miAlarmDefaultConfigInternet" : QString("miAlarmDefaultConfig%1").arg(i));
    }
    bAlarmDefaultConfig->setMenu(pmAlarmDefaultConfig);
    actions->addStretch(1);
    actions->addWidget(bAlarmDefaultConfig);
    layout->addLayout(actions);

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName("cxAlarmSplitter");
    splitter->setChildrenCollapsible(false);
    cxAlarm = new QTreeWidget(splitter);
    cxAlarm->setObjectName("cxAlarm");
    cxAlarm->setColumnCount(acAlarmColumns);
    cxAlarm->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxAlarm->setRootIsDecorated(false);
    cxAlarm->setUniformRowHeights(true);
    cxAlarm->setAllColumnsShowFocus(true);
    cxAlarm->setContextMenuPolicy(Qt::CustomContextMenu);
    const char* captions[acAlarmColumns] = {"Context", "", "ID", "Action", "", "Reaction", "Dump", "Level", "New",
                                            "Message", "", "", "", "", "", ""};
    QStringList headers;
    for (const char* caption : captions)
        headers << AnsiToQString(Tr(caption));
    cxAlarm->setHeaderLabels(headers);
    cxAlarm->headerItem()->setIcon(acSensible, QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical));
    // These columns stay hidden because they carry data for the code: the untranslated category,
    // the help file name, the reaction numbers and so on. SetRowAlarm and RowAlarm use them to
    // turn an alarm into a row and back.
    for (TAlarmColumn hidden : {acCategory_, acHelp_, acModify_, acReaction_, acCount_, acDuration_, acDescription_}) {
        cxAlarm->headerItem()->setData(hidden, kRawRole, true);
        cxAlarm->setColumnHidden(hidden, true);
    }
    // The last columns are hidden, so stretching the last section is turned off and the message
    // column takes the spare width instead.
    cxAlarm->header()->setStretchLastSection(false);
    cxAlarm->header()->setSectionResizeMode(acMessage, QHeaderView::Stretch);
    const std::pair<TAlarmColumn, int> widths[] = {{acCategory, 100}, {acID, 50},    {acAction, 60},
                                                   {acSensible, 28},  {acReaction, 175}, {acDump, 45},
                                                   {acLevel, 60},     {acVerified, 80}};
    for (const auto& [column, width] : widths)
        cxAlarm->setColumnWidth(column, width);
    cxAlarm->header()->setMinimumSectionSize(24);
    connect(cxAlarm, &QTreeWidget::currentItemChanged, this, [this] { ShowFocusedAlarmHelp(); });
    // Ticking the dump box of a selected row passes the new state on to the whole selection. The
    // filling_ test matters because SetRowAlarm itself writes the check state, which fires this
    // signal again and would otherwise recurse.
    connect(cxAlarm, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column != acDump || !item->isSelected())
            return;
        SetSelectedDump(item->checkState(acDump) == Qt::Checked);
    });
    // The action, level and verified cells offer their choices at the cell.
    connect(cxAlarm, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        // The index of the chosen word is the value that gets stored, so the word tables must stay
        // in the order of the numeric values. The menu runs until it is closed before the lambda
        // returns, which lets the actions refer to apply by reference; i is copied because the
        // loop changes it.
        const auto choose = [&](std::span<const std::string_view> words, const std::function<void(uint8_t)>& apply) {
            QMenu menu(cxAlarm);
            for (size_t i = 0; i < words.size(); ++i)
                menu.addAction(AnsiToQString(Tr(std::string(words[i]))), this, [&, i] { apply(uint8_t(i)); });
            menu.exec(cxAlarm->viewport()->mapToGlobal(cxAlarm->visualItemRect(item).bottomLeft()));
        };
        // The action menu opens only on alarms whose modify flag is set. The setters called here
        // work on the whole selection, not just on the row that was double-clicked.
        if (column == acAction && item->data(acModify_, kRawRole).toBool())
            choose(AlarmActionWords, [this](uint8_t v) { SetSelectedAction(v); });
        else if (column == acLevel)
            choose(AlarmLevelWords, [this](uint8_t v) { SetSelectedLevel(v); });
        else if (column == acVerified)
            choose(VerifiedStateWords, [this](uint8_t v) { SetSelectedVerified(v); });
        else if (column == acReaction)
            EditFocusedReaction();
    });

    pmAlarmSelection = new QMenu(cxAlarm);
    pmAlarmSelection->setObjectName("pmAlarmSelection");
    pmAlarmSelection->addAction(AnsiToQString(Tr("Select &all")), cxAlarm, &QTreeWidget::selectAll);
    pmAlarmSelection->addAction(AnsiToQString(Tr("&Empty selection")), cxAlarm, &QTreeWidget::clearSelection);
    // Inverting walks alarmRows_ and not the tree, so the context headings of the grouped view are
    // left out.
    pmAlarmSelection->addAction(AnsiToQString(Tr("&Invert selection")), this, [this] {
        for (QTreeWidgetItem* row : alarmRows_)
            row->setSelected(!row->isSelected());
    });
    menuMark = pmAlarmSelection->addMenu(AnsiToQString(Tr("Mark")));
    menuMark->setObjectName("menuMark");
    const std::pair<const char*, uint8_t> marks[] = {{"&Verified for this profile", Verified},
                                                     {"&Not verified for this profile", NotVerified},
                                                     {"Verified for all profiles", VerifiedAll},
                                                     {"Not verified for all profiles", NotVerifiedAll}};
    for (const auto& [caption, state] : marks)
        menuMark->addAction(AnsiToQString(Tr(caption)), this, [this, state = state] { SetSelectedVerified(state); });
    // The signal gives a position inside the viewport, so the viewport and not the tree has to
    // convert it to screen coordinates.
    connect(cxAlarm, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmAlarmSelection->popup(cxAlarm->viewport()->mapToGlobal(at)); });

    // SetAlarmHelpCollapsed finds the splitter as the parent widget of this panel and casts it
    // without a check. The panel therefore has to remain a direct child of the splitter.
    panAlarmDetail = new QWidget(splitter);
    panAlarmDetail->setObjectName("panAlarmDetail");
    auto* detail = new QVBoxLayout(panAlarmDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    auto* title = new QHBoxLayout;
    labAlarmHelp = new QLabel(panAlarmDetail);
    labAlarmHelp->setObjectName("labAlarmHelp");
    labAlarmHelp->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so eventFilter watches it for the mouse release that folds or
    // unfolds the help.
    labAlarmHelp->installEventFilter(this);
    title->addWidget(labAlarmHelp, 1);
    llAlarmHelpIndex = new QLabel(QString("<a href=\"index\">%1</a>").arg(AnsiToQString(Tr("See index of alarms help"))),
                                  panAlarmDetail);
    llAlarmHelpIndex->setObjectName("llAlarmHelpIndex");
    connect(llAlarmHelpIndex, &QLabel::linkActivated, this, [this] {
        // The index is looked up in the folder of the current language. If there is no such file
        // the link does nothing; if the file exists but no browser starts, the message gives its
        // path so that the user can open it by hand.
        const QString index = PathToQString(DataFolder / ("Documents/Alarms/" + languageExtension_ + "/index.html"));
        if (QFileInfo::exists(index))
            HandToBrowser(index, this, [index] {
                ZelShowMessage(Format(TranslateResourceString("No web browser could be started to show the index of "
                                                              "the alarms help. Open this file in a web browser: %s"),
                                      {PathToAnsi(QStringToPath(index))}),
                               kMessageWarning);
            });
    });
    title->addWidget(llAlarmHelpIndex);
    detail->addLayout(title);
    wbAlarmHelp = new QTextBrowser(panAlarmDetail);
    wbAlarmHelp->setObjectName("wbAlarmHelp");
    wbAlarmHelp->setOpenExternalLinks(true);
    detail->addWidget(wbAlarmHelp, 1);
    splitter->addWidget(cxAlarm);
    splitter->addWidget(panAlarmDetail);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);
    return page;
}

// Reaction 1 takes two numbers and reaction 2 only the duration; any other value gives the plain
// message. For instance reaction 1 with count 5 and duration 60 fills message 1666 with 5 and then
// 60, so the order of the arguments matters.
std::string TforZelConfiguration::ReactionText(uint8_t reaction, int32_t duration, int32_t count) const
{
    if (reaction == 1)
        return MsgFmt(1666, {count, duration});
    if (reaction == 2)
        return MsgFmt(1667, {duration});
    return Message(1665);
}

// Protocol alarms, classification 0, share the name "protocol" instead of using their category. An
// empty path means that there is no help file on this machine, and ShowFocusedAlarmHelp relies on
// that to choose between the file and an address.
TPath TforZelConfiguration::LocalAlarmHelpFile(const TAlarmProperty& alarm) const
{
    const std::string name = shownClassification_ == 0 ? std::string("protocol") : alarm.Category;
    const TPath path = AlarmHelpFileNameIn(DataFolder, name, alarm.ID, languageExtension_);
    return QFileInfo::exists(PathToQString(path)) ? path : TPath();
}

// Writes an alarm into a row so that RowAlarm can rebuild it without loss. A field added to the
// alarm must be stored here and read there, otherwise the next edit of the row drops it. The row
// number is an index into alarmRows_, not a position on the screen. Callers raise filling_ first,
// since each cell written can fire itemChanged.
void TforZelConfiguration::SetRowAlarm(int row, const TAlarmProperty& a)
{
    QTreeWidgetItem* item = alarmRows_[size_t(row)];
    // A value beyond the word table is shown with the raw word that came with the alarm, so an
    // unknown action or level still displays something and does not read past the table.
    const auto word = [this](std::span<const std::string_view> words, uint8_t value, const std::string& raw) {
        return value < words.size() ? AnsiToQString(Tr(std::string(words[value]))) : AnsiToQString(raw);
    };
    item->setText(acCategory, AnsiToQString(Tr(a.Category)));
    item->setText(acCategory_, AnsiToQString(a.Category));
    item->setText(acID, QString::number(a.ID));
    item->setData(acID, kRawRole, a.ID);
    item->setText(acAction, word(AlarmActionWords, a.Action, a.ActionText));
    item->setData(acAction, kRawRole, a.Action);
    item->setData(acSensible, kRawRole, a.Sensible);
    // A sensitive alarm gets the critical icon while its action is 0 and the warning icon for any
    // other action. The icon therefore has to be chosen again whenever the action changes, which
    // rewriting the whole row takes care of.
    if (a.Sensible != 0)
        item->setIcon(acSensible, QApplication::style()->standardIcon(
                                      a.Action == 0 ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
    else
        item->setIcon(acSensible, QIcon());
    item->setText(acReaction, AnsiToQString(ReactionText(a.Reaction, a.Duration, a.Count)));
    item->setCheckState(acDump, a.Dump ? Qt::Checked : Qt::Unchecked);
    item->setText(acLevel, word(AlarmLevelWords, a.Level, a.LevelText));
    item->setData(acLevel, kRawRole, a.Level);
    item->setText(acVerified, word(VerifiedStateWords, a.Verified, std::string()));
    item->setData(acVerified, kRawRole, a.Verified);
    item->setText(acMessage, AnsiToQString(a.Msg));
    QFont message = item->font(acMessage);
    // The bold flag is set in both directions because rows are rewritten in place; a row that has
    // just been marked as verified has to lose its bold type.
    message.setBold(a.Verified == NotVerified);
    item->setFont(acMessage, message);
    item->setData(acModify_, kRawRole, a.Modify);
    item->setData(acReaction_, kRawRole, a.Reaction);
    item->setData(acCount_, kRawRole, a.Count);
    item->setData(acDuration_, kRawRole, a.Duration);
    item->setText(acDescription_, AnsiToQString(a.HelpText));
    // The raw action and level words have no column of their own, so they travel behind the
    // description cell. RowAlarm reads them back from the same two roles.
    item->setData(acDescription_, kRawRole + 1, AnsiToQString(a.ActionText));
    item->setData(acDescription_, kRawRole + 2, AnsiToQString(a.LevelText));
    // Cells that cannot be edited are grey.
    const QBrush grey = QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    // An empty brush gives the cell its normal colour back, which matters when an edit makes it
    // editable again. The reaction greys out at level 0, the same level at which
    // EditFocusedReaction refuses to open.
    item->setForeground(acAction, a.Modify ? QBrush() : grey);
    item->setForeground(acReaction, a.Level == 0 ? grey : QBrush());
}

// Rebuilds an alarm from the raw roles, because the visible text is translated. The classification
// is not kept in the row but taken from shownClassification_, so rows must be read before that
// number changes; ShowAlarmClassification sends the pending edits first for this reason.
TAlarmProperty TforZelConfiguration::RowAlarm(int row) const
{
    const QTreeWidgetItem* item = alarmRows_[size_t(row)];
    TAlarmProperty a;
    a.ID = item->data(acID, kRawRole).toInt();
    a.Action = uint8_t(item->data(acAction, kRawRole).toUInt());
    a.Level = uint8_t(item->data(acLevel, kRawRole).toUInt());
    a.Msg = Ansi(item->text(acMessage));
    a.Category = Ansi(item->text(acCategory_));
    a.Modify = item->data(acModify_, kRawRole).toBool();
    // The check box is the one place in the row where the dump flag is kept.
    a.Dump = item->checkState(acDump) == Qt::Checked;
    a.Verified = uint8_t(item->data(acVerified, kRawRole).toUInt());
    a.Reaction = uint8_t(item->data(acReaction_, kRawRole).toUInt());
    a.Duration = item->data(acDuration_, kRawRole).toInt();
    a.Count = item->data(acCount_, kRawRole).toInt();
    a.Classification = shownClassification_;
    a.HelpText = Ansi(item->text(acDescription_));
    a.Sensible = item->data(acSensible, kRawRole).toInt();
    a.ActionText = Ansi(item->data(acDescription_, kRawRole + 1).toString());
    a.LevelText = Ansi(item->data(acDescription_, kRawRole + 2).toString());
    return a;
}

// Builds the rows outside the view and inserts them together, so a long list is laid out once.
// alarmRows_ keeps the alarms in the order of config_->Alarms and leaves out the context headings.
// Setting the current item at the end also brings up the help of the first alarm.
void TforZelConfiguration::FillAlarmGrid()
{
    filling_ = true;
    cxAlarm->setUpdatesEnabled(false);
    cxAlarm->clear();
    // Clearing the tree deletes its items, so these pointers have to go as well before new ones
    // are added.
    alarmRows_.clear();
    alarmRows_.reserve(size_t(config_->Alarms.Count()));
    // The protocol alarms are grouped by their context.
    const bool grouped = shownClassification_ == 0;
    // Headings appear in the order in which their context is first met. With alarms of contexts A,
    // B and A, two headings are made and the third alarm joins the first one. The translated text
    // is compared, so two contexts with the same translation share a heading.
    std::vector<std::pair<QString, QTreeWidgetItem*>> groups;
    QList<QTreeWidgetItem*> top;
    for (int i = 0; i < config_->Alarms.Count(); ++i) {
        const TAlarmProperty* alarm = config_->Alarms.GetItem(i);
        QTreeWidgetItem* parent = nullptr;
        if (grouped) {
            const QString context = AnsiToQString(Tr(alarm->Category));
            auto at = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == context; });
            if (at == groups.end()) {
                auto* group = new QTreeWidgetItem;
                group->setText(0, context);
                group->setFirstColumnSpanned(true);
                // A heading is enabled but not selectable, so "Select all" and a selection by
                // range do not pick it up as an alarm.
                group->setFlags(Qt::ItemIsEnabled);
                top.append(group);
                groups.emplace_back(context, group);
                at = groups.end() - 1;
            }
            parent = at->second;
        }
        auto* item = new QTreeWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        if (parent)
            parent->addChild(item);
        else
            top.append(item);
        // The item must be in alarmRows_ before SetRowAlarm runs, since that method finds it there
        // by index: after the third alarm the size is 3 and the row is 2.
        alarmRows_.push_back(item);
        SetRowAlarm(int(alarmRows_.size()) - 1, *alarm);
    }
    cxAlarm->addTopLevelItems(top);
    cxAlarm->setRootIsDecorated(grouped);
    cxAlarm->setColumnHidden(acCategory, grouped);
    // Expanding has an effect only on items that are already in the view, so it follows their
    // insertion.
    cxAlarm->expandAll();
    cxAlarm->setUpdatesEnabled(true);
    filling_ = false;
    if (!alarmRows_.empty())
        cxAlarm->setCurrentItem(alarmRows_.front());
}

// Classification 0 holds the protocol alarms, and a negative number means that none is shown yet.
// Choosing the shown one again does nothing unless edits are pending; in that case the user is
// asked and the list is read again. Editing is off during the whole exchange so that the grid
// cannot change under it.
void TforZelConfiguration::ShowAlarmClassification(int32_t number)
{
    if (number == shownClassification_ && !alarmsModified_)
        return;
    SetEditingEnabled(false);
    // The tests run from left to right, so the question appears only when there are edits, sending
    // is allowed and a classification is on show. If the user declines, the edits are lost when
    // the new list is loaded.
    if (alarmsModified_ && sendAllowed_ && shownClassification_ >= 0
        && ZelConfirm(Message(1744), mtConfirmation)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // This comes before shownClassification_ takes the new number, because the rows in the
        // grid still belong to the old classification.
        SendAlarms(true, CurrentProfile());
        QApplication::restoreOverrideCursor();
    }
    shownClassification_ = number;
    if (command_->DownloadContexts(*config_))
        for (int i = 0; i < config_->Contexts.Count(); ++i) {
            TContextProperty* context = config_->Contexts.GetItem(i);
            context->Caption = Tr(context->Name);
        }
    LoadClassificationAlarms(CurrentProfile());
    SetEditingEnabled(true);
    const bool protocol = number == 0;
    // The verified column is of no use for protocol alarms and is also hidden below version 3. The
    // Mark menu follows the protocol test alone.
    cxAlarm->setColumnHidden(acVerified, protocol || Version() < 3);
    menuMark->setEnabled(!protocol);
}

// Replaces the alarms in memory and the grid with what is downloaded, dropping pending edits. It
// works with shownClassification_, which must be set before the call.
void TforZelConfiguration::LoadClassificationAlarms(TProfile* profile)
{
    alarmsModified_ = false;
    {
        // The wait window is tied to this block and goes away at its end, after the grid has been
        // filled.
        TWaitScope wait(session_->WaitForm(), MsgFmt(1663, {config_->Classifications.NameOfNumber(shownClassification_)}));
        config_->Alarms.Clear();
        command_->DownloadAlarms(*config_, profile, shownClassification_);
        FillAlarmGrid();
    }
    // A grid filled from the appliance is no edit.
    ZELModify->SetStoredValue(cxAlarm, ZELModify->Value(cxAlarm));
}

// Collects the grid into the configuration and sends it if something differs from the reference
// copy. Without the right to modify, or with no classification shown, it leaves the configuration
// untouched and reports Nothing.
TforZelConfiguration::TSendStep TforZelConfiguration::SendAlarms(bool activate, TProfile* profile)
{
    if (!HasModifyRight() || shownClassification_ < 0)
        return TSendStep::Nothing;
    config_->Alarms.Clear();
    for (int row = 0; row < int(alarmRows_.size()); ++row)
        config_->Alarms.Add(std::make_unique<TAlarmProperty>(RowAlarm(row)));
    // alarmsModified_ only says that a setter ran, not that a value differs. If the user raises a
    // level and then puts it back, the comparison finds no change, the flag is lowered and nothing
    // is sent.
    if (ChangedAlarms(config_->Alarms, command_->Reference.Alarms).empty()) {
        alarmsModified_ = false;
        return TSendStep::Nothing;
    }
    // A refused alarm keeps the edits pending.
    if (!command_->UploadAlarms(*config_, activate, profile))
        return TSendStep::Refused;
    alarmsModified_ = false;
    return TSendStep::Sent;
}

// Returns the indices in ascending order as a copy, so that the caller can rewrite rows without
// disturbing its own loop.
std::vector<int> TforZelConfiguration::SelectedAlarmRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < int(alarmRows_.size()); ++row)
        if (alarmRows_[size_t(row)]->isSelected())
            rows.push_back(row);
    return rows;
}

// The setters below share this frame: each reads a row as an alarm, changes a field and writes the
// row back. While it runs, filling_ silences itemChanged and the view is not repainted. An empty
// selection returns early and so does not count as an edit.
void TforZelConfiguration::ApplyToSelectedAlarms(const std::function<void(int row)>& operation)
{
    const std::vector<int> rows = SelectedAlarmRows();
    if (rows.empty())
        return;
    filling_ = true;
    cxAlarm->setUpdatesEnabled(false);
    for (int row : rows)
        operation(row);
    cxAlarm->setUpdatesEnabled(true);
    filling_ = false;
    alarmsModified_ = true;
}

void TforZelConfiguration::SetSelectedAction(uint8_t action)
{
    ApplyToSelectedAlarms([&](int row) {
        TAlarmProperty alarm = RowAlarm(row);
        if (alarm.Modify) {
            alarm.Action = action;
            // The raw word described the former action, so it is cleared once a new action is
            // chosen; the word table supplies the text from then on.
            alarm.ActionText.clear();
        } else if (const TAlarmProperty* read = config_->Alarms.FindByNumber(alarm.ID)) {
            // An alarm whose action is fixed keeps the one the appliance gave.
            alarm.Action = read->Action;
            // With three rows selected, one of them fixed, the choice reaches two rows and the
            // third is written back with its own action and word.
            alarm.ActionText = read->ActionText;
        }
        SetRowAlarm(row, alarm);
    });
    // The help works from a copy of the focused alarm, focusedAlarm_, which has to be taken again
    // after the row changes.
    ShowFocusedAlarmHelp();
}

void TforZelConfiguration::SetSelectedLevel(uint8_t level)
{
    ApplyToSelectedAlarms([&](int row) {
        TAlarmProperty alarm = RowAlarm(row);
        // Level 0 also resets the reaction to 0. Raising the level afterwards does not bring the
        // former reaction back, although its duration and count are still in the row.
        alarm.Level = level;
        alarm.LevelText.clear();
        if (level == 0)
            alarm.Reaction = 0; // an ignored alarm has nothing to do
        SetRowAlarm(row, alarm);
    });
}

// When this is reached from a click on a check box, the clicked row already shows the new state;
// writing it again changes nothing there and brings the other selected rows into line.
void TforZelConfiguration::SetSelectedDump(bool dump)
{
    ApplyToSelectedAlarms([&](int row) {
        TAlarmProperty alarm = RowAlarm(row);
        alarm.Dump = dump;
        SetRowAlarm(row, alarm);
    });
}

void TforZelConfiguration::SetSelectedVerified(uint8_t verified)
{
    ApplyToSelectedAlarms([&](int row) {
        TAlarmProperty alarm = RowAlarm(row);
        alarm.Verified = verified;
        SetRowAlarm(row, alarm);
    });
}

void TforZelConfiguration::SetSelectedReaction(uint8_t reaction, int32_t duration, int32_t count)
{
    ApplyToSelectedAlarms([&](int row) {
        TAlarmProperty alarm = RowAlarm(row);
        alarm.Reaction = reaction;
        alarm.Duration = duration;
        alarm.Count = count;
        SetRowAlarm(row, alarm);
    });
}

void TforZelConfiguration::EditFocusedReaction()
{
    // The current item can be a context heading or nothing at all. Neither is in alarmRows_, so
    // the search covers both cases.
    const auto at = std::find(alarmRows_.begin(), alarmRows_.end(), cxAlarm->currentItem());
    if (at == alarmRows_.end())
        return;
    TAlarmProperty alarm = RowAlarm(int(at - alarmRows_.begin()));
    // An ignored alarm has no reaction.
    if (alarm.Level == 0)
        return;
    // The copy tells whether the dialog changed anything. The dialog starts from the focused
    // alarm, but its result goes to every selected row.
    const TAlarmProperty before = alarm;
    if (EditReaction(alarm) && !alarm.Equals(before))
        SetSelectedReaction(alarm.Reaction, alarm.Duration, alarm.Count);
}

// Chooses the help by version. Version 1 skips this altogether. Versions 2 to 5 prefer a local
// file; from version 3 on, an address serves when no file is found. At version 2 without a file
// the panel is hidden, and from version 6 on the address is used directly.
void TforZelConfiguration::ShowFocusedAlarmHelp()
{
    const auto at = std::find(alarmRows_.begin(), alarmRows_.end(), cxAlarm->currentItem());
    if (showingHelp_ || at == alarmRows_.end())
        return;
    // Blocks a second entry while the help is being shown; the early return above tests this flag,
    // and the last line of the method lowers it.
    showingHelp_ = true;
    focusedAlarm_ = RowAlarm(int(at - alarmRows_.begin()));
    const int32_t version = Version();
    if (version != 1) {
        // The local help file is looked up once, when its alarm is first focused.
        if (version >= 2 && version <= 5 && !(*at)->data(acHelp_, kRawRole).toBool()) {
            (*at)->setText(acHelp_, PathToQString(LocalAlarmHelpFile(focusedAlarm_)));
            (*at)->setData(acHelp_, kRawRole, true);
        }
        // The help cell holds the path found by the lookup. Empty text with the flag set means
        // that the search was made and found nothing, so the disk is not asked again each time the
        // row gets the focus.
        const TPath local = version >= 2 && version <= 5 ? QStringToPath((*at)->text(acHelp_)) : TPath();
        // This replaces the text in the focused copy only; the row keeps the description it was
        // given, which RowAlarm still returns.
        focusedAlarm_.HelpText = shownClassification_ == 0
            ? helpManager_->GetProtocolAlarmUrl(focusedAlarm_.ID)
            : helpManager_->GetAlarmUrl(focusedAlarm_.ID, focusedAlarm_.Category);
        const bool shown = version >= 3 || !local.empty();
        panAlarmDetail->setVisible(shown);
        if (shown)
            NavigateHelp(local.empty() ? focusedAlarm_.HelpText : local.Bytes());   // an address, or the file's name
    }
    showingHelp_ = false;
}

// Sets the label, the text pane and the splitter together. With a page 600 high, folding gives
// sizes of 578 and 22, and unfolding gives 300 and 300.
void TforZelConfiguration::SetAlarmHelpCollapsed(bool collapsed)
{
    helpCollapsed_ = collapsed;
    labAlarmHelp->setText(AnsiToQString(Message(collapsed ? 2068 : 2067)));
    wbAlarmHelp->setVisible(!collapsed);
    auto* splitter = static_cast<QSplitter*>(panAlarmDetail->parentWidget());
    // The page can still have no height before it is laid out. The lower limit of 36 keeps both
    // sizes positive: 14 and 22 when folded, 18 and 18 when open.
    const int total = std::max(tsAlarms->height(), 2 * kHelpCollapsedHeight);
    const int pane = collapsed ? kHelpCollapsedHeight + 4 : total / 2;
    splitter->setSizes({total - pane, pane});
}

// Returning true ends the handling of that mouse release. Other events, including those of the
// label, go on to the base class.
bool TforZelConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == labAlarmHelp && event->type() == QEvent::MouseButtonRelease) {
        SetAlarmHelpCollapsed(!helpCollapsed_);
        return true;
    }
    return TforConfigurator::eventFilter(watched, event);
}

void TforZelConfiguration::ApplyAlarmTemplate(int templateIndex)
{
    // The question is asked only when a classification is shown, since the test on its left stops
    // the evaluation otherwise.
    if (shownClassification_ < 0 || !ZelConfirm(Message(1487), mtConfirmation))
        return;
    // The steps depend on each other: the template is activated only if it was set, and the grid
    // is read again only if both succeeded. Reloading also discards edits that were pending in the
    // grid. On failure the grid stays as it was.
    if (command_->SetAlarmTemplate(shownClassification_, templateIndex, CurrentProfile()) && command_->Activate())
        LoadClassificationAlarms(CurrentProfile());
}

// ---- Address lists

QWidget* TforZelConfiguration::BuildAddressListPage()
{
    QWidget* page = AddPage("tsAddressList");
    auto* layout = new QVBoxLayout(page);
    panBypassWarning = new QWidget(page);
    panBypassWarning->setObjectName("panBypassWarning");
    auto* warning = new QHBoxLayout(panBypassWarning);
    auto* picture = new QLabel(panBypassWarning);
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->addWidget(picture);
    auto* warningText = new QLabel(AnsiToQString(Tr(kBypassWarning)), panBypassWarning);
    warningText->setWordWrap(true);
    warning->addWidget(warningText, 1);
    // Hidden until ShowAddressList meets the list kind to which the warning applies.
    panBypassWarning->hide();
    layout->addWidget(panBypassWarning);

    panBlacklistAction = new QWidget(page);
    panBlacklistAction->setObjectName("panBlacklistAction");
    auto* actions = new QHBoxLayout(panBlacklistAction);
    actions->setContentsMargins(0, 0, 0, 0);
    // Builds one object button with its caption and puts both into the row, so that the host and
    // the peer look and size alike. The button's own edit label is hidden because the caption
    // stands next to it.
    const auto objectButton = [&](const char* name, const char* label) {
        auto* button = new TZELObjectBtn(panBlacklistAction);
        button->setObjectName(name);
        button->SetDefaultIcon(fwoHOST);
        button->EditLabel()->hide();
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* caption = new QLabel(AnsiToQString(Tr(label)), panBlacklistAction);
        caption->setBuddy(button);
        actions->addWidget(caption);
        actions->addWidget(button, 1);
        return button;
    };
    bHostForAddressList = objectButton("bHostForAddressList", "Host:");
    bPeerHostForAddressList = objectButton("bPeerHostForAddressList", "Peer Host:");
    bHostForAddressList->OnClick = [this](QObject*) { bHostForAddressListClick(); };
    bPeerHostForAddressList->OnClick = [this](QObject*) { bPeerHostForAddressListClick(); };
    auto* buttons = new QVBoxLayout;
    bAddrListAdd = Button("&Add this host", "bAddrListAdd", panBlacklistAction);
    bAddMultiHosts = Button("&Add a lot of hosts", "bAddMultiHosts", panBlacklistAction);
    bAddrListRemove = Button("&Remove", "bAddrListRemove", panBlacklistAction);
    for (QPushButton* button : {bAddrListAdd, bAddMultiHosts, bAddrListRemove})
        buttons->addWidget(button);
    actions->addLayout(buttons);
    layout->addWidget(panBlacklistAction);
    connect(bAddrListAdd, &QPushButton::clicked, this, [this] { bAddrListAddClick(); });
    connect(bAddMultiHosts, &QPushButton::clicked, this, [this] { bAddMultiHostsClick(); });
    connect(bAddrListRemove, &QPushButton::clicked, this, [this] { bAddrListRemoveClick(); });

    vstAddressList = new QTreeWidget(page);
    vstAddressList->setObjectName("vstAddressList");
    vstAddressList->setColumnCount(2);
    vstAddressList->setHeaderLabels({AnsiToQString(Message(956)), AnsiToQString(Message(1138))});
    vstAddressList->setRootIsDecorated(false);
    vstAddressList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vstAddressList->setAllColumnsShowFocus(true);
    vstAddressList->setSortingEnabled(true);
    // The view sorts its rows on its own, so a row's position says nothing about its entry; the
    // entry's index is kept in the row instead.
    vstAddressList->sortByColumn(0, Qt::AscendingOrder);
    // The host and the peer share the width.
    vstAddressList->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(vstAddressList, &QTreeWidget::itemSelectionChanged, this,
            [this] { bAddrListRemove->setEnabled(!vstAddressList->selectedItems().isEmpty()); });
    layout->addWidget(vstAddressList, 1);
    panBlacklistCount = new QLabel(page);
    panBlacklistCount->setObjectName("panBlacklistCount");
    layout->addWidget(panBlacklistCount);
    return page;
}

// Kind 0 means that no list is shown. As on the alarms page, pending changes are offered for
// sending while shownListKind_ still names the old list, because SendAddressList uploads the list
// of that kind.
void TforZelConfiguration::ShowAddressList(TAddressListKind kind)
{
    if (kind == shownListKind_)
        return;
    panBypassWarning->setVisible(kind == 3);
    SetEditingEnabled(false);
    if (shownListKind_ != 0 && command_->AddressListChanged(*config_) && ZelConfirm(Message(1744), mtConfirmation)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SendAddressList(true, CurrentProfile());
        QApplication::restoreOverrideCursor();
    }
    shownListKind_ = kind;
    LoadAddressList(CurrentProfile());
    SetEditingEnabled(true);
}

// The profile plays no part here: the list is downloaded by its kind alone. The parameter gives
// the method the same form as LoadClassificationAlarms.
void TforZelConfiguration::LoadAddressList(TProfile*)
{
    {
        TWaitScope wait(session_->WaitForm(), Message(1664));
        command_->DownloadAddressList(*config_, shownListKind_);
        FillAddressListView();
    }
    // The freshly loaded view becomes the stored value, so that loading a list does not count as
    // an edit by the user.
    ZELModify->SetStoredValue(vstAddressList, ZELModify->Value(vstAddressList));
}

// Nothing covers both the absence of a list and a list without changes, so a caller can tell these
// apart from a refused upload.
TforZelConfiguration::TSendStep TforZelConfiguration::SendAddressList(bool activate, TProfile*)
{
    if (shownListKind_ == 0 || !command_->AddressListChanged(*config_))
        return TSendStep::Nothing;
    return command_->UploadAddressListOf(*config_, shownListKind_, activate) ? TSendStep::Sent : TSendStep::Refused;
}

// Rebuilds the view from the configuration and resets the controls above it. It has to run after
// every change to config_->AddressList, because the rows refer to entries by index and an old
// index would point to another entry or past the end.
void TforZelConfiguration::FillAddressListView()
{
    vstAddressList->setUpdatesEnabled(false);
    vstAddressList->setSortingEnabled(false);
    vstAddressList->clear();
    const QIcon global = QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon);
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < config_->AddressList.Count(); ++i) {
        const TAddressListProperty* entry = config_->AddressList.GetItem(i);
        auto* row = new TAddressItem;
        // The texts start as the stored names before Name1Text and Name2Text are called, so a name
        // left alone there still shows as it is stored.
        std::string host = entry->Name1, peer = entry->Name2;
        entry->Name1Text(session_, host);
        entry->Name2Text(session_, peer);
        row->setText(0, AnsiToQString(host));
        row->setText(1, AnsiToQString(peer));
        row->setData(0, kRawRole, i);
        if (entry->Name1Global)
            row->setIcon(0, global);
        if (entry->Name2Global)
            row->setIcon(1, global);
        rows.append(row);
    }
    vstAddressList->addTopLevelItems(rows);
    vstAddressList->setSortingEnabled(true);
    vstAddressList->setUpdatesEnabled(true);
    panBlacklistCount->setText(AnsiToQString(Format(Tr("%d item(s)"), {config_->AddressList.Count()})));
    // After a refill no host is chosen and the peer is "any" again. The Add button waits for the
    // next host, and Remove waits for a selection.
    bHostForAddressList->SetObject(nullptr);
    bPeerHostForAddressList->SetObject(&ObjectAny());
    bAddrListAdd->setEnabled(false);
    bAddrListRemove->setEnabled(false);
}

namespace {

// The name an entry keeps of an object: the qualified name, or the word of a pseudo-object.
std::string EntryName(TFWObjectV2& object)
{
    // A pseudo-object has no qualified name, so the word it carries is stored in its place.
    if (auto* pseudo = dynamic_cast<TDummyObjectV2*>(&object))
        return pseudo->Value;
    return object.GetDisplayName();
}

} // namespace

namespace {

// The line breaks keep the names apart: without them "a" with "bc" and "ab" with "c" would give
// the same key. The two flags at the end let a local and a global object of the same name count as
// different.
std::string EntryKey(const std::string& name1, bool global1, const std::string& name2, bool global2)
{
    return name1 + '\n' + name2 + '\n' + (global1 ? '1' : '0') + (global2 ? '1' : '0');
}

} // namespace

// Builds the set of keys in one pass over the list, so that a batch can test each new entry
// without walking the list again.
std::unordered_set<std::string> TforZelConfiguration::AddressListKeys() const
{
    std::unordered_set<std::string> keys;
    for (int i = 0; i < config_->AddressList.Count(); ++i) {
        const TAddressListProperty* entry = config_->AddressList.GetItem(i);
        keys.insert(EntryKey(entry->Name1, entry->Name1Global, entry->Name2, entry->Name2Global));
    }
    return keys;
}

// Suits a single entry, as it builds the set of keys for each call. For many entries call the
// other overload with one set, or the cost grows with the list for every host added.
void TforZelConfiguration::AddAddressListEntry(TFWObjectV2* host, TFWObjectV2* peer)
{
    std::unordered_set<std::string> keys = AddressListKeys();
    AddAddressListEntry(host, peer, keys);
}

// The set must describe the current list when the batch starts. It is extended here with each
// entry added, so a host that appears twice in the same batch is also stored once. A missing host
// or peer is ignored.
void TforZelConfiguration::AddAddressListEntry(TFWObjectV2* host, TFWObjectV2* peer,
                                               std::unordered_set<std::string>& keys)
{
    if (!host || !peer)
        return;
    auto entry = std::make_unique<TAddressListProperty>();
    entry->Name1 = EntryName(*host);
    entry->Name1Global = host->GetGlobal();
    entry->Name2 = EntryName(*peer);
    entry->Name2Global = peer->GetGlobal();
    // The same host and peer are kept once.
    if (keys.insert(EntryKey(entry->Name1, entry->Name1Global, entry->Name2, entry->Name2Global)).second)
        config_->AddressList.AddEntry(std::move(entry));
}

// The button's present object is passed to the request. If the dialog is cancelled or returns
// nothing, the button keeps what it had.
void TforZelConfiguration::ChooseObject(TZELObjectBtn* button)
{
    TFWObjectV2Select request(skHosts | skRanges | skNetworks | skGroups, sboOfferAny, 3, ssLocal | ssGlobal);
    if (button->Object())
        request.AddObject(button->Object());
    if (SelectObjects(request) && !request.Objects.empty())
        button->SetObject(request.Objects.front());
}

// With a definite peer already chosen, picking the host completes the pair and adds it at once.
// With the peer at "any", which is the usual state after a refill, the host waits for the Add
// button so that a peer can still be picked.
void TforZelConfiguration::bHostForAddressListClick()
{
    ChooseObject(bHostForAddressList);
    bAddrListAdd->setEnabled(bHostForAddressList->Object() != nullptr);
    TFWObjectV2* peer = bPeerHostForAddressList->Object();
    if (bHostForAddressList->Object() && peer && !peer->IsAny) {
        AddAddressListEntry(bHostForAddressList->Object(), peer);
        FillAddressListView();
    }
}

// With a host already chosen, the peer completes the pair and the entry is added at once. Without
// one, the peer stays on its button until the host click picks it up.
void TforZelConfiguration::bPeerHostForAddressListClick()
{
    ChooseObject(bPeerHostForAddressList);
    if (bHostForAddressList->Object()) {
        AddAddressListEntry(bHostForAddressList->Object(), bPeerHostForAddressList->Object());
        FillAddressListView();
    }
}

void TforZelConfiguration::bAddrListAddClick()
{
    if (!bHostForAddressList->Object())
        return;
    // This button always pairs the host with "any"; a definite peer goes through the two object
    // buttons instead.
    AddAddressListEntry(bHostForAddressList->Object(), &ObjectAny());
    FillAddressListView();
}

void TforZelConfiguration::bAddMultiHostsClick()
{
    TFWObjectV2Select request(skHosts | skRanges | skNetworks | skGroups, sboMultiSelect, 3, ssLocal | ssGlobal);
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    // The destructor takes the progress display away on every way out of the method, including an
    // exception thrown while entries are added.
    struct THide {
        TforZelConfiguration& form;
        ~THide() { form.HideWorkInProgress(); }
    } hide{*this};
    const int count = int(request.Objects.size());
    ShowWorkInProgress(Message(1737), 0, 0, count - 1);
    // One set serves the whole batch and also catches duplicates among the objects just selected.
    std::unordered_set<std::string> keys = AddressListKeys();
    for (int i = 0; i < count; ++i) {
        AddAddressListEntry(request.Objects[size_t(i)], &ObjectAny(), keys);
        if (i % kProgressEvery == 0)
            UpdateWorkInProgress(i);
    }
    // The view is filled once for the whole batch.
    FillAddressListView();
}

void TforZelConfiguration::bAddrListRemoveClick()
{
    const QList<QTreeWidgetItem*> selected = vstAddressList->selectedItems();
    // The names are copied before anything is removed. Removing an entry shifts the indices stored
    // in the rows: with entries 2 and 5 selected, taking out 2 would leave the old index 5
    // pointing at a different entry.
    std::vector<std::pair<std::string, std::string>> names;
    for (const QTreeWidgetItem* row : selected) {
        const TAddressListProperty* entry = config_->AddressList.GetItem(row->data(0, kRawRole).toInt());
        names.emplace_back(entry->Name1, entry->Name2);
    }
    bool removed = false;
    for (const auto& [host, peer] : names)
        removed = config_->AddressList.RemoveEntry(host, peer) || removed;
    if (removed)
        FillAddressListView();
}

// ---- Port probes

QWidget* TforZelConfiguration::BuildProbePage()
{
    QWidget* page = AddPage("TsPortProbe");
    auto* layout = new QVBoxLayout(page);
    htmlProbeHelp = ConfiguratorHelpZone(AnsiToQString(Tr(kProbeHelp)), page);
    htmlProbeHelp->setObjectName("htmlProbeHelp");
    layout->addWidget(htmlProbeHelp);
    grZel = new QTreeWidget(page);
    grZel->setObjectName("grZel");
    grZel->setColumnCount(5);
    grZel->setHeaderLabels({AnsiToQString(Tr("State")), AnsiToQString(Tr("Port")), AnsiToQString(Tr("Protocol")), AnsiToQString(Tr("Category")),
                            AnsiToQString(Tr("Message"))});
    grZel->setRootIsDecorated(false);
    grZel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grZel->setAllColumnsShowFocus(true);
    grZel->setAlternatingRowColors(true);
    // Editing also starts on a key press, so the user can type straight into the cell.
    // btAddPortProbeClick prepares for this by making the port cell of the new row current.
    grZel->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grZel->setItemDelegate(new TProbeDelegate(grZel));
    grZel->setColumnWidth(pcState, 60);
    grZel->setColumnWidth(pcPort, 80);
    grZel->setColumnWidth(pcProtocol, 80);
    grZel->setColumnWidth(pcCategory, 110);
    grZel->setSortingEnabled(true);
    connect(grZel, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row, int column) {
        if (column == pcState)
            ToggleProbeState(row);
    });
    // Runs after an edit by the user and also after state changes made by the code. The guard
    // skips it while the grid is being filled and during the correction below.
    connect(grZel, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (filling_)
            return;
        if (column == pcPort) {
            // A port out of range takes the nearest bound.
            bool number = false;
            const int port = row->text(pcPort).toInt(&number);
            // 70000 becomes 65535 and 0 becomes 1; text that is not a number also becomes 1.
            const int clamped = number ? std::clamp(port, 1, 65535) : 1;
            if (row->text(pcPort) != QString::number(clamped)) {
                // Writing the corrected port would fire this same signal again, so it is silenced
                // around the write.
                filling_ = true;
                row->setText(pcPort, QString::number(clamped));
                filling_ = false;
            }
        }
        PaintProbeRow(row);
    });
    connect(grZel, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateProbeButtons(); });
    layout->addWidget(grZel, 1);

    auto* buttons = new QHBoxLayout;
    btAddPortProbe = Button("&Add", "btAddPortProbe", page);
    btRemovePortProbe = Button("&Remove", "btRemovePortProbe", page);
    bImportProbe = Button("Import", "bImportProbe", page);
    bExportProbe = Button("Export", "bExportProbe", page);
    for (QPushButton* button : {btAddPortProbe, btRemovePortProbe, bImportProbe, bExportProbe})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* selection = new QLabel(AnsiToQString(Tr("Selection")), page);
    buttons->addWidget(selection);
    bSelectionON = Button("O&N", "bSelectionON", page);
    bSelectionOFF = Button("O&FF", "bSelectionOFF", page);
    buttons->addWidget(bSelectionON);
    buttons->addWidget(bSelectionOFF);
    layout->addLayout(buttons);
    connect(btAddPortProbe, &QPushButton::clicked, this, [this] { btAddPortProbeClick(); });
    connect(btRemovePortProbe, &QPushButton::clicked, this, [this] { btRemovePortProbeClick(); });
    connect(bImportProbe, &QPushButton::clicked, this, [this] { bImportProbeClick(); });
    connect(bExportProbe, &QPushButton::clicked, this, [this] { bExportProbeClick(); });
    connect(bSelectionON, &QPushButton::clicked, this, [this] { SetSelectedProbesState(true); });
    connect(bSelectionOFF, &QPushButton::clicked, this, [this] { SetSelectedProbesState(false); });
    // This has to come after the buttons and the grid are created, since it uses them.
    UpdateProbeButtons();
    return page;
}

// Called after the selection or the number of rows changes. Remove depends on the grid having
// rows, while ON and OFF need a selection.
void TforZelConfiguration::UpdateProbeButtons()
{
    const bool selected = !grZel->selectedItems().isEmpty();
    bSelectionON->setEnabled(selected);
    bSelectionOFF->setEnabled(selected);
    btRemovePortProbe->setEnabled(grZel->topLevelItemCount() > 0);
}

// The state cell keeps its "1" or "0" as text, which other methods read, but the text is drawn
// transparent so that only the icon is seen.
void TforZelConfiguration::PaintProbeRow(QTreeWidgetItem* row)
{
    const bool on = row->text(pcState) == "1";
    // The former value is restored instead of plain false, because FillProbeGrid and the import
    // call this while filling_ is already raised and rely on it staying so.
    const bool wasFilling = filling_;
    filling_ = true;
    row->setIcon(pcState, QApplication::style()->standardIcon(on ? QStyle::SP_DialogApplyButton
                                                                   : QStyle::SP_DialogCancelButton));
    row->setForeground(pcState, Qt::transparent);
    const QBrush text = on ? QBrush() : QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    for (int column = pcPort; column <= pcMsg; ++column)
        row->setForeground(column, text);
    filling_ = wasFilling;
}

// Turns a probe into a row; ProbesOfGrid does the reverse. A protocol not recognised as UDP is
// shown as TCP. A category outside the word table leaves its cell empty, which ValidateProbes then
// reports, so the probe is not given a wrong category unnoticed.
void TforZelConfiguration::ProbeRowFromProbe(QTreeWidgetItem* row, const TPortProbeProperty& probe)
{
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    row->setText(pcState, probe.State ? "1" : "0");
    row->setText(pcPort, QString::number(probe.Port));
    row->setText(pcProtocol, IndexOfWord(std::array<std::string_view, 2>{"TCP", "UDP"}, probe.Proto) == 1 ? "UDP" : "TCP");
    const bool known = probe.Category >= 0 && probe.Category < int(ProbeCategoryWords.size());
    row->setText(pcCategory, known ? AnsiToQString(ProbeCategoryWords[size_t(probe.Category)]) : QString());
    row->setText(pcMsg, AnsiToQString(probe.Msg));
    PaintProbeRow(row);
}

void TforZelConfiguration::FillProbeGrid()
{
    filling_ = true;
    // Sorting is off during the insertion and is applied once at the end, by port.
    grZel->setSortingEnabled(false);
    grZel->clear();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < config_->PortProbes.Count(); ++i) {
        // The rows must be of this class, whose comparison orders the ports as numbers.
        auto* row = new TProbeItem;
        ProbeRowFromProbe(row, *config_->PortProbes.GetItem(i));
        rows.append(row);
    }
    grZel->addTopLevelItems(rows);
    grZel->setSortingEnabled(true);
    grZel->sortByColumn(pcPort, Qt::AscendingOrder);
    filling_ = false;
    UpdateProbeButtons();
}

void TforZelConfiguration::btAddPortProbeClick()
{
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < grZel->topLevelItemCount() && !row; ++i) {
        QTreeWidgetItem* at = grZel->topLevelItem(i);
        // A row with a blank cell from the port to the message is still unfinished, so it is
        // offered again instead of adding another empty row. The state is left out of the test, as
        // it is set below in any case.
        for (int column = pcPort; column <= pcMsg; ++column)
            if (at->text(column).trimmed().isEmpty())
                row = at;
    }
    if (!row) {
        // With sorting off the new row stays at the end, where it is appended. In ascending port
        // order a row without a port would jump to the top.
        grZel->setSortingEnabled(false);
        row = new TProbeItem(grZel);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    // The change handler looks at the port only when the port cell changes, so setting the state
    // leaves the port empty for the user to fill in.
    row->setText(pcState, "1");
    PaintProbeRow(row);
    grZel->clearSelection();
    grZel->setCurrentItem(row, pcPort);
    row->setSelected(true);
    UpdateProbeButtons();
}

void TforZelConfiguration::btRemovePortProbeClick()
{
    // Deleting an item also takes it out of the grid. An empty selection deletes nothing.
    qDeleteAll(grZel->selectedItems());
    UpdateProbeButtons();
}

void TforZelConfiguration::SetSelectedProbesState(bool on)
{
    // The selection is a copied list of pointers, so the loop holds even if the view moves rows
    // while their state changes.
    for (QTreeWidgetItem* row : grZel->selectedItems()) {
        row->setText(pcState, on ? "1" : "0");
        PaintProbeRow(row);
    }
}

void TforZelConfiguration::ToggleProbeState(QTreeWidgetItem* row)
{
    // An empty state counts as on and turns to "0"; from then on the cell alternates between "0"
    // and "1".
    row->setText(pcState, row->text(pcState) == "0" ? "1" : "0");
    PaintProbeRow(row);
}

namespace {

// Reads the rows in the order in which they are shown, so the current sort decides the order of
// the saved and exported probes. An empty port becomes 0 here, which is why ValidateProbes looks
// for blank cells before it uses this list.
TPortProbeList ProbesOfGrid(const QTreeWidget* grid)
{
    TPortProbeList probes;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grid->topLevelItem(i);
        TPortProbeProperty* probe = probes.Add();
        probe->State = row->text(pcState) == "1";
        probe->Port = row->text(pcPort).toInt();
        probe->Proto = Ansi(row->text(pcProtocol));
        probe->Category = IndexOfWord(ProbeCategoryWords, Ansi(row->text(pcCategory)));
        probe->Msg = Ansi(row->text(pcMsg));
    }
    return probes;
}

} // namespace

// Checks in two passes: first for blank cells in the grid's text, where the first such row is
// reported and ends the check, then for the rules of CheckPortProbes on the converted probes. An
// empty answer from that function means that the probes are accepted.
bool TforZelConfiguration::ValidateProbes()
{
    for (int i = 0; i < grZel->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grZel->topLevelItem(i);
        bool empty = false;
        for (int column = pcState; column <= pcMsg; ++column)
            empty = empty || row->text(column).trimmed().isEmpty();
        if (empty) {
            pcDetails->setCurrentWidget(TsPortProbe);
            ZelShowMessage(MsgFmt(1809, {Ansi(row->text(pcPort)), Ansi(row->text(pcProtocol)),
                                         Ansi(row->text(pcCategory)), Ansi(row->text(pcMsg)),
                                         Ansi(row->text(pcState))}),
                           kMessageWarning);
            return false;
        }
    }
    const std::string refusal = CheckPortProbes(ProbesOfGrid(grZel));
    if (refusal.empty())
        return true;
    // The page is brought to the front before the message, so that the user sees the grid to which
    // the refusal applies.
    tvRubrik->setCurrentItem(nodeProbe_);
    pcDetails->setCurrentWidget(TsPortProbe);
    grZel->setFocus();
    ZelShowMessage(refusal, kMessageError);
    return false;
}

// Replaces the configured probes with those in the grid, including none if the grid is empty. It
// does not check the rows; that is the work of ValidateProbes.
void TforZelConfiguration::CollectProbes()
{
    TPortProbeList probes = ProbesOfGrid(grZel);
    config_->PortProbes.Clear();
    for (int i = 0; i < probes.Count(); ++i)
        config_->PortProbes.Add()->Assign(*probes.GetItem(i));
}

void TforZelConfiguration::bExportProbeClick()
{
    // Asked again while the file chosen is read-only or held by another program.
    const TPath path = ExecuteSaveDialog([this] { return ChooseExportFile("probes_list.txt"); }, 2254);
    if (path.empty())
        return;
    // The export takes what the grid shows now, including edits that CollectProbes has not yet
    // moved into the configuration.
    if (ExportProbes(ProbesOfGrid(grZel), path))
        ZelShowMessage(Message(1488), kMessageInformation);
    else
        ZelShowMessage(Message(1491), kMessageError);
}

// Replaces the grid with the probes of a file; the configuration changes only when CollectProbes
// runs. If the file cannot be read, the grid stays as it was.
void TforZelConfiguration::bImportProbeClick()
{
    const TPath path = ChooseImportFile();
    if (path.empty())
        return;
    TPortProbeList probes;
    TProbeImport result;
    const bool read = ImportProbes(path, probes, result);
    // A file read with some bad lines still fills the grid with the probes that were obtained; the
    // warning below then reports the rest.
    if (read) {
        filling_ = true;
        grZel->setSortingEnabled(false);
        grZel->clear();
        for (int i = 0; i < probes.Count(); ++i)
            ProbeRowFromProbe(new TProbeItem(grZel), *probes.GetItem(i));
        // Turning sorting back on orders the imported rows by the column the user last sorted by.
        grZel->setSortingEnabled(true);
        filling_ = false;
        UpdateProbeButtons();
    }
    if (read && result.Complete()) {
        ZelShowMessage(Message(1489), kMessageInformation);
        return;
    }
    std::string lines;
    for (int line : result.BadLines)
        lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    ZelShowMessage(Message(1490) + (lines.empty() ? std::string() : "\r" + Tr("Lines:") + " " + lines), kMessageWarning);
}
