#pragma once

// "Sections list": the sections of the definitions document, added, changed,
// deleted (and taken out of the reports that hold them), imported and
// exported; every change is sent to the service at once. The report editor
// also picks the sections to add from it.

#include "logdesk/reports/ReportLists.h"

#include <cstdint>
#include <string>
#include <vector>

class TConnAutoReport;

class TforSectionList : public TforDefinitionList {
    Q_OBJECT
public:
    explicit TforSectionList(TConnAutoReport& link, QWidget* owner = nullptr);

    // The number of the row focused at OK (0 without one).
    int32_t FocusedNumber() const { return focusedNumber_; }
    // The numbers deleted while the list was open, each followed by ",".
    const std::string& DeletedText() const { return deleted_; }

    void ImportFrom(const TPath& path) override;
    void ExportTo(const TPath& path) override;

protected:
    void done(int result) override;
    void Fill() override;
    void bDeleteClick() override;

private:
    void bAddClick();
    void bModifyClick();

    int32_t focusedNumber_ = 0;
    std::string deleted_;
};

// Shows the list; on OK the focused number (and the deleted text), 0 otherwise.
int32_t ShowSectionList(TConnAutoReport& link, std::string& deleted, QWidget* owner = nullptr);
