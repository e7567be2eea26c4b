#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWRangeV2.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OFilter.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelVersion.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

std::string RuleLineText(const TRule& rule, int index)
{
    return rule.Separator ? std::string() : std::to_string(index);
}

} // namespace

TTreeRule::TTreeRule(TRule* rule, int columns)
    : Rule(rule)
    , Cells(static_cast<size_t>(columns))
{
}

TfrmRulesEdition::TfrmRulesEdition(QWidget* parent)
    : QWidget(parent)
    , TreeRules(new QTreeWidget(this))
    , pmGrid(new QMenu(this))
    , VSTEditor(new TVSTEditor(this))
    , panSearch(new QLabel(this))
    , TimerSearch(new QTimer(this))
{
    setObjectName("frmRulesEdition");
    resize(532, 229);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TreeRules);
    layout->addWidget(panSearch);
    panSearch->setObjectName("panSearch");
    panSearch->setContentsMargins(4, 2, 4, 2);
    panSearch->setStyleSheet("QLabel { background: #FFFFE1; border-top: 1px solid #A0A0A0; }");
    panSearch->hide();
    TimerSearch->setObjectName("TimerSearch");
    TimerSearch->setInterval(3000);
    connect(TimerSearch, &QTimer::timeout, this, [this] { SearchTimer(); });
    TreeRules->setObjectName("TreeRules");
    TreeRules->setRootIsDecorated(false);
    TreeRules->setUniformRowHeights(true);
    TreeRules->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeRules->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeRules->setAllColumnsShowFocus(false);
    TreeRules->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    TreeRules->setContextMenuPolicy(Qt::CustomContextMenu);
    TreeRules->header()->setSectionsMovable(false);
    TreeRules->header()->setStretchLastSection(false);
    TreeRules->setHeaderLabels({ QString(), "Status" });
    TreeRules->setItemDelegate(VSTEditor);
    TreeRules->setAcceptDrops(true);
    TreeRules->viewport()->setMouseTracking(true);
    TreeRules->installEventFilter(this);
    TreeRules->viewport()->installEventFilter(this);
    VSTEditor->OnPaint = [this](QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
        PaintCell(*painter, option.rect, index.row(), index.column(), false);
        return true;
    };
    ApplyGridFontSettings(TreeRules);
    pmGrid->setObjectName("pmGrid");
    BuildPopupMenu();
    connect(TreeRules, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        UpdatePopupMenu();
        pmGrid->popup(TreeRules->viewport()->mapToGlobal(point));
    });
    connect(TreeRules->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        QTreeWidgetItem* node = TreeRules->topLevelItem(current.row());
        const int column = current.isValid() ? current.column() : -1;
        if (column == lastFocusedColumn_)
            return;
        lastFocusedColumn_ = column;
        if (OnFocusedColumnChanged)
            OnFocusedColumnChanged(this, node);
    });

    VSTEditor->OnCreateEditor = [this](const QModelIndex& index, TCellEditor& editor) {
        TTreeRule* row = Row(index.row());
        if (!editable_ || !row || row->Rule->IsPlainLine() || !CanEditCell(*row->Rule, index.column()))
            return false;
        editor = TCellEditor();
        CreateCellEditor(*row->Rule, index.column(), editor);
        return true;
    };
    VSTEditor->OnApplyText = [this](const QModelIndex& index, const QString& value) {
        TTreeRule* row = Row(index.row());
        if (!row)
            return;
        ApplyCellText(*row->Rule, index.column(), QStringToAnsi(value));
        RefreshRow(row);
        FitRow(row);
        RulesChanged();
    };
    VSTEditor->OnMoveAfterEdit = [this](int rows) {
        int index = TreeRules->currentIndex().row();
        const int column = std::max(0, GetFocusedColumn());
        for (int next = index + rows; next >= 0 && next < RowCount(); next += rows)
            if (!Row(next)->isHidden()) {
                TreeRules->setCurrentItem(Row(next), column, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                break;
            }
        TreeRules->setFocus();
    };
}

TfrmRulesEdition::~TfrmRulesEdition() = default;

// ---- Base behaviour of the virtual operations

void TfrmRulesEdition::GetCellImages(const TRule& rule, int column, TIntegerList& images) const
{
    images.clear();
    if (column == 1)
        images.push_back(rule.Enabled ? 1 : 2);
}

void TfrmRulesEdition::GetCellFont(const TRule&, int column, TRuleCell& cell) const
{
    cell.FontColor = Qt::black;
    cell.Italic = false;
    cell.FontWeight = column == 0 ? QFont::Bold : QFont::Normal;
}

void TfrmRulesEdition::GetCellText(const TRule& rule, int column, std::string& text) const
{
    if (column == 0)
        text = RuleLineText(rule, GetRuleNumber(*rules_, &rule));
    else if (column == 1)
        text = rule.Enabled ? "On" : "Off";
    else
        text.clear();
}

void TfrmRulesEdition::GetCellHint(const TRule&, int, std::string& hint) const
{
    hint.clear();
}

bool TfrmRulesEdition::IsCellRightAligned(const TRule&, int column) const
{
    return column == 0;
}

void TfrmRulesEdition::ResetRule(TRule& rule) const
{
    rule.Reset();
}

const char* TfrmRulesEdition::ClipboardKind() const
{
    return nullptr;
}

void TfrmRulesEdition::RuleToText(const TRule& rule, std::string& text) const
{
    TStringList lines;
    rule.WriteTo(lines, session_ ? session_->GetCommandVersion() : TCommandVersion(9));
    text.clear();
    for (int i = 0; i < lines.Count(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
}

std::unique_ptr<TRulesConfig> TfrmRulesEdition::RulesFromText(const std::string& text, std::string& error) const
{
    error.clear();
    TStringList lines;
    const char* kind = ClipboardKind();
    if (!kind || !ClipboardRuleLinesOfKind(text, kind, lines))
        return nullptr;
    return RulesFromLines(lines, error);
}

std::unique_ptr<TRulesConfig> TfrmRulesEdition::RulesFromLines(const TStringList&, std::string&) const
{
    return nullptr;
}

void TfrmRulesEdition::CreateCellEditor(const TRule&, int, TCellEditor& editor)
{
    editor = TCellEditor();
}

bool TfrmRulesEdition::IsExpandedColumn(int) const
{
    return false;
}

bool TfrmRulesEdition::IsColumnUnavailable(int) const
{
    return false;
}

int TfrmRulesEdition::GetStretchColumn() const
{
    return -1;
}

// ---- Set-up

int TfrmRulesEdition::AddColumn(const QString& caption)
{
    const int column = TreeRules->columnCount();
    TreeRules->setColumnCount(column + 1);
    TreeRules->headerItem()->setText(column, caption);
    return column;
}

void TfrmRulesEdition::Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate)
{
    SetExpandedMode(false);
    if (translate)
        for (int c = 0; c < TreeRules->columnCount(); ++c)
            TreeRules->headerItem()->setText(c,
                AnsiToQString(TranslateResourceString(QStringToAnsi(TreeRules->headerItem()->text(c)))));
    session_ = session;
    rules_ = rules;
    editable_ = editable;
    SeparatorsAllowed = false;
    if (!copyBuffer_)
        copyBuffer_ = CreateRulesList();
    TreeRules->clear();
    for (int i = 0; i < rules_->Count(); ++i)
        NewRow(i, rules_->GetRule(i));
    ApplyVisibility();
    if (RowCount() == 0 && KeepsARule())
        AddRowAfter(false);
    for (int i = 0; i < RowCount(); ++i)
        RefreshRow(Row(i));
    AutoSizeColumns();
    // A frame set up before its window is laid out stretches once it is.
    QTimer::singleShot(0, this, [this] { StretchColumn(); });
    TreeRules->clearSelection();
    if (RowCount() > 0)
        TreeRules->setCurrentItem(Row(0), 0, QItemSelectionModel::NoUpdate);
    lastFocusedColumn_ = -1;
}

// ---- Rows

TTreeRule* TfrmRulesEdition::Row(int index) const
{
    return static_cast<TTreeRule*>(TreeRules->topLevelItem(index));
}

int TfrmRulesEdition::RowCount() const
{
    return TreeRules->topLevelItemCount();
}

TTreeRule* TfrmRulesEdition::FocusedRow() const
{
    return static_cast<TTreeRule*>(TreeRules->currentItem());
}

TTreeRule* TfrmRulesEdition::NewRow(int index, TRule* rule)
{
    auto* row = new TTreeRule(rule, TreeRules->columnCount());
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    TreeRules->insertTopLevelItem(index, row);
    return row;
}

void TfrmRulesEdition::RefreshRow(TTreeRule* row)
{
    // The grid paints the cells from row->Cells; the item texts serve the
    // editors and the accessibility of the grid.
    const TRule& rule = *row->Rule;
    const int columns = TreeRules->columnCount();
    row->Cells.resize(static_cast<size_t>(columns));
    // A separator and a kept line take the whole row.
    row->setFirstColumnSpanned(rule.IsPlainLine());
    for (int c = 0; c < columns; ++c) {
        TRuleCell& cell = row->Cells[static_cast<size_t>(c)];
        if (rule.Separator) {
            cell = TRuleCell();
            cell.Text = c == 0 ? rule.Comment : std::string();
        } else if (rule.IsUnread()) {
            // Its number, then the line as it stands over the other columns.
            cell = TRuleCell();
            if (c == 0) {
                cell.Text = RuleLineText(rule, GetRuleNumber(*rules_, &rule));
                cell.Hint = rule.UnreadLine;
            } else if (c == 1) {
                cell.Text = rule.UnreadLine;
            }
        } else {
            GetCellText(rule, c, cell.Text);
            GetCellHint(rule, c, cell.Hint);
            GetCellImages(rule, c, cell.Images);
            GetCellFont(rule, c, cell);
        }
        row->setText(c, AnsiToQString(cell.Text));
        row->setToolTip(c, AnsiToQString(cell.Hint));
    }
}

void TfrmRulesEdition::RefreshRule(TRule* rule)
{
    const int index = rules_->IndexOf(rule);
    if (index >= 0)
        RefreshRow(Row(index));
}

void TfrmRulesEdition::ApplyVisibility()
{
    bool folded = false;
    for (int i = 0; i < RowCount(); ++i) {
        TTreeRule* row = Row(i);
        if (row->Rule->Separator) {
            folded = row->Rule->Collapsed != 0;
            row->setHidden(false);
        } else {
            row->setHidden(folded);
        }
    }
}

int TfrmRulesEdition::SectionEnd(int index) const
{
    if (index < 0 || !Row(index)->Rule->Separator || !Row(index)->Rule->Collapsed)
        return index;
    int end = index;
    while (end + 1 < RowCount() && !Row(end + 1)->Rule->Separator)
        ++end;
    return end;
}

void TfrmRulesEdition::RulesChanged()
{
    // Row numbers follow the order of the list, counted in one pass.
    int number = 0;
    for (int i = 0; i < RowCount(); ++i)
        if (!Row(i)->Rule->Separator) {
            std::string& text = Row(i)->Cells[0].Text;
            text = RuleLineText(*Row(i)->Rule, ++number);
            Row(i)->setText(0, AnsiToQString(text));
        }
    if (OnRulesChanged)
        OnRulesChanged(this);
}

void TfrmRulesEdition::SelectRows(const std::vector<TTreeRule*>& rows, TTreeRule* focus)
{
    TreeRules->clearSelection();
    if (focus)
        TreeRules->setCurrentItem(focus, std::max(0, GetFocusedColumn()), QItemSelectionModel::NoUpdate);
    for (TTreeRule* row : rows)
        if (!row->isHidden())
            row->setSelected(true);
}

TRule* TfrmRulesEdition::InsertNewRow(int index, bool isSeparator)
{
    std::unique_ptr<TRule> made = CreateRule();
    if (isSeparator)
        made->ResetAsSeparator();
    TRule* rule = rules_->Insert(index, std::move(made));
    TTreeRule* row = NewRow(index, rule);
    ApplyVisibility();
    RefreshRow(row);
    SelectRows({ row }, row);
    RulesChanged();
    return rule;
}

bool TfrmRulesEdition::KeepsARule() const
{
    return true;
}

TRule* TfrmRulesEdition::AddRowAfter(bool isSeparator)
{
    const int anchor = SectionEnd(FocusedRow() ? TreeRules->indexOfTopLevelItem(FocusedRow()) : -1);
    return InsertNewRow(anchor < 0 ? rules_->Count() : anchor + 1, isSeparator);
}

TRule* TfrmRulesEdition::AddRowBefore(bool isSeparator)
{
    const int focused = FocusedRow() ? TreeRules->indexOfTopLevelItem(FocusedRow()) : -1;
    return InsertNewRow(focused < 0 ? rules_->Count() : focused, isSeparator);
}

void TfrmRulesEdition::NewSeparator()
{
    std::string caption = "<" + GlobalTranslationContainer().GetMessage(633) + ">";
    TColor color = kNewSeparatorColor;
    if (!EditSeparatorValues(caption, color, this))
        return;
    TRule* separator = AddRowBefore(true);
    separator->Comment = caption;
    separator->Color = color;
    RefreshRule(separator);
}

void TfrmRulesEdition::DeleteSelection(bool confirm)
{
    if (confirm && !ZelConfirm(GlobalTranslationContainer().GetMessage(627), kMessageInformation))
        return;
    std::set<int> doomed;
    for (int i = 0; i < RowCount(); ++i) {
        if (!Row(i)->isSelected())
            continue;
        doomed.insert(i);
        for (int j = i + 1; j <= SectionEnd(i); ++j)
            doomed.insert(j);
    }
    if (FocusedRow())
        doomed.insert(TreeRules->indexOfTopLevelItem(FocusedRow()));
    if (doomed.empty())
        return;
    TTreeRule* after = *doomed.rbegin() + 1 < RowCount() ? Row(*doomed.rbegin() + 1) : nullptr;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        delete TreeRules->takeTopLevelItem(*it);
        rules_->Extract(*it);
    }
    TTreeRule* focus = after ? after : (RowCount() > 0 ? Row(RowCount() - 1) : nullptr);
    if (focus)
        SelectRows({ focus }, focus);
    if (RowCount() == 0 && KeepsARule()) {
        AddRowAfter(false);
        return;
    }
    RulesChanged();
}

void TfrmRulesEdition::MoveRow(int from, int to)
{
    if (from == to)
        return;
    QTreeWidgetItem* item = TreeRules->takeTopLevelItem(from);
    TreeRules->insertTopLevelItem(to, item);
    rules_->Insert(to, rules_->Extract(from));
    RefreshRow(static_cast<TTreeRule*>(item));
}

std::vector<TTreeRule*> TfrmRulesEdition::VisibleSelection() const
{
    // A rule a folded section hides moves with its separator only.
    std::vector<TTreeRule*> selected;
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i)->isSelected() && !Row(i)->isHidden())
            selected.push_back(Row(i));
    return selected;
}

void TfrmRulesEdition::MoveSelectionUp()
{
    const std::vector<TTreeRule*> selected = VisibleSelection();
    TTreeRule* focus = FocusedRow();
    const bool blocked = selected.empty() || TreeRules->indexOfTopLevelItem(selected.front()) == 0;
    if (!blocked) {
        for (TTreeRule* row : selected) {
            const int index = TreeRules->indexOfTopLevelItem(row);
            int target = index - 1;
            while (target > 0 && Row(target)->isHidden())
                --target;
            const int end = SectionEnd(index);
            for (int k = 0; k <= end - index; ++k)
                MoveRow(index + k, target + k);
        }
    }
    ApplyVisibility();
    SelectRows(selected, focus);
    RulesChanged();
}

void TfrmRulesEdition::MoveSelectionDown()
{
    const std::vector<TTreeRule*> selected = VisibleSelection();
    TTreeRule* focus = FocusedRow();
    bool blocked = selected.empty();
    for (TTreeRule* row : selected)
        if (SectionEnd(TreeRules->indexOfTopLevelItem(row)) == RowCount() - 1)
            blocked = true;
    if (!blocked) {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            const int index = TreeRules->indexOfTopLevelItem(*it);
            const int end = SectionEnd(index);
            int next = end + 1;
            while (next + 1 < RowCount() && Row(next)->isHidden())
                ++next;
            const int target = SectionEnd(next);
            for (int k = end; k >= index; --k)
                MoveRow(k, target - (end - k));
        }
    }
    ApplyVisibility();
    SelectRows(selected, focus);
    RulesChanged();
}

void TfrmRulesEdition::MoveSelectionTo(int target)
{
    const std::vector<TTreeRule*> selected = VisibleSelection();
    TTreeRule* focus = FocusedRow();
    // The rows that move: each selected row with its folded section, in order.
    std::vector<int> moving;
    for (TTreeRule* row : selected) {
        const int index = TreeRules->indexOfTopLevelItem(row);
        if (!moving.empty() && index <= moving.back())
            continue;
        for (int k = index; k <= SectionEnd(index); ++k)
            moving.push_back(k);
    }
    if (moving.empty() || std::find(moving.begin(), moving.end(), target) != moving.end())
        return;
    // Taken out from the last, then put back in order before the target.
    const int before = int(std::count_if(moving.begin(), moving.end(), [target](int k) { return k < target; }));
    int at = target - before;
    std::vector<std::pair<QTreeWidgetItem*, std::unique_ptr<TRule>>> taken;
    for (auto it = moving.rbegin(); it != moving.rend(); ++it)
        taken.emplace_back(TreeRules->takeTopLevelItem(*it), rules_->Extract(*it));
    for (auto it = taken.rbegin(); it != taken.rend(); ++it, ++at) {
        TreeRules->insertTopLevelItem(at, it->first);
        rules_->Insert(at, std::move(it->second));
        RefreshRow(static_cast<TTreeRule*>(it->first));
    }
    ApplyVisibility();
    SelectRows(selected, focus);
    RulesChanged();
}

void TfrmRulesEdition::SetSelectionEnabled(bool enabled)
{
    bool changed = false;
    for (int i = 0; i < RowCount(); ++i) {
        TTreeRule* row = Row(i);
        if (!row->isSelected() || row->Rule->IsPlainLine() || row->Rule->Enabled == enabled)
            continue;
        row->Rule->Enabled = enabled;
        RefreshRow(row);
        changed = true;
    }
    if (changed)
        RulesChanged();
}

void TfrmRulesEdition::ResetSelection()
{
    for (TRule* rule : GetSelectedRules()) {
        // A kept line stays as it stands.
        if (rule->IsUnread())
            continue;
        const bool separator = rule->Separator;
        ResetRule(*rule);
        if (separator)
            rule->ResetAsSeparator();
        RefreshRule(rule);
        RulesChanged();
    }
}

void TfrmRulesEdition::ToggleSection(TRule* separator)
{
    if (!separator || !separator->Separator)
        return;
    separator->Collapsed = separator->Collapsed ? 0 : 1;
    ApplyVisibility();
    RefreshRule(separator);
}

void TfrmRulesEdition::SelectRule(TRule* rule)
{
    const int index = rules_->IndexOf(rule);
    if (index < 0)
        return;
    TRule* separator = FindGroupSeparator(*rules_, index);
    if (separator && separator->Collapsed)
        ToggleSection(separator);
    SelectRows({ Row(index) }, Row(index));
    TreeRules->scrollToItem(Row(index));
}

std::vector<TRule*> TfrmRulesEdition::GetSelectedRules() const
{
    std::vector<TRule*> rules;
    for (int i = 0; i < RowCount(); ++i) {
        if (!Row(i)->isSelected())
            continue;
        rules.push_back(Row(i)->Rule);
        for (int j = i + 1; j < RowCount() && Row(j)->isHidden(); ++j)
            rules.push_back(Row(j)->Rule);
    }
    return rules;
}

// ---- Clipboard

bool ClipboardRuleLines(const std::string& text, TStringList& lines)
{
    TStringList all;
    all.SetTextStr(text);
    lines.Clear();
    bool found = false;
    for (const std::string& raw : all) {
        const std::string line = Trim(raw);
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            if (found)
                break;
            found = SameText(line, "[Rules]");
            continue;
        }
        if (found && !line.empty())
            lines.Add(line);
    }
    return found;
}

bool ClipboardRuleLinesOfKind(const std::string& text, const char* kind, TStringList& lines)
{
    TSections sections;
    sections.SetTextStr(text);
    return SameText(sections.ReadString("Infos", "Type", ""), kind) && ClipboardRuleLines(text, lines);
}

void TfrmRulesEdition::CopyRules(const std::vector<TRule*>& rules)
{
    copyBuffer_->Clear();
    TSections text;
    text.WriteString("Infos", "ManagedVersion", session_ ? session_->ApplianceInfo.FirmwareVersion : std::string());
    TVersionInfo version;
    const TPath program = QStringToPath(QApplication::applicationFilePath());
    text.WriteString("Infos", "ManagerVersion",
        ReadFileVersionInfo(program, version) ? FormatVersionParts(version, 7, '.') : std::string("<Unknown>"));
    if (const char* kind = ClipboardKind())
        text.WriteString("Infos", "Type", kind);
    text.Add("");
    text.Add("[Rules]");
    for (TRule* rule : rules) {
        std::unique_ptr<TRule> copy = CreateRule();
        AssignRule(*rule, *copy);
        copyBuffer_->Add(std::move(copy));
        std::string line;
        RuleToText(*rule, line);
        text.Add(line);
    }
    QApplication::clipboard()->setText(AnsiToQString(text.Text()));
}

void TfrmRulesEdition::PasteRules(TPasteMode mode)
{
    std::string error;
    std::unique_ptr<TRulesConfig> parsed = RulesFromText(QStringToAnsi(QApplication::clipboard()->text()), error);
    if (!error.empty()) {
        ZelShowMessage(error, kMessageError);
        return;
    }
    const TRulesConfig& source = parsed ? *parsed : *copyBuffer_;
    if (source.Count() == 0)
        return;
    int anchor = FocusedRow() ? TreeRules->indexOfTopLevelItem(FocusedRow()) : -1;
    if (mode == pmInsertAfter)
        anchor = SectionEnd(anchor);
    std::vector<TTreeRule*> pasted;
    int next = mode == pmInsertAfter && anchor >= 0 ? anchor + 1 : anchor;
    for (int i = 0; i < source.Count(); ++i) {
        std::unique_ptr<TRule> made = CreateRule();
        AssignRule(*source.GetRule(i), *made);
        TTreeRule* row = nullptr;
        if (next < 0 || next >= RowCount()) {
            TRule* rule = rules_->Add(std::move(made));
            row = NewRow(RowCount(), rule);
            if (next >= 0)
                next = RowCount();
        } else if (mode == pmReplace) {
            rules_->Extract(next);
            TRule* rule = rules_->Insert(next, std::move(made));
            delete TreeRules->takeTopLevelItem(next);
            row = NewRow(next, rule);
            ++next;
        } else {
            TRule* rule = rules_->Insert(next, std::move(made));
            row = NewRow(next, rule);
            ++next;
        }
        RefreshRow(row);
        pasted.push_back(row);
    }
    ApplyVisibility();
    SelectRows(pasted, pasted.front());
    RulesChanged();
}

void TfrmRulesEdition::NotifyObjectsChanged()
{
    if (OnObjectsChanged)
        OnObjectsChanged(this);
}

// ---- Columns and modes

void TfrmRulesEdition::SetExpandedMode(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    for (int c = 0; c < TreeRules->columnCount(); ++c)
        if (IsExpandedColumn(c))
            TreeRules->setColumnHidden(c, !expanded || IsColumnUnavailable(c));
    if (OnModeChanged)
        OnModeChanged(this);
}

void TfrmRulesEdition::FocusColumn(int column)
{
    if (TreeRules->isColumnHidden(column))
        SetExpandedMode(true);
    QTreeWidgetItem* row = TreeRules->currentItem();
    if (row)
        TreeRules->setCurrentItem(row, column, QItemSelectionModel::NoUpdate);
}

int TfrmRulesEdition::GetFocusedColumn() const
{
    return TreeRules->currentIndex().isValid() ? TreeRules->currentIndex().column() : -1;
}

int TfrmRulesEdition::CellWidth(const TTreeRule* row, int column) const
{
    if (row->Rule->Separator || static_cast<size_t>(column) >= row->Cells.size()
        || (row->Rule->IsUnread() && column != 0))
        return 0;
    const TRuleCell& cell = row->Cells[static_cast<size_t>(column)];
    QFont font = TreeRules->font();
    font.setWeight(cell.FontWeight);
    font.setItalic(cell.Italic);
    return 16 * static_cast<int>(cell.Images.size())
        + QFontMetrics(font).horizontalAdvance(AnsiToQString(cell.Text));
}

void TfrmRulesEdition::FitColumn(int column)
{
    int widest = 0;
    for (int i = 0; i < RowCount(); ++i)
        widest = std::max(widest, CellWidth(Row(i), column));
    const QFontMetrics header(TreeRules->header()->font());
    const int headerWidth = header.horizontalAdvance(TreeRules->headerItem()->text(column)) + 4;
    TreeRules->setColumnWidth(column, std::max(widest, headerWidth) + 10);
}

void TfrmRulesEdition::FitRow(const TTreeRule* row)
{
    // Only the changed row is measured: the widths already hold the others.
    for (int c = 0; c < TreeRules->columnCount(); ++c) {
        const int needed = CellWidth(row, c) + 10;
        if (needed > TreeRules->columnWidth(c))
            TreeRules->setColumnWidth(c, needed);
    }
}

void TfrmRulesEdition::AutoSizeColumns()
{
    for (int c = 0; c < TreeRules->columnCount(); ++c)
        FitColumn(c);
    StretchColumn();
}

void TfrmRulesEdition::StretchColumn()
{
    const int stretch = GetStretchColumn();
    if (stretch < 0)
        return;
    int total = 0;
    for (int c = 0; c < TreeRules->columnCount(); ++c)
        if (!TreeRules->isColumnHidden(c))
            total += TreeRules->columnWidth(c);
    const int free = TreeRules->viewport()->width() - total;
    if (free > 0)
        TreeRules->setColumnWidth(stretch, TreeRules->columnWidth(stretch) + free);
}

// ---- Object cells

bool IsAnyWord(const std::string& name)
{
    return SameText(name, ObjectAny().Value) || SameText(name, ObjectAny().GetName());
}

std::string RuleObjectName(TFWObjectV2* object)
{
    return !object || object->IsAny ? ObjectAny().Value : object->GetDisplayName();
}

namespace {

// What the grids show for the any pseudo-object: "<Any>".
std::string AnyCellText()
{
    return ObjectAny().GetName();
}

} // namespace

TFWObjectV2* TfrmRulesEdition::FindCellObject(const std::string& name, uint16_t kinds) const
{
    if (!session_ || name.empty())
        return nullptr;
    try {
        return session_->GetObjectList().FindObjectOfKinds(name, kinds);
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("rules", std::string("Rule cell objects not loaded: ") + e.what(), 0);
        return nullptr;
    }
}

TFWObjectV2* TfrmRulesEdition::FindRuleObject(const std::string& name, uint16_t kinds) const
{
    return IsAnyWord(name) ? nullptr : FindCellObject(name, kinds);
}

TFWObjectV2* TfrmRulesEdition::GetNamedCellObject(
    const std::string& name, uint16_t kinds, std::string& text, int& imageIndex) const
{
    if (IsAnyWord(name)) {
        imageIndex = 12;
        text = AnyCellText();
        return nullptr;
    }
    TFWObjectV2* object = FindCellObject(name, kinds);
    if (!object)
        return nullptr;
    const bool services = (kinds & KindSet({ fwoSERVICE, fwoSERVICEGROUP })) != 0;
    imageIndex = services ? GetServiceImage(name, kinds) : GetAddressImage(name, kinds);
    text = object->GetDisplayName();
    return object;
}

bool TfrmRulesEdition::ChooseObject(TFWObjectV2Select& request, TFWObjectV2*& chosen, bool& any) const
{
    if (!IObjectsDB::NObjectsSelect(session_, &request))
        return false;
    chosen = request.Objects.empty() ? nullptr : request.Objects.front();
    any = request.AnyChosen || (chosen && chosen->IsAny);
    return true;
}

void TfrmRulesEdition::GetInterfaceCellFont(const std::string& name, TRuleCell& cell) const
{
    if (!session_ || SameText(name, "auto"))
        return;
    if (const TInterface* item = session_->GetNetworkConfig().Interfaces().FindByName(name))
        cell.FontColor = QColor(ColorToRgb(item->Color));
}

void TfrmRulesEdition::GetObjectCellText(const std::string& name, uint16_t kinds, std::string& text) const
{
    if (IsAnyWord(name)) {
        text = AnyCellText();
        return;
    }
    TFWObjectV2* object = FindCellObject(name, kinds);
    text = object ? object->GetDisplayName() : name;
}

void TfrmRulesEdition::GetAddressCellText(
    const std::string& name, bool showDetails, uint16_t kinds, std::string& text) const
{
    GetObjectCellText(name, kinds, text);
    TFWObjectV2* object = showDetails && !IsAnyWord(name) ? FindCellObject(name, kinds) : nullptr;
    if (!object)
        return;
    if (object->Kind == fwoHOST)
        text += " (" + static_cast<TFWHostV2*>(object)->GetAddress() + ")";
    else if (object->Kind == fwoRANGE)
        text += " (" + static_cast<TFWRangeV2*>(object)->GetBeginAddress() + "->"
            + static_cast<TFWRangeV2*>(object)->GetEndAddress() + ")";
    else if (object->Kind == fwoNETWORK)
        text += " (" + static_cast<TFWNetworkV2*>(object)->GetAddress() + "/"
            + static_cast<TFWNetworkV2*>(object)->GetMask() + ")";
}

void TfrmRulesEdition::GetUserObjectCellText(
    const std::string& user, const std::string& name, bool showDetails, uint16_t kinds, std::string& text) const
{
    const std::string userPart = IsAnyWord(user) ? AnyCellText() : user;
    std::string address;
    GetAddressCellText(name, showDetails, kinds, address);
    text = userPart + (userPart.empty() ? "" : "@") + address;
}

int TfrmRulesEdition::GetAddressImage(const std::string& name, uint16_t kinds) const
{
    if (IsAnyWord(name))
        return 12;
    if (name.empty())
        return 3;
    TFWObjectV2* object = FindCellObject(name, kinds);
    if (!object)
        return 4;
    const int global = object->GetGlobal() ? 1 : 0;
    switch (object->Kind) {
    case fwoHOST: return 13 + global;
    case fwoNETWORK: return 15 + global;
    case fwoRANGE: return 17 + global;
    case fwoGROUP: return 19 + global;
    default: return 4;
    }
}

int TfrmRulesEdition::GetServiceImage(const std::string& name, uint16_t kinds) const
{
    if (IsAnyWord(name))
        return 12;
    if (name.empty())
        return 3;
    if (TFWObjectV2* object = FindCellObject(name, kinds)) {
        const int global = object->GetGlobal() ? 1 : 0;
        if (object->Kind == fwoSERVICE)
            return 21 + global;
        if (object->Kind == fwoSERVICEGROUP)
            return 23 + global;
    }
    return IsPortOrPortRange(name) ? 21 : 4;
}

void TfrmRulesEdition::GetObjectHint(TFWObjectV2* object, std::string& text)
{
    text = object ? object->GetHint() : std::string();
}

// ---- Popup menu

void TfrmRulesEdition::BuildPopupMenu()
{
    const auto item = [this](const char* name, const char* caption, std::function<void()> action) {
        QAction* a = pmGrid->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, std::move(action));
    };
    item("miNewRule", "&New rule", [this] { AddRowAfter(false); });
    item("miNewSeparator", "New &separator", [this] { NewSeparator(); });
    item("miCopy", "&Copy rules", [this] { CopyRules(GetSelectedRules()); });
    item("miPaste", "&Paste rules", [this] { PasteRules(pmReplace); });
    item("miInsertBefore", "Insert rules &before", [this] { PasteRules(pmInsertBefore); });
    item("miInsertAfter", "Insert rules &after", [this] { PasteRules(pmInsertAfter); });
    pmGrid->addSeparator()->setObjectName("miSeparator1");
    item("miOn", "Set rules to &On", [this] { SetSelectionEnabled(true); });
    item("miOff", "Set rules to O&ff", [this] { SetSelectionEnabled(false); });
    item("miReset", "Rese&t rules", [this] { ResetSelection(); });
    item("miRemove", "&Remove rules", [this] { DeleteSelection(true); });
    pmGrid->addSeparator()->setObjectName("miSeparator2");
    item("miSearch", "&Search...", [this] {
        TimerSearch->stop();
        searchText_.clear();
        StartSearch();
    });
    MenuItem("miSearch")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
}

QAction* TfrmRulesEdition::MenuItem(const char* name) const
{
    return pmGrid->findChild<QAction*>(name);
}

void TfrmRulesEdition::UpdatePopupMenu()
{
    for (QAction* action : pmGrid->actions()) {
        action->setVisible(false);
        action->setEnabled(true);
    }
    MenuItem("miNewRule")->setVisible(true);
    MenuItem("miNewSeparator")->setVisible(SeparatorsAllowed);
    const std::vector<TRule*> selected = GetSelectedRules();
    MenuItem("miCopy")->setVisible(!selected.empty());
    for (const char* name : { "miPaste", "miInsertBefore", "miInsertAfter" })
        MenuItem(name)->setVisible(true);
    std::string error;
    const bool fromText = RulesFromText(QStringToAnsi(QApplication::clipboard()->text()), error) != nullptr;
    if (fromText || copyBuffer_->Count() > 0) {
        MenuItem("miInsertBefore")->setEnabled(FocusedRow() != nullptr);
        MenuItem("miInsertAfter")->setEnabled(FocusedRow() != nullptr);
    } else {
        for (const char* name : { "miPaste", "miInsertBefore", "miInsertAfter" })
            MenuItem(name)->setEnabled(false);
    }
    if (!selected.empty()) {
        for (const char* name : { "miSeparator1", "miReset", "miRemove" })
            MenuItem(name)->setVisible(true);
        const bool anyRule = std::any_of(selected.begin(), selected.end(), [](TRule* r) { return !r->IsPlainLine(); });
        MenuItem("miOn")->setVisible(anyRule);
        MenuItem("miOff")->setVisible(anyRule);
    }
    MenuItem("miSeparator2")->setVisible(SearchEnabled);
    MenuItem("miSearch")->setVisible(SearchEnabled);
}

// ---- Mouse and keyboard

void TfrmRulesEdition::DoubleClick(const QPoint& point)
{
    if (!editable_)
        return;
    const QModelIndex index = TreeRules->indexAt(point);
    TTreeRule* row = index.isValid() ? Row(index.row()) : nullptr;
    if (!row || index.column() < 0)
        return;
    if (row->Rule->Separator) {
        if (point.x() >= kFoldButtonWidth) {
            if (EditSeparator(*row->Rule, this)) {
                RefreshRow(row);
                RulesChanged();
            }
            return;
        }
        ToggleSection(row->Rule);
        return;
    }
    if (row->Rule->IsUnread())
        return;
    if (index.column() == 1)
        row->Rule->Enabled = !row->Rule->Enabled;
    else
        EditCellDialog(*row->Rule, index.column());
    RefreshRow(row);
    FitRow(row);
    RulesChanged();
}

bool TfrmRulesEdition::HandleKey(QKeyEvent* key)
{
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    if ((ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_Insert))) {
        CopyRules(GetSelectedRules());
        return true;
    }
    if ((ctrl && key->key() == Qt::Key_V) || (shift && key->key() == Qt::Key_Insert)) {
        PasteRules(pmInsertBefore);
        return true;
    }
    if (ctrl && key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier))
        return true;
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        DeleteSelection(true);
        return true;
    }
    if (!SearchEnabled)
        return false;
    if (ctrl && key->key() == Qt::Key_F) {
        MenuItem("miSearch")->trigger();
        return true;
    }
    if (key->key() == Qt::Key_F3) {
        FindNext();
        return true;
    }
    return HandleSearchKey(key);
}

bool TfrmRulesEdition::eventFilter(QObject* object, QEvent* event)
{
    if (object == TreeRules && event->type() == QEvent::KeyPress)
        return HandleKey(static_cast<QKeyEvent*>(event));
    if (object == TreeRules->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            // The stretch column takes the width the grid gains.
            StretchColumn();
            break;
        case QEvent::MouseButtonDblClick:
            DoubleClick(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonPress:
            return MousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return MouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            MouseRelease(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Leave:
            hoverPoint_ = QPoint(-1, -1);
            TreeRules->viewport()->update();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return DragEvent(event);
        default:
            break;
        }
    }
    return QWidget::eventFilter(object, event);
}
