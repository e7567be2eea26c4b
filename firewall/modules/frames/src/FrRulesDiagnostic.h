#pragma once

// The findings about a rule list in two lists, errors and warnings, each line
// naming the rule it concerns. The owner fills them; the frame shows them,
// tells the owner which finding was picked, animates the warnings tab while
// an analysis runs and copies findings to the clipboard.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QStackedWidget;
class QTabBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// One finding about a rule: its text, the rule's number as the grid numbers
// rules, and the grid column it concerns (-1: none).
struct TDiagnosticMessage {
    std::string Text;
    int RuleNumber = 0;
    int Column = -1;
    bool operator==(const TDiagnosticMessage&) const = default;
};
using TDiagnosticMessageList = std::vector<TDiagnosticMessage>;

class TfrmRulesDiagnostic : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRulesDiagnostic(QWidget* parent = nullptr);

    void AddError(const std::string& text, int ruleNumber, int column);
    void AddWarning(const std::string& text, int ruleNumber, int column);
    void ClearErrors();
    void ClearWarnings();
    void ClearAll();
    bool HasErrors() const { return !errors_.empty(); }
    bool HasWarnings() const { return !warnings_.empty(); }
    // The finding of the focused row; null for none or the placeholder.
    const TDiagnosticMessage* GetFocusedError() const;
    const TDiagnosticMessage* GetFocusedWarning() const;
    // Show the page and pick its first finding (only when there is one).
    void ShowErrors();
    void ShowWarnings();
    void SelectErrorsTab();
    void SelectWarningsTab();
    void BeginRefill();
    void EndRefill();
    void BeginAnalysis();
    void EndAnalysis();
    bool Analysing() const { return analysing_; }
    void CopySelected();
    void CopyAll();
    // The caption of tab 0 (errors) or 1 (warnings) as drawn.
    QString TabCaption(int tab) const;

    std::function<void(QObject* sender)> OnErrorSelected;
    std::function<void(QObject* sender)> OnWarningSelected;

    QTabBar* tsMain;
    QStackedWidget* pcMain;
    QWidget* tsErrors;
    QWidget* tsWarnings;
    QTreeWidget* TreeErrors;
    QTreeWidget* TreeWarnings;
    QMenu* PopupMenu;
    QTimer* TimerWorking;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct TSide {
        QTreeWidget* tree;
        std::vector<TDiagnosticMessage>* list;
        int messageIcon;
        std::function<void(QObject*)>* event;
    };
    TSide Side(bool errors);
    void Add(bool errors, const std::string& text, int ruleNumber, int column);
    void Clear(bool errors);
    void Show(bool errors);
    void SelectTab(int tab);
    void RefreshTabs();
    const TDiagnosticMessage* Focused(const QTreeWidget* tree) const;
    // The text of the tree's block: its header, then the rows' texts.
    QString Block(const QTreeWidget* tree, bool selectedOnly) const;

    std::vector<TDiagnosticMessage> errors_;
    std::vector<TDiagnosticMessage> warnings_;
    bool analysing_ = false;
    int frame_ = 0;
    bool tabRefreshEnabled_ = true;
};
