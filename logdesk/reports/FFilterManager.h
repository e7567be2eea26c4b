#pragma once

// "Filter manager": the named log filters of a list (name, family and the
// conditions that must all hold), added, changed and removed on a copy that
// replaces the list on OK.

#include "compo/BasicList.h"

#include "logdesk/data/FilterLog.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

class TforFilterManager : public TforBasicList {
    Q_OBJECT
public:
    TforFilterManager(const TFilterLogList& list, QWidget* owner = nullptr);

    // The filters as edited.
    const TFilterLogList& Result() const { return list_; }

private:
    void Fill();
    void Edit(int index);
    void bDeleteClick();

    TFilterLogList list_;
};

// One filter: its name, family and conditions.
class TforFilterEdit : public TforBasic {
    Q_OBJECT
public:
    TforFilterEdit(const TFilterLog& filter, const TFilterLogList& others, QWidget* owner = nullptr);

    const TFilterLog& Result() const { return filter_; }

    QLineEdit* edName;
    QComboBox* cbLogType;
    QTableWidget* dxtConditions;

protected:
    bool CloseQuery(int result) override;

private:
    void AddCondition(const TFilterCondition& condition);
    void FillFields(int row);

    TFilterLog filter_;
    const TFilterLogList& others_;
};

// True when the manager closed with OK; the list then holds its filters.
bool ShowFilterManager(TFilterLogList& list, QWidget* owner = nullptr);
