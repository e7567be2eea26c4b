#pragma once

// The kinds of the console's views, with the place and state a view of each
// kind takes by default.

#include <cstdint>
#include <string>
#include <string_view>

enum TViewType : uint8_t { vtFlat, vtTopological, vtTask, vtManager, vtNone };

enum TViewWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

// Left, top, right, bottom; a negative left or top leaves the placement to the system.
struct TViewBounds {
    int32_t Left, Top, Right, Bottom;
    TViewWindowState State;
};

constexpr TViewBounds DefaultViewBounds(TViewType kind)
{
    switch (kind) {
    case vtFlat:
    case vtTopological:
        return {0, 0, 560, 350, wsMaximized};
    case vtTask:
        return {-1, -1, 890, 610, wsNormal};
    case vtManager:
        return {-1, -1, 880, 632, wsNormal};
    default:
        return {-1, -1, 560, 350, wsMaximized};
    }
}

// The kind's name in the saved views ("Flat", "Topological", "Task", "Manager", "None").
std::string ViewTypeName(TViewType kind);
// Without regard to case; any other name gives vtNone.
TViewType ViewTypeFromName(std::string_view name);
// The kind's default caption (messages 1332 to 1335; empty for vtNone).
std::string DefaultViewCaption(TViewType kind);
