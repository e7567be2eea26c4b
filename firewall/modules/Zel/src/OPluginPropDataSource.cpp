/*
 * Presents the parameters of one plugin as a table model and cleans the values typed for them. For
 * display, data finds the parameter of the row and GetValue turns one of its fields into text or a
 * bool, using the two value lists that FillCipherStrengths and FillDataLevels fill. For edits,
 * setData passes the text to SetValue, which tests it for use in a command before writing it into
 * the parameter. The model only borrows the lists and the parameters, so changes made to them
 * elsewhere become visible through SetParams or Refresh.
 */
#include "firewall/modules/Zel/src/OPluginPropDataSource.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <cctype>
#include <limits>

using OZEL::TPluginParamItem;
using OZEL::TSimpleList;

namespace {

constexpr size_t kTextLimit = 128;

std::string Translated(const std::string& text)
{
    // A failed translation gives back the text itself, so the grid still shows a name.
    try {
        return TranslateResourceString(text);
    } catch (const ETranslatorException&) {
        return text;
    }
}

} // namespace

void FillCipherStrengths(TSimpleList& list, const TTranslate& translate)
{
    list.Clear();
    // The values are single bits, so one number can hold several strengths: 20 is 4 + 16 and
    // CipherStrengthNames shows it as "Weak, Strong".
    list.AddItem(translate("Unknown cipher"), translate("Unknown"), 1);
    list.AddItem(translate("NULL cipher"), translate("Null"), 2);
    list.AddItem(translate("Weak cipher (RC4-40, DES-40, etc.)"), translate("Weak"), 4);
    list.AddItem(translate("Common cipher (DES, RC4-64, etc.)"), translate("Common"), 8);
    list.AddItem(translate("Strong cipher (AES-128, etc.)"), translate("Strong"), 16);
}

void FillDataLevels(TSimpleList& list, const TTranslate& translate)
{
    list.Clear();
    // GetValue finds a level at position value - 1, so the numbers must go on rising by one from 1
    // in this order.
    list.AddItem(translate("No data analysis"), std::string(), 1);
    list.AddItem(translate("All data are analysed"), std::string(), 2);
    list.AddItem(translate("Fixed amount of data is analysed"), std::string(), 3);
}

std::string CipherStrengthNames(const TSimpleList& strengths, int64_t value)
{
    std::string names;
    for (int i = 0; i < strengths.Count(); ++i) {
        const OZEL::TSimpleListItem* strength = strengths.Item(i);
        // All bits of an entry have to be set in value, not just one of them.
        if ((value & strength->Value) == strength->Value)
            names += (names.empty() ? "" : ", ") + strength->Text2;
    }
    return names;
}

bool TryClampedValue(const TPluginParamItem& param, int64_t& value)
{
    try {
        // When a conversion raises, the assignment does not happen and value keeps its former
        // content.
        value = param.ClampedValue();
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

std::string PluginIntegerValue(const std::string& typed, const TPluginParamItem* param)
{
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    // Every character that is no digit is skipped, a minus sign too, so "-1a2" gives 12.
    for (const char c : typed)
        if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            // More digits than 64 bits hold stay at the largest value.
            value = value > (top - digit) / 10 ? top : value * 10 + digit;
        }
    // The bounds apply after the digits are read, so a text without digits becomes 0 and is then
    // raised to a minimum of 5, for example.
    if (param) {
        try {
            if (value < param->GetMin())
                value = param->GetMin();
            else if (value > param->GetMax())
                value = param->GetMax();
        } catch (const EConvertError&) {
            // A bound that is no number bounds nothing.
        }
    }
    return std::to_string(value);
}

std::string PluginTextValue(const std::string& typed)
{
    std::string kept;
    // The limit is applied before the filter, so characters that are dropped still use up part of
    // the 128.
    for (const char c : typed.substr(0, kTextLimit)) {
        const auto u = static_cast<unsigned char>(c);
        // The ASCII test comes first because isalnum depends on the locale and might accept
        // accented letters there.
        if (u < 0x80 && (std::isalnum(u) || c == ',' || c == '-' || c == '.'))
            kept += c;
    }
    return kept;
}

TPluginPropDataSource::TPluginPropDataSource(const TSimpleList& strengths, const TSimpleList& levels,
                                             QObject* parent)
    : QAbstractTableModel(parent)
    , strengths_(strengths)
    , levels_(levels)
{
}

void TPluginPropDataSource::SetParams(OZEL::TPluginParamList* params)
{
    // The swap happens inside a model reset, so that views drop their indexes into the old list
    // before they read the new one.
    beginResetModel();
    params_ = params;
    endResetModel();
}

void TPluginPropDataSource::Refresh()
{
    // An empty reset makes the views read every row again after the parameters were changed
    // outside the model.
    beginResetModel();
    endResetModel();
}

TPluginParamItem* TPluginPropDataSource::Param(int row) const
{
    // Having no list and having a row outside it both give null, which data, setData and flags
    // test for.
    return params_ && row >= 0 && row < params_->Count() ? params_->GetItem(row) : nullptr;
}

QVariant TPluginPropDataSource::GetValue(const TPluginParamItem* param, int column) const
{
    if (!param || param->Name.empty())
        return {};
    switch (column) {
    case ColumnName:
        return AnsiToQString(Translated(param->Name));
    case ColumnCategory:
        return AnsiToQString(param->Transport);
    case ColumnHelp:
        return AnsiToQString(Translated(param->Description));
    case ColumnID:
        return AnsiToQString(param->Name);
    case ColumnValue: {
        int64_t value = 0;
        // When the value or a bound is no number, the test fails and the raw text is returned
        // further down.
        if (SameText(param->Name, "CipherLevel") && TryClampedValue(*param, value))
            return AnsiToQString(CipherStrengthNames(strengths_, value));
        if (SameText(param->Name, "PlainData") && TryClampedValue(*param, value)) {
            // Levels count from 1 and positions from 0: value 2 shows the second entry, and a
            // value without an entry shows its raw text.
            const OZEL::TSimpleListItem* level = levels_.Item(int(value - 1));
            return AnsiToQString(level ? level->Text1 : param->Value);
        }
        if (param->Kind == OZEL::ParamBoolean)
            return param->AsBoolean();
        return AnsiToQString(param->Value);
    }
    default:
        return QString();
    }
}

bool TPluginPropDataSource::SetValue(TPluginParamItem* param, int column, const QVariant& value)
{
    if (!param || column != ColumnValue)
        return false;
    const std::string text = value.isNull() ? std::string() : QStringToAnsi(value.toString());
    try {
        // Called only for its check; the quoted result is dropped and the parameter keeps the
        // plain text.
        QuoteCommandField(param->Name, text);
    } catch (const ECommandValueError& error) {
        if (OnRefused)
            OnRefused(error.what());
        return false;
    }
    param->Value = text;
    return true;
}

int TPluginPropDataSource::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent gives 0.
    return parent.isValid() || !params_ ? 0 : params_->Count();
}

int TPluginPropDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPluginPropDataSource::data(const QModelIndex& index, int role) const
{
    const TPluginParamItem* param = Param(index.row());
    if (!param)
        return {};
    const bool boolean = index.column() == ColumnValue && param->Kind == OZEL::ParamBoolean;
    if (boolean) {
        // A check box, without a text.
        if (role == Qt::CheckStateRole)
            return GetValue(param, ColumnValue).toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? GetValue(param, ColumnValue) : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return GetValue(param, index.column());
    if (role == Qt::ToolTipRole && index.column() == ColumnHelp)
        return GetValue(param, ColumnHelp);
    return {};
}

bool TPluginPropDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TPluginParamItem* param = Param(index.row());
    if (!param)
        return false;
    QVariant stored = value;
    // A tick becomes the word that a Boolean parameter stores, and it then takes the same checked
    // way through SetValue as a typed text.
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked ? "True" : "False";
    else if (role != Qt::EditRole)
        return false;
    // After a refusal no dataChanged is sent, since the parameter still holds its old value.
    if (!SetValue(param, index.column(), stored))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TPluginPropDataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const TPluginParamItem* param = Param(index.row());
    // Boolean cells are tickable but not editable, so no text editor opens over the check box.
    if (param && index.column() == ColumnValue)
        flags |= param->Kind == OZEL::ParamBoolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QVariant TPluginPropDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The captions follow the order of TColumn; a new column needs its caption at the same
    // position.
    static const char* const captions[ColumnCount] = {"Property", "Category", "Value", "Help", "ID"};
    return section >= 0 && section < ColumnCount ? AnsiToQString(Translated(captions[section])) : QVariant();
}
