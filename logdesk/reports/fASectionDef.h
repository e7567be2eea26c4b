#pragma once

// "Section definition": one section of the automatic reports: the logs it
// analyses with a filter each, the criterion, how it is presented (with a
// preview drawn from sample data), and its comment.

#include "compo/BasicForm.h"

#include "logdesk/data/FilterLog.h"
#include "logdesk/data/LogModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class TConnAutoReport;
class TSectionCriteria;

class TforSectionDef : public TforBasic {
    Q_OBJECT
public:
    enum TProfile { MajorAlarm = 0, MinorAlarm = 1, Web = 2, Mails = 3, Ftp = 4, Custom = 5 };
    enum TStyle { BarGraph = 0, PieGraph = 1, NoGraph = 2 };
    // The preview shows at most this many items.
    static constexpr int kPreviewItems = 10;
    static constexpr const char* kAnyFilter = "<Any>";

    TforSectionDef(TConnAutoReport& link, int32_t number, QWidget* owner = nullptr);
    ~TforSectionDef() override;

    QLabel* labNumber;
    QLineEdit* edTitle;
    QTabWidget* pcSection;
    QWidget* tsDataSource;
    QComboBox* cbLogProfil;
    QTableWidget* dxtlLogs;
    QPushButton* bAddLog;
    QPushButton* bDeleteLog;
    QPushButton* bFilters;
    QWidget* tsContents;
    QComboBox* cbStyleGraph;
    QChartView* chPreview;
    QComboBox* cbPeriodePresentation;
    QComboBox* cbWhatData;
    QComboBox* cbTokenWhatData;
    QSpinBox* seNumberItems;
    QComboBox* cbSortBy;
    QWidget* tsComments;
    QPlainTextEdit* memComment;

    // The logs of the rows as shown ("Log", "Filter").
    std::vector<std::pair<std::string, std::string>> Rows() const;
    // The number of series or slices of the preview.
    int PreviewCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void FormShow();
    void ProfileRules(bool resetRows);
    void BuildCriteria();
    void AddRow(const std::string& log, const std::string& filter);
    void FillFilterChoices(int row);
    void UpdatePicture(int row);
    void LogChanged(int row);
    void bDeleteLogClick();
    void bFiltersClick();
    void DrawPreview();
    bool Validate();
    void Store();

    TConnAutoReport& link_;
    int32_t number_;
    std::unique_ptr<TSectionCriteria> section_;
    TListOfLogDef logModel_;
    TFilterLogList filterList_;
    int previousProfile_ = Custom;
    int lastPreviewCount_ = -1;
    bool shown_ = false;
    bool filling_ = false;
};

// Opens the editor on the section; true when it closed with OK.
bool ShowSectionEditor(TConnAutoReport& link, int32_t number, QWidget* owner = nullptr);

// The display names of the log families the model offers, in family order.
std::vector<std::string> OfferedLogNames(const TListOfLogDef& model);
// The family of a display name (trimmed, without regard to case); tlNone for none.
TLog LogTypeOfDisplayName(const TListOfLogDef& model, const std::string& name);
