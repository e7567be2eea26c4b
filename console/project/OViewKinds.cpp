/*
 * Turns view kinds into saved names and back through one table indexed by the enum's value, and
 * finds a kind's translated caption by its offset.
 */
#include "console/project/OViewKinds.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <array>

namespace {

// In the order of TViewType: a kind's value is its index here.
constexpr std::array<std::string_view, 5> ViewTypeNames{"Flat", "Topological", "Task", "Manager", "None"};

} // namespace

std::string ViewTypeName(TViewType kind)
{
    return std::string(ViewTypeNames.at(kind));
}

TViewType ViewTypeFromName(std::string_view name)
{
    for (size_t kind = 0; kind < ViewTypeNames.size(); ++kind)
        if (SameText(ViewTypeNames[kind], name))
            return static_cast<TViewType>(kind);
    return vtNone;
}

std::string DefaultViewCaption(TViewType kind)
{
    // vtTask is 2, so its caption is message 1334.
    return kind == vtNone ? std::string() : GlobalTranslationContainer().GetMessage(1332 + kind);
}
