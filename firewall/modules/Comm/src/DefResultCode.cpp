#include "firewall/modules/Comm/src/DefResultCode.h"

#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>

const std::array<TResponseCategoryRecord, ResponseCategoryCount> ResponseCategories { {
    { "Unknown", -1, false },
    { "100", 100, true },
    { "101", 101, false },
    { "Download with CRC error", -4, false },
    { "102", 102, true },
    { "103", 103, true },
    { "104", 104, true },
    { "110", 110, true },
    { "111", 111, false },
    { "200", 200, true },
    { "201", 201, false },
    { "202", 202, true },
    { "203", 203, true },
    { "204", 204, true },
    { "205", 205, true },
    { "206", 206, true },
    { "Connection dropped", -2, false },
    { "Read timeout", -3, false },
    { "File do not exists", -5, false },
} };

int32_t ResponseNumberOf(TResponseCategory category)
{
    const size_t index = CategoryIndex(category);
    return index < ResponseCategories.size() ? ResponseCategories[index].Number : -1;
}

bool SurvivesLostConnection(TResponseCategory category)
{
    return category == Category::Bye || category == Category::NoLonger || category == Category::ReadTimeout;
}

bool IsStatusLine(std::string_view line)
{
    const int32_t number = GetResponseCode(line);
    const bool known = std::any_of(ResponseCategories.begin(), ResponseCategories.end(),
        [number](const TResponseCategoryRecord& r) { return r.Number == number; });
    if (!known)
        return false;
    const std::string upper = UpperCaseStr(line);
    return upper.find(" CODE=") != std::string::npos && upper.find(" MSG=") != std::string::npos;
}

TResponseCategory CategoryOfLine(std::string_view line)
{
    for (size_t i = 0; i < ResponseCategories.size(); ++i) {
        const std::string_view name = ResponseCategories[i].Name;
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ' ')
            return CategoryAt(i);
    }
    return Category::Unknown;
}
