/*
 * Steps a family's current page and marks the direction; a page count arriving during a forward
 * move is ignored, so the current page isn't reset.
 */
#include "logdesk/data/LogPage.h"

bool TLogPage::GotoPage(TLog type, int page)
{
    TSlot& slot = Of(type);
    if (page == slot.CurrentPage)
        return false;
    const bool forward = page > slot.CurrentPage;
    // From page 2 towards 5, this gives 3.
    slot.CurrentPage += forward ? 1 : -1;
    slot.NextPage = forward;
    slot.PreviousPage = !forward;
    return true;
}

void TLogPage::SetPageCount(TLog type, int count)
{
    TSlot& slot = Of(type);
    if (slot.NextPage)
        return;
    slot.PageCount = count;
    slot.CurrentPage = 1;
}

std::string TLogPage::Text(TLog type) const
{
    return "Page " + std::to_string(CurrentPage(type)) + " / " + std::to_string(PageCount(type));
}

