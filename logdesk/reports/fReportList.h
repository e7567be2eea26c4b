#pragma once

// "Reports list": the reports of the definitions document with their enabled
// state, added, changed, deleted, imported, exported and run at once; every
// change is sent to the service.

#include "logdesk/reports/ReportLists.h"

#include "commonlib/StringList.h"

#include <string>

class TLogdeskConfiguration;

class TforReportList : public TforDefinitionList {
    Q_OBJECT
public:
    static constexpr int kEnabledColumn = 2;

    TforReportList(TConnAutoReport& link, const TStringList& appliances, TLogdeskConfiguration& settings,
                   QWidget* owner = nullptr);

    QPushButton* bExecuteNow;

    void ImportFrom(const TPath& path) override;
    void ExportTo(const TPath& path) override;

protected:
    void done(int result) override;
    void Fill() override;
    void bDeleteClick() override;

private:
    void Edit(int32_t number);
    void bExecuteNowClick();

    TStringList appliances_;
    TLogdeskConfiguration& settings_;
};
