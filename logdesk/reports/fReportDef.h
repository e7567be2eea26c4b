#pragma once

// "Report definition": one report of the automatic reports: its title and
// comment, the period it analyses, when it runs, the appliances it covers,
// its sections in order, and how it is delivered.

#include "compo/BasicForm.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;
class TConnAutoReport;
class TDeliveryChoice;
class TDeliveryPages;
class TLogdeskConfiguration;
class TReportCriteria;

class TforReportDef : public TforBasic {
    Q_OBJECT
public:
    enum TDelivery { GlobalConfiguration = 0, LocalFiles = 1, ByMail = 2, ByFtp = 3 };

    // appliances: the names the service's database holds.
    TforReportDef(TConnAutoReport& link, const TStringList& appliances, TLogdeskConfiguration& settings,
                  int32_t number, QWidget* owner = nullptr);
    ~TforReportDef() override;

    // The day the schedule is computed from (today unless a caller sets another).
    TDateTime Today;

    QLabel* labNumber;
    QLineEdit* edTitle;
    QTabWidget* pcReport;
    QWidget* tsGeneral;
    QSpinBox* seMultiPeriode;
    QComboBox* cbPeriodeAnalysed;
    QComboBox* cbFrequency;
    QLabel* labThe;
    QSpinBox* seDayFrequency;
    QComboBox* cbWeekDayName;
    QTimeEdit* dtpFrequency;
    QListWidget* lbFirewall;
    QLabel* labNextExecute;
    QLabel* labPeriodComputed;
    QLabel* labLastExecute;
    QPushButton* bResetDate;
    QWidget* tsComment;
    QPlainTextEdit* memComment;
    QWidget* tsSections;
    QTreeWidget* dtlSections;
    QPushButton* bAddSection;
    QPushButton* bDeleteSection;
    QPushButton* bModifySection;
    QWidget* tsSend;
    TDeliveryChoice* rgHowToSend;
    TDeliveryPages* pcMethodeSending;

    // Rebuilds the report's sections from the grid, in the grid's order
    // (after a drag, for instance).
    void SectionsFromGrid();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void FormShow();
    void ScheduleControls();
    void ChangeRule();
    void Store();
    void Refresh();
    void OkRule();
    void FillSections();
    void rgHowToSendClick(int index);
    void bResetDateClick();
    void bAddSectionClick();
    void bModifySectionClick();
    void bDeleteSectionClick();

    TConnAutoReport& link_;
    TStringList appliances_;
    TLogdeskConfiguration& settings_;
    int32_t number_;
    std::unique_ptr<TReportCriteria> report_;
    QString caption_;
    bool loaded_ = false;
    bool shown_ = false;
};
