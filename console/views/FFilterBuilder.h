#pragma once

// The filter builder of the flat view: conditions on columns, met all or
// any, opened from and saved to ".flt" files.

#include "console/views/OGridFilter.h"

#include "compo/BasicForm.h"

#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

class TforFilterBuilder : public TforBasic {
    Q_OBJECT
public:
    // columns: the columns offered with their captions, in that order.
    TforFilterBuilder(TFilterColumns columns, std::vector<QString> captions, QWidget* owner = nullptr);

    void SetFilter(const TGridFilter& filter);
    TGridFilter Filter() const;
    void AddCondition(const TFilterCondition& condition);
    int ConditionCount() const { return int(rows_.size()); }
    bool OpenFile(const TPath& fileName);
    bool SaveFile(const TPath& fileName);

    QComboBox* cbMatch;
    QPushButton *bAddCondition, *bClear, *bOpen, *bSaveAs;
    // The file names asked for; tests put their own in place.
    std::function<QString()> AskOpenName, AskSaveName;
    std::function<void(const std::string& message)> ShowError;

private:
    struct TRow {
        QComboBox* column;
        QComboBox* op;
        QLineEdit* value;
        QPushButton* remove;
    };
    void RemoveRow(QPushButton* remove);
    void Relayout();

    TFilterColumns columns_;
    std::vector<QString> captions_;
    QGridLayout* grid_;
    std::vector<TRow> rows_;
};
