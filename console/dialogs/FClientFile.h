#pragma once

// What the client-file export and import windows share: the separator and
// text-delimiter choices, the preview grid whose column order (changed by
// dragging the headers) is the field order in the file, and the
// information zone.

#include "console/project/OClientFile.h"

#include "compo/BasicForm.h"

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class TTranslator;
class TZelInfoZone;

class TforClientFile : public TforBasic {
    Q_OBJECT
public:
    explicit TforClientFile(QWidget* owner, const std::string& information);

    QGroupBox* gbSeparator;
    QRadioButton* rbComma;
    QRadioButton* rbSemicolon;
    QRadioButton* rbOtherChar;
    QLineEdit* edOtherChar;
    QComboBox* cbTextDelimiter;
    QTableWidget* grid;
    TZelInfoZone* izInfo;
    TTranslator* Translator;

    char Separator() const;
    char Delimiter() const;
    // The columns in their shown order, with their visibility.
    std::vector<TClientFileColumn> Columns() const;
    // The grid's columns made again from the defaults.
    void SetColumns(const std::vector<TClientFileColumn>& columns);
    // A cell's text (password cells are shown masked).
    void SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;

protected:
    // The choices changed: the preview is made again.
    virtual void OptionsChanged() {}
    QWidget* OptionsRow() const { return optionsRow_; }

private:
    QWidget* optionsRow_;
};
