/*
 * Translates appliance model names into numbers and numbers into model sizes through one constant
 * table. A row's position is its model number, so a row put in between would renumber the ones
 * behind it. StrToFirewallModel searches the names copied from the table, and FirewallModelFamily
 * reads the size from the row itself. Row 0 stands for the unknown model, and both functions
 * answer 0 when they find nothing.
 */
#include "fwmodels/FirewallModels.h"

#include <cstddef>
#include <cstdint>

namespace {

struct TFirewallModel {
    std::string_view name;
    uint8_t family;   // index into ModelSizeNames
};

// Older models first, then the current generations (64-bit hardware from 27 on).
constexpr std::array<TFirewallModel, 59> FirewallModels{{
    {"", 0},          {"TV50", 1},      {"TV100", 1},     {"TV200", 2},     {"TV300", 2},     {"TV500", 3},
    {"TV1000", 3},    {"TV2000", 4},    {"TV5000", 4},    {"TV10", 1},      {"TV30", 1},      {"TVU70", 1},
    {"TVU120", 1},    {"TVU250", 2},    {"TVU450", 2},    {"TVU800", 3},    {"TVU1100", 3},   {"TVU1800", 4},
    {"TVU2500", 4},   {"TVU6000", 4},   {"TVV", 5},       {"TVV50", 5},     {"TVV100", 5},    {"TVV200", 6},
    {"TVV500", 6},    {"TVV1000", 7},   {"TVV2000", 7},   {"TVS10", 8},     {"TVS20", 8},     {"TVS50", 8},
    {"TVM100", 9},    {"TVM200", 9},    {"TVM300", 9},    {"TVL500", 10},   {"TVL1000", 10},  {"TVL2000", 10},
    {"TVX3000", 11},  {"TVX5000", 11},  {"TVX10000", 11}, {"TVS15", 8},     {"TVS25", 8},     {"TVS45", 8},
    {"TVM120", 9},    {"TVM220", 9},    {"TVM320", 9},    {"TVL520", 10},   {"TVL1020", 10},  {"TVL2020", 10},
    {"TVX3020", 11},  {"TVX5020", 11},  {"TVX10020", 11}, {"TVX20000", 11}, {"TVX30000", 4},  {"TVV20", 5},
    {"TVV120", 5},    {"TVV220", 6},    {"TVV520", 6},    {"TVVX1", 3},     {"TVVX2", 3},
}};

// Copies the names row by row, so that names and families cannot drift apart. The size 59 also
// stands in the table and in the header and has to change with them.
constexpr std::array<std::string_view, 59> modelNames()
{
    std::array<std::string_view, 59> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = FirewallModels[i].name;
    return names;
}

// Blanks and control characters at both ends go.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

char upper(char c)
{
    // Only a to z are changed, whatever the user's locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The model names are plain ASCII.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

} // namespace

// The value is a constant expression, so the names are ready before any dynamic initialisation
// runs.
const std::array<std::string_view, 59> FirewallModelNames = modelNames();

int StrToFirewallModel(std::string_view name)
{
    const std::string_view wanted = trimmed(name);
    // Row 0 is left out, as its empty name is no model. " tvs10 " is trimmed, matches row 27 and
    // gives 27.
    for (size_t i = 1; i < FirewallModelNames.size(); ++i)
        if (sameText(FirewallModelNames[i], wanted))
            return static_cast<int>(i);
    return 0;
}

int FirewallModelFamily(int model)
{
    // Model 27 gives family 8; -1 and 59 lie outside the table and give 0.
    return model > 0 && model < static_cast<int>(FirewallModels.size()) ? FirewallModels[static_cast<size_t>(model)].family
                                                                          : 0;
}
