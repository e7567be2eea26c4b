#pragma once

// The objects import wizard: a file, the kinds to take, the separators, the
// position of every field, then the import and its report.

#include "firewall/modules/ObjectsDB/src/ObjectImport.h"

#include "compo/FCustomWizard.h"

#include "commonlib/FileSystemName.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFirewallSession;
class TTranslator;

class TforObjectsImport : public TforCustomWizard {
    Q_OBJECT
public:
    // The session is borrowed for the wizard's life.
    explicit TforObjectsImport(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforObjectsImport() override;

    // The report of the run (after the last page).
    const TImportReport& Report() const { return report_; }
    // Where the browse button's choice comes from; a test sets it.
    std::function<TPath()> ChooseFile;

    QLineEdit* edFile;
    QPushButton* bbtnBrowse;
    std::array<QCheckBox*, ikCount> cbKinds{};
    QLabel* lblPasswords;
    QLineEdit* edSeparator;
    QLineEdit* edComment;
    QComboBox* cbObjectTypes;
    QStackedWidget* pcPosObjTypes;
    std::array<std::vector<QSpinBox*>, ikCount> nePositions;
    std::array<QLabel*, ikCount> lblExamples{};
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    std::vector<int> Positions(TImportKind kind) const;
    void ShowExample(TImportKind kind);
    void cbUsersClick();
    bool CheckKinds();
    bool CheckSeparators();
    bool CheckPositionPages();
    void Run();
    void ShowReport();

    TFirewallSession* session_;
    TImportSettings settings_;
    TImportReport report_;
    bool shown_ = false;
};

// Runs the wizard on the session; false when it was cancelled (or failed
// with an error), true after a run, also when lines failed.
bool ShowObjectsImportWizard(TFirewallSession* session);
