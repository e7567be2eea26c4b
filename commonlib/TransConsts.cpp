/*
 * Keeps the built-in English texts beside their translations and finds them by English wording or
 * HTTP status code. The two tables are made on first use with empty values; TranslateCommonConsts
 * fills both, InitTransConstsTexts the second alone. A lookup made before that gives an empty
 * string. Lookups return references into the tables, so a reference kept by a caller shows the new
 * wording after a later translation run.
 */
#include "commonlib/TransConsts.h"

#include "commonlib/TranslationLookup.h"

#include <stdexcept>
#include <vector>

namespace {

// English is only a view, so it must refer to text that lasts as long as the program, as the
// literals and the licence array do. It serves both as the lookup key and as the source for
// translation.
struct TBuiltInText {
    std::string_view English;
    int HttpStatus; // the status code it names, 0 for the other texts
    std::string Value;
};

// The whole markup is the lookup key, so a caller of CommonText must pass exactly this text. Both
// %s places are still unfilled when it is translated.
const char kLicenceAgreement[] =
    "<html><body><h3>Licence agreement</h3>"
    "<p>%s is licensed, not sold, for use on the appliances and workstations of your organisation. "
    "By installing or using %s you accept the terms of this agreement.</p>"
    "<p>You may not copy, modify, rent or distribute the software except as these terms allow. "
    "The software is provided as it is, without warranty of any kind, to the extent the law permits.</p>"
    "</body></html>";

// The table is a static inside the function, so it is built once, at the first call, and is ready
// even for a caller that runs during static initialisation of another source file.
std::vector<TBuiltInText>& group1()
{
    static std::vector<TBuiltInText> texts = [] {
        std::vector<TBuiltInText> list;
        for (std::string_view english : std::initializer_list<std::string_view>{
                 "Bytes", "KB", "MB", "GB", "TB", "PB", "bits", "Kbits", "Mbits", "Gbits", "Tbits", "Pbits", "s", "m", "h",
              "days", "weeks", "years", "d", "w", "y", "Select a directory", "Open a file", "Invalid IP address.",
              "Invalid IP V6 address.", "This address book is limited to %d entries.", "%s not allowed.", "Monday",
              "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Today", "Yesterday", "Tomorrow",
              "Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years", "<Choose object>", "Name", "Address",
              "User name", "Serial number", "<All>"})
            list.push_back({english, 0, std::string()});
        return list;
    }();
    return texts;
}

// Built like group1, but kept apart so that InitTransConstsTexts can translate it without touching
// the first table. The status texts stand in it with their codes, so they can be found by code as
// well as by wording.
std::vector<TBuiltInText>& group2()
{
    static std::vector<TBuiltInText> texts = [] {
        std::vector<TBuiltInText> list;
        for (std::string_view english : std::initializer_list<std::string_view>{
                 "&More >>", "<< &Less", "&Next >", "< &Previous", "&Cancel", "&Close", "&Finish", "&OK", "&Initialize",
              "&Send", "Step %d of %d", "%d item(s)", "&Yes", "Yes to a&ll", "&No", "&Abort", "&Ignore", "&Save",
              "&Replace", "&Use", "&Enqueue", "&Overwrite", "Warning", "Error", "Information", "Confirmation", "",
              "Do not display this message again", "%s of total memory.", "%s of available memory.",
              "%s of memory used.", "Using %d%% of memory.", "i18n built-in support (%d bytes char).",
              "Char %s is not allowed in password!", "Administration command result :",
              "<u>Administration command result :</u>", "Code: %s\rCategory: %s\rMessage: %s",
              "<b>Code</b>: %s<br><b>Category</b>: %s<br><b>Message</b>: %s", "File already exists, overwrite ?",
              "Error while removing file %s", "Error while copying file %s", "Copying %s", "Removing %s", "Name: ",
              "Comment: ", "Value: ", "Members: ", std::string_view(kLicenceAgreement)})
            list.push_back({english, 0, std::string()});
        // Only this array goes when the table is built; the views copied from it refer to
        // literals, which stay. A code not listed here, such as 418, gets the empty text from
        // HttpStatusText.
        const std::pair<int, std::string_view> statuses[] = {
            {100, "Continue."},
            {101, "Switching protocols."},
            {102, "Processing."},
            {200, "Ok."},
            {201, "Created."},
            {202, "Accepted."},
            {203, "Non authoritative."},
            {204, "No content."},
            {205, "Reset content."},
            {206, "Partial content."},
            {207, "Multi status."},
            {300, "Multiple choices."},
            {301, "Moved permanently."},
            {302, "Page not found !!!."},
            {303, "See other."},
            {304, "Not modified."},
            {305, "Use proxy."},
            {307, "Temporary redirect."},
            {400, "Bad request."},
            {401, "Unauthorized."},
            {402, "Payment required."},
            {403, "forbidden."},
            {404, "Not found."},
            {405, "Method not allowed."},
            {406, "Not acceptable."},
            {407, "Proxy authentication required."},
            {408, "Request time out."},
            {409, "Conflict."},
            {410, "Gone."},
            {411, "Length required."},
            {412, "Precondition failed."},
            {413, "Request entity too large."},
            {414, "Request URI too long."},
            {415, "Unsupported media type."},
            {416, "Range not satisfiable."},
            {417, "Expectation failed."},
            {422, "Unprocessableentity."},
            {423, "Locked."},
            {424, "Failed dependency."},
            {426, "Upgrade required."},
            {500, "Internal server error."},
            {501, "Not implemented."},
            {502, "Bad gateway."},
            {503, "Service unavailable."},
            {504, "Gateway time out."},
            {505, "Version not supported."},
            {506, "Variant also varies."},
            {507, "Insufficient storage."},
            {510, "Not extended."},
        };
        for (const auto& [code, english] : statuses)
            list.push_back({english, code, std::string()});
        return list;
    }();
    return texts;
}

void translate(std::vector<TBuiltInText>& group)
{
    // Each run starts from the English text and not from the former Value, so it can be repeated,
    // for instance after a change of language, without translating a translation. Value is
    // replaced in place and the table does not grow.
    for (TBuiltInText& text : group)
        text.Value = TranslateResourceString(std::string(text.English));
}

} // namespace

// Monday comes first. These letters belong to neither table, so the translation runs leave them as
// they are.
const std::array<std::string_view, 7> DayInitials{"M", "T", "W", "T", "F", "S", "S"};

void TranslateCommonConsts()
{
    translate(group1());
    InitTransConstsTexts();
}

void InitTransConstsTexts()
{
    translate(group2());
}

// Compares the exact wording, case included, as "Days" and "days" are separate entries. The
// reference stays valid for the rest of the program because no entry is added or removed once the
// tables are built. A wording in neither table throws instead of giving an empty text.
const std::string& CommonText(std::string_view english)
{
    for (auto* group : {&group1(), &group2()})
        for (const TBuiltInText& text : *group)
            if (text.English == english)
                return text.Value;
    throw std::out_of_range("not a built-in text: " + std::string(english));
}

const std::string& HttpStatusText(int code)
{
    // Static, so that the reference returned for an unknown code outlives the call.
    static const std::string none;
    for (const TBuiltInText& text : group2())
        if (code != 0 && text.HttpStatus == code)
            return text.Value;
    return none;
}
