#pragma once

// The rows of the plugin parameter grid: one row per parameter of the shown
// plugin, with its translated name, its transport, its value (the SSL
// cipher strengths and data level by their names), its help and its name.
// Edited values go straight into the parameters. Also the value lists of the
// SSL plugin's two chosen parameters and the rules that clean what is typed
// into a parameter.

#include "firewall/modules/src/rules/OZEL.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>

using TTranslate = std::function<std::string(const std::string& english)>;

// The cipher strengths (description, short name, bit) and the data-analysis
// levels (description, level number), translated.
void FillCipherStrengths(OZEL::TSimpleList& list, const TTranslate& translate);
void FillDataLevels(OZEL::TSimpleList& list, const TTranslate& translate);
// The short names of the strengths whose bits value holds, joined by ", ".
std::string CipherStrengthNames(const OZEL::TSimpleList& strengths, int64_t value);
// The value within the parameter's bounds; false when the value or a bound is no number.
bool TryClampedValue(const OZEL::TPluginParamItem& param, int64_t& value);

// What an integer parameter keeps of a typed text: its digits as a decimal
// number (0 without digits), raised to the minimum or lowered to the maximum
// of param when given.
std::string PluginIntegerValue(const std::string& typed, const OZEL::TPluginParamItem* param);
// What a text parameter keeps: of the first 128 characters, the digits,
// ASCII letters, ",", "-" and ".".
std::string PluginTextValue(const std::string& typed);

class TPluginPropDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { ColumnName, ColumnCategory, ColumnValue, ColumnHelp, ColumnID, ColumnCount };

    // The lists are the window's and outlive the source.
    TPluginPropDataSource(const OZEL::TSimpleList& strengths, const OZEL::TSimpleList& levels,
                          QObject* parent = nullptr);

    // None: no rows. The list is not owned; the grid is refreshed.
    void SetParams(OZEL::TPluginParamList* params);
    OZEL::TPluginParamList* Params() const { return params_; }
    // The parameter of a row; none outside the list.
    OZEL::TPluginParamItem* Param(int row) const;

    // A Boolean parameter's value is a bool, every other value a text.
    QVariant GetValue(const OZEL::TPluginParamItem* param, int column) const;
    // The value text of the Value column; a text that cannot go into a command
    // line is refused (OnRefused names the parameter) and nothing changes.
    bool SetValue(OZEL::TPluginParamItem* param, int column, const QVariant& value);
    void Refresh();

    std::function<void(const std::string& message)> OnRefused;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const OZEL::TSimpleList& strengths_;
    const OZEL::TSimpleList& levels_;
    OZEL::TPluginParamList* params_ = nullptr;
};
