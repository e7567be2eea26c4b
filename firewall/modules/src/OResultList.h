#pragma once

// The result lines of one appliance answer and the table of response
// categories: names as the appliance writes them, trace descriptions and the
// sets the session layer tests against.

#include "firewall/modules/Comm/src/DefResultCode.h"

#include "commonlib/FileSystemName.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TResponseCategoryText {
    std::string_view Name;         // as the appliance and the protocol managers write it
    std::string_view Description;  // for the trace
};
extern const std::array<TResponseCategoryText, ResponseCategoryCount> ResponseCategoryTexts;

// The first category whose name equals name without regard to case; Unknown when none.
TResponseCategory ResponseCategoryFromName(std::string_view name);
// Its description; empty outside the table.
std::string_view ResponseCategoryDescription(TResponseCategory category);

// A command succeeded: a plain success or a warning ("100" to "111").
bool IsSuccessCategory(TResponseCategory category);
// Success without warning: Ok, Download, Upload, Bye, RebootNeeded.
bool IsPlainSuccessCategory(TResponseCategory category);
// Warning, Warnings.
bool IsWarningCategory(TResponseCategory category);
// DownloadCrcError, the appliance's errors ("200" to "206") and FileDoesNotExist.
bool IsErrorCategory(TResponseCategory category);

// The three parts of the low 32 bits of a result code.
struct TResultCodeParts {
    uint32_t Area = 0;     // bits 20 to 31
    uint32_t Number = 0;   // bits 8 to 19
    uint32_t SubCode = 0;  // bits 0 to 7
};
TResultCodeParts SplitResultCode(int64_t code);

// One result line of an answer.
class TResultItem {
public:
    // The code text is read as hexadecimal (0 when it does not read); the
    // category by its name.
    TResultItem(std::string_view codeText, std::string message, std::string_view categoryName);

    TResponseCategory Category = ::Category::Unknown;
    std::string Message;
    int64_t Code = 0;

    // The code in 8 upper-case hexadecimal digits.
    std::string GetCodeText() const;
};

// The results of one answer, in the order received.
class TResultList {
public:
    TResultList() = default;
    TResultList(const TResultList& other);
    TResultList& operator=(const TResultList& other);
    TResultList(TResultList&&) noexcept = default;
    TResultList& operator=(TResultList&&) noexcept = default;

    void AddResult(std::string_view codeText, std::string message, std::string_view categoryName);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // None outside 0 .. Count() - 1.
    const TResultItem* GetItem(int index) const;

    // Some item's code equals some given code on bits 8 to 31 of their low 32 bits.
    bool HasCode(std::initializer_list<int64_t> codes) const;
    bool HasCategory(std::initializer_list<TResponseCategory> categories) const;
    // The messages joined by separator, trimmed.
    std::string GetMessages(std::string_view separator) const;
    // The results for a message box: empty for an empty list.
    std::string AsHtml() const;

private:
    std::vector<std::unique_ptr<TResultItem>> items_;
};

// A result for display: with the code's area name when one is known,
// otherwise "message (CODE)".
std::string FormatResultItem(const std::string& message, int64_t code);
// The name of an area (three upper-case hexadecimal digits in the area-name
// list), trimmed; empty when unknown.
std::string GetCodeAreaName(uint32_t area);
// Loads the area names from fileName, or from the same name with the
// extension ".ENG" when that is missing; false when neither exists.
bool LoadCodeAreaNames(const TPath& fileName);
