#pragma once

// The catalogue of vulnerabilities in a grid, with a check box per entry
// when a selection is shown, and the help page of the focused entry in a
// pane that folds under its title.

#include "firewall/modules/PVM/src/ORvaContainers.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;
class QTextBrowser;
class TFirewallSession;
class THelpManager;
class TTavrikConfiguration;
class TVulnerabilitiesDataSource;
class TZelInfoZone;

class TfrVulnerabilities : public QWidget {
    Q_OBJECT
public:
    explicit TfrVulnerabilities(QWidget* parent = nullptr);
    ~TfrVulnerabilities() override;

    // The catalogue, families and severities of config; the session names the help pages.
    void Init(const TRvaConfigutation& config, TFirewallSession* session);
    // A copy of the selection (the caller owns it).
    std::unique_ptr<TRvaProfileVulnList> GetSelection() const;
    // None hides the check column; a list stays the caller's.
    void SetSelection(TRvaProfileVulnList* list);
    // The help page of the entry of a catalogue position.
    void ShowHelp(int record);
    void labHelpTitleClick();
    bool HelpCollapsed() const { return helpCollapsed_; }
    TVulnerabilitiesDataSource* Source() const { return source_.get(); }
    // The catalogue position of a grid row.
    int RecordOfRow(int row) const;

    // Where a help page goes; the help pane's browser by default.
    std::function<void(const std::string& address)> NavigateHelp;

    TZelInfoZone* aizSelectVulnerability;
    QLineEdit* edFilter;
    QTableView* GridVulnerabilitiesTableView;
    QSplitter* cxHelpSplitter;
    QWidget* panHelpDetail;
    QLabel* iHelpDetailFolder;
    QLabel* labHelpTitle;
    QTextBrowser* wbVulnHelp;

signals:
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawHelpIcon();
    // The pane folded to its title, or half the grid's height.
    void ApplyHelpHeight();

    std::unique_ptr<TVulnerabilitiesDataSource> source_;
    QSortFilterProxyModel* rows_ = nullptr;
    std::unique_ptr<TTavrikConfiguration> settings_;
    std::unique_ptr<THelpManager> help_;
    bool helpCollapsed_ = true;
    bool helpShown_ = false;
};
