#pragma once

// Routines of the console's module menu. A menu item is a QAction; its
// sub-items are the actions of its menu (none without a menu), and its image
// index is the integer property kMenuImageIndexProperty, which the menu
// maps to the picture of the console's image list.

class QAction;

inline constexpr const char* kMenuImageIndexProperty = "ImageIndex";

// The image index of the item; with a depth other than 0 first that of each
// sub-item, from the last to the first, with depth - 1.
void SetMenuImageIndex(QAction* item, int imageIndex, int depth);
// Enables the item exactly when it has at least one sub-item; with a depth
// other than 0 first does so for each sub-item, from the last to the first,
// with depth - 1.
void EnableMenuByContent(QAction* item, int depth);
// Whether the global configuration is shown: always in global mode (the
// setting is not read then), otherwise the user setting
// "ShowGlobalConfiguration" (default false).
bool IsGlobalConfigurationShown(bool globalMode);
