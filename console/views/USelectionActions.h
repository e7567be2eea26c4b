#pragma once

// What the views' commands do with the selected project items.

#include "console/shell/UContextSelection.h"

class QWidget;
class TdmContextMenus;
struct TGetInfosEnvironment;
class TViewContext;

// The enabled appliances with an address among the selection, their
// information collected in the modal "Get infos" window; true when there was
// any to collect (the views refresh then), false with no window otherwise.
bool CollectInfosOfSelection(const TGetInfosEnvironment& environment, const TEntityVector& selection,
                             QWidget* owner = nullptr);

// Gives the views' "Infos" command to the main window's collection.
void InstallSelectionActions();

// A view's context menu reads the views' project and sessions, and runs the
// program's deployments, direct configurations and maintenance actions.
void InstallContextActions(TdmContextMenus& menus, TViewContext& views);
