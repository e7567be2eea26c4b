#pragma once

class QTreeView;
class QWidget;

// Places a top-level window in the middle of the available area of its
// screen (the screen under the cursor on a virtual desktop), as the toolkit
// places a dialog without a parent, keeping it inside the area.
void centerOnScreen(QWidget* widget);

// Expands every item of the view, each before its children.
void expandAllItems(QTreeView* view);
