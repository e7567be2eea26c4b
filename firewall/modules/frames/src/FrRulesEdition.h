#pragma once

// The frame that shows the rules of a slot as a grid and lets the
// administrator add, remove, move, fold, copy, paste, enable, disable, reset
// and edit them. It knows nothing of what a rule holds: a derived frame
// supplies the rule kind through the virtual operations. Grid row i always
// shows line i of the caller's rule list, which the frame edits in place.

#include "firewall/modules/frames/src/VSTEdit.h"
#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/IntegerList.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QTreeWidgetItem>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QMenu;
class QMimeData;
class QPainter;
class QPrinter;
class QTimer;
class QTreeWidget;
class TFWObjectV2;
class TFWObjectV2Select;
class TFirewallSession;

// A firewall object or a URL group dragged out of a rule cell or an object
// palette. It travels as MIME data of type kObjectDragMime (the object's kind
// and qualified name, or the group's name, and this process's id), so that a
// drop from any window of the process is understood, and text or another
// process's drags are not.
class TFWObjectDrag {
public:
    TFWObjectDrag(const std::string& caption, int imageIndex);

    std::string Caption;
    int ImageIndex = -1;
    // Null for the any pseudo-object and for a URL group.
    TFWObjectV2* Object = nullptr;
    // The name of a dragged URL group; empty otherwise.
    std::string UrlGroup;
    bool IsUrlGroup() const { return !UrlGroup.empty(); }
    // Neither an object nor a URL group: the any pseudo-object.
    bool IsAny() const { return !Object && UrlGroup.empty(); }

    // The image (when there is one) and the caption in black, on transparent.
    QPixmap DragImage(const QFont& font) const;
    std::unique_ptr<QMimeData> ToMimeData() const;
    // The drag the data carries, its object found among the session's
    // objects (a URL group keeps its name, for the target to find); null for
    // data of another kind or process, or an unknown object.
    static std::unique_ptr<TFWObjectDrag> FromMimeData(const QMimeData& data, TFirewallSession* session);
};

// The fold button of a separator: the square at the left of its row.
inline constexpr int kFoldButtonWidth = 16;

inline constexpr const char* kObjectDragMime = "application/x-tavrik-fwobject";

// The cells that accept the object being dragged, by row (counted among all
// rows, hidden ones included) and column: one bit set of columns per row, so
// that the painting of each cell and its four neighbours asks in constant time.
class TTreeCells {
public:
    void Add(int row, int column);
    bool Holds(int row, int column) const;
    void Clear() { rows_.clear(); }

private:
    std::vector<uint64_t> rows_;
};

// What one cell of a rule row shows.
struct TRuleCell {
    std::string Text;
    std::string Hint;
    QColor FontColor = Qt::black;
    QFont::Weight FontWeight = QFont::Normal;
    bool Italic = false;
    TIntegerList Images;
};

// The row of one rule: the rule (not owned) and one cell per column.
class TTreeRule : public QTreeWidgetItem {
public:
    TTreeRule(TRule* rule, int columns);
    TRule* Rule;
    std::vector<TRuleCell> Cells;
};

class TfrmRulesEdition : public QWidget {
    Q_OBJECT
public:
    enum TPasteMode { pmReplace = 0, pmInsertBefore = 1, pmInsertAfter = 2 };

    explicit TfrmRulesEdition(QWidget* parent = nullptr);
    ~TfrmRulesEdition() override;

    // ---- What a derived frame supplies
    virtual std::unique_ptr<TRulesConfig> CreateRulesList() const = 0;
    virtual std::unique_ptr<TRule> CreateRule() const = 0;
    virtual void AssignRule(const TRule& source, TRule& dest) const = 0;
    // The base: the rule's own reset.
    virtual void ResetRule(TRule& rule) const;
    virtual void GetCellImages(const TRule& rule, int column, TIntegerList& images) const;
    virtual void GetCellFont(const TRule& rule, int column, TRuleCell& cell) const;
    virtual void GetCellText(const TRule& rule, int column, std::string& text) const;
    virtual void GetCellHint(const TRule& rule, int column, std::string& hint) const;
    virtual bool IsCellRightAligned(const TRule& rule, int column) const;
    // The rule kind that key "Type" of section "Infos" of a clipboard text
    // names; the base: none.
    virtual const char* ClipboardKind() const;
    // The base: the rule's lines for the session's command set, joined by CR LF.
    virtual void RuleToText(const TRule& rule, std::string& text) const;
    // The rules of a clipboard text (section "Rules"); null when the text
    // holds none. A line the rule kind cannot read refuses the whole text:
    // null, with the reason in error. The base: the lines of a text of
    // ClipboardKind through RulesFromLines.
    virtual std::unique_ptr<TRulesConfig> RulesFromText(const std::string& text, std::string& error) const;
    // The rules of the lines of a clipboard text of the frame's kind, as RulesFromText; the base: none.
    virtual std::unique_ptr<TRulesConfig> RulesFromLines(const TStringList& lines, std::string& error) const;
    // What a double click on a cell other than the status does.
    virtual void EditCellDialog(TRule& rule, int column) = 0;
    virtual bool CanEditCell(const TRule& rule, int column) const = 0;
    // The editor of a cell; the base: a text editor with an empty text.
    virtual void CreateCellEditor(const TRule& rule, int column, TCellEditor& editor);
    virtual void ApplyCellText(TRule& rule, int column, const std::string& text) = 0;
    virtual bool IsExpandedColumn(int column) const;
    virtual bool IsColumnUnavailable(int column) const;
    virtual void UpdatePopupMenu();
    // The column that takes the free width; -1: none.
    virtual int GetStretchColumn() const;
    virtual void Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate);
    // The columns that may take an object of the drag's kind in some rule;
    // the base: none. Only these are asked CanAcceptObject, row by row.
    virtual std::vector<int> AcceptingColumns(const TFWObjectDrag& drag) const;
    virtual bool CanAcceptObject(const TFWObjectDrag& drag, const TRule& rule, int column) const;
    // False: the rule stays as it was.
    virtual bool DropObject(const TFWObjectDrag& drag, TRule& rule, int column);
    // The object a cell names with its image and display text; null for a
    // cell without object (text then tells whether it names "any").
    virtual TFWObjectV2* GetCellObject(const TRule& rule, int column, std::string& text, int& imageIndex) const;
    virtual bool IsSearchableColumn(int column) const;
    // The grid never stays empty: a list loaded empty, or whose last rule
    // is removed, gets a new rule. The base: true.
    virtual bool KeepsARule() const;

    // ---- Rows
    TRule* AddRowAfter(bool isSeparator);
    TRule* AddRowBefore(bool isSeparator);
    // Asks first when confirm is set.
    void DeleteSelection(bool confirm);
    void MoveSelectionUp();
    void MoveSelectionDown();
    // The selected rows, each with its folded section, moved together before
    // the row at target (RowCount(): after the last), as a dragged row is dropped.
    void MoveSelectionTo(int target);
    // What a dragged rule row carries: the address of the frame it comes from.
    static constexpr const char* kRowsMimeType = "application/x-tavrik-rule-rows";
    // What the last press on the grid starts once the pointer moves: nothing
    // (the number column, a separator), the object of the cell pressed, or
    // the selected rows.
    enum class TPendingDrag { None, Object, Rows };
    TPendingDrag PendingDrag() const;
    void SetSelectionEnabled(bool enabled);
    void ResetSelection();
    // The separator dialog, then a new separator before the focused row.
    void NewSeparator();
    void ToggleSection(TRule* separator);
    // Unfolds the rule's section, then selects and focuses the rule alone.
    void SelectRule(TRule* rule);
    void RefreshRule(TRule* rule);
    // The selected rules in row order, each followed by the hidden rows behind it.
    std::vector<TRule*> GetSelectedRules() const;
    void CopyRules(const std::vector<TRule*>& rules);
    void PasteRules(TPasteMode mode);

    // A derived frame calls it after it created or changed objects.
    void NotifyObjectsChanged();

    // ---- Columns and modes
    // Appends a column of the derived frame.
    int AddColumn(const QString& caption);
    bool IsExpandedMode() const { return expanded_; }
    void SetExpandedMode(bool expanded);
    void FocusColumn(int column);
    int GetFocusedColumn() const;
    void FitColumn(int column);
    void AutoSizeColumns();
    // Widens the columns that the row's cells no longer fit in.
    void FitRow(const TTreeRule* row);

    // ---- Objects dragged onto the grid
    // Drop mode for a drag of that object: the cells that accept it are marked.
    void HighlightDropTargets(const TFWObjectDrag* drag);
    void EndDropHighlight();
    bool IsDropMode() const { return dropMode_; }
    bool IsDropCandidate(int row, int column) const { return dropMode_ && candidates_.Holds(row, column); }

    // ---- Incremental search (typed keys, Ctrl+F, F3)
    bool SearchEnabled = false;
    void StartSearch();
    void FindNext();
    QString SearchText() const { return searchText_; }

    // ---- Printing
    // The print dialog, then the grid on the chosen printer; message 1894
    // when no printer is installed.
    void PrintRules();
    // The grid's header and every shown row, page after page.
    void PrintRulesTo(QPrinter& printer);

    // Paints one cell as the grid shows it (printing: without selection,
    // focus and drop marks).
    void PaintCell(QPainter& painter, const QRect& rect, int row, int column, bool printing) const;

    bool Editable() const { return editable_; }
    bool SeparatorsAllowed = false;
    QTreeWidget* TreeRules;
    QMenu* pmGrid;
    TVSTEditor* VSTEditor;
    QLabel* panSearch;
    QTimer* TimerSearch;

    std::function<void(QObject* sender)> OnRulesChanged;
    std::function<void(QObject* sender)> OnModeChanged;
    // Raised by NotifyObjectsChanged: the owner reloads its object palette.
    std::function<void(QObject* sender)> OnObjectsChanged;
    std::function<void(QObject* sender, QTreeWidgetItem* node)> OnFocusedColumnChanged;

    // ---- Helpers of the derived frames: objects found by name among kinds
    // (a set of TFWObjectType bits) in the session's objects.
    // The any display name for the any word, else the object's display name, else name.
    void GetObjectCellText(const std::string& name, uint16_t kinds, std::string& text) const;
    // The same, with showDetails followed by the host's address, the range's
    // bounds or the network's address and mask in brackets.
    void GetAddressCellText(const std::string& name, bool showDetails, uint16_t kinds, std::string& text) const;
    void GetUserObjectCellText(
        const std::string& user, const std::string& name, bool showDetails, uint16_t kinds, std::string& text) const;
    int GetAddressImage(const std::string& name, uint16_t kinds) const;
    int GetServiceImage(const std::string& name, uint16_t kinds) const;
    // The object's hint; empty without object.
    static void GetObjectHint(TFWObjectV2* object, std::string& text);

protected:
    TFirewallSession* Session() const { return session_; }
    TRulesConfig* Rules() const { return rules_; }
    bool eventFilter(QObject* object, QEvent* event) override;
    // The object of that name among kinds in the session's objects; null
    // without session or name, or when the objects could not be loaded.
    TFWObjectV2* FindCellObject(const std::string& name, uint16_t kinds) const;
    // The same, null for the any word.
    TFWObjectV2* FindRuleObject(const std::string& name, uint16_t kinds) const;
    // What GetCellObject gives for a cell naming an object among kinds: the
    // any image and text for the any word; the object with its image and
    // display name; null otherwise.
    TFWObjectV2* GetNamedCellObject(const std::string& name, uint16_t kinds, std::string& text, int& imageIndex) const;
    // The objects module's choice on request; false when it was left
    // without choice. chosen: the first object chosen (null for none);
    // any: "any" was chosen.
    bool ChooseObject(TFWObjectV2Select& request, TFWObjectV2*& chosen, bool& any) const;
    // An interface cell in the colour of the interface it names ("auto" and unknown names stay black).
    void GetInterfaceCellFont(const std::string& name, TRuleCell& cell) const;

private:
    TTreeRule* Row(int index) const;
    TTreeRule* FocusedRow() const;
    int RowCount() const;
    TTreeRule* NewRow(int index, TRule* rule);
    // A new rule (or separator) at index of the list and the grid, focused.
    TRule* InsertNewRow(int index, bool isSeparator);
    void RefreshRow(TTreeRule* row);
    void ApplyVisibility();
    // The last row of a folded separator's section, else the row itself.
    int SectionEnd(int index) const;
    // The selected rows that are shown, in order.
    std::vector<TTreeRule*> VisibleSelection() const;
    void MoveRow(int from, int to);
    void RulesChanged();
    // Widens the stretch column by the free width of the grid, if any.
    void StretchColumn();
    void SelectRows(const std::vector<TTreeRule*>& rows, TTreeRule* focus);
    void DoubleClick(const QPoint& point);
    bool HandleKey(QKeyEvent* key);
    bool HandleSearchKey(QKeyEvent* key);
    void BuildPopupMenu();
    QAction* MenuItem(const char* name) const;
    // The width a cell needs.
    int CellWidth(const TTreeRule* row, int column) const;
    void PaintSeparator(QPainter& painter, const QRect& rect, int row, bool printing) const;
    // A line no reader understood: its number, then the line as it stands, over the whole row.
    void PaintUnreadLine(QPainter& painter, const QRect& rect, int row, bool printing) const;
    // Visible columns in display order.
    std::vector<int> VisibleColumns() const;
    bool MousePress(QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    bool DragEvent(QEvent* event);
    void StartCellDrag();
    void StartRowDrag();
    void SearchTimer();

    TFirewallSession* session_ = nullptr;
    TRulesConfig* rules_ = nullptr;
    std::unique_ptr<TRulesConfig> copyBuffer_;
    bool editable_ = true;
    bool expanded_ = true;
    int lastFocusedColumn_ = -1;

    bool dropMode_ = false;
    bool dropHighlightOwned_ = false; // started by a drag entering from elsewhere
    TTreeCells candidates_;
    int hotRow_ = -1, hotColumn_ = -1;
    TRule* pressedSeparator_ = nullptr;
    std::unique_ptr<TFWObjectDrag> dragObject_;
    bool dragPending_ = false;
    bool rowDragPending_ = false; // a press on a rule's cell after the number
    QPoint pressPoint_;
    QPoint hoverPoint_ { -1, -1 };

    QString searchText_;
    int searchCountdown_ = 0;
    int searchRow_ = -1, searchColumn_ = -1;
};

// The word a rule holds for the any pseudo-object, or the name grids show for it.
bool IsAnyWord(const std::string& name);
// The name a rule keeps for a chosen or dropped object: the any word for none or the any pseudo-object.
std::string RuleObjectName(TFWObjectV2* object);

// The lines of section "Rules" of a clipboard text as they stand (rule
// kinds write separators as lines that begin with "#"); false without it.
bool ClipboardRuleLines(const std::string& text, TStringList& lines);
// The same for a text whose key "Type" of section "Infos" names the rule
// kind (without regard to case); false for another kind.
bool ClipboardRuleLinesOfKind(const std::string& text, const char* kind, TStringList& lines);

// A key typed for an incremental search: the first while the timer is off
// starts a new text, the timer and the search bar; later ones append their
// character, Backspace removes the last. False for a key that types nothing.
bool ApplySearchKey(QKeyEvent* key, QTimer* timer, QWidget* bar, QString& text);

// The separator dialog; true when closed with OK (the values written back then).
bool EditSeparator(TRule& rule, QWidget* parent = nullptr);
bool EditSeparatorValues(std::string& caption, TColor& color, QWidget* parent = nullptr);
