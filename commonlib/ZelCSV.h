#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/ObjectList.h"
#include "commonlib/StringList.h"

#include <memory>
#include <string>

// One row of a CSV table: its field values in order, and the comment after them.
class TZelCSVItem : public TStringList {
public:
    std::string Comment;
};

// A comma-separated text table with optional quoting and a comment per line.
class TZelCSV : public TObjectList<TZelCSVItem> {
public:
    char Separator = ',';
    char CommentChar = '#';
    char QuoteChar = '"';
    // The file is written readable and writable by its owner only (it holds secrets).
    bool OwnerOnly = false;
    // The raw lines of the last file read.
    TStringList Lines;

    bool LoadFromFile(const TPath& fileName);
    // Reads up to maxLines lines (0 or less: all) into Lines, then ParseLines. False when
    // the file cannot be read: LastError() tells why, Lines holds what was read, the rows stay.
    bool LoadLinesFromFile(const TPath& fileName, int maxLines);
    const std::string& LastError() const { return lastError_; }
    void ParseLines();
    std::unique_ptr<TZelCSVItem> ParseLine(const std::string& line) const;
    // Writes firstLine (when not empty), then one line per row. Throws std::runtime_error.
    void SaveToFile(const TPath& fileName, const std::string& firstLine) const;
    TZelCSVItem* GetItem(int index) const { return TObjectList<TZelCSVItem>::GetItem(index); }

    std::string QuoteField(const std::string& value) const;
    std::string DoubleQuotes(const std::string& text) const;
    std::string UndoubleQuotes(const std::string& text) const;
    std::string UnquoteField(const std::string& text) const;
    // The fields of a line's data part as they stand in the file (still quoted).
    TStringList SplitFields(const std::string& text) const;

private:
    // Where the line's comment starts: the first comment character outside a
    // quoted field; npos for none.
    size_t FindComment(const std::string& line) const;
    size_t FindClosingQuote(const std::string& text) const;
    std::string lastError_;
};
