#pragma once

#include <QIcon>
#include <QObject>

#include "crosspgui/data/ViewCodes.h"

struct MenuItem;

// The table behind the main window's tree of views, and the text and icon of
// each of its items. A row's id is its view-type code; its flag is 1 when this
// program has the view's window and 0 while it has not, so that the main
// window never enables or opens it.
class MainMenu : public QObject, public ViewCodes {
    Q_OBJECT
public:
    // The static table, ended by a row of id 0.
    static MenuItem* table();
    // True when the row of that code, at any level, has the flag of a view
    // whose window this program has.
    static bool hasWindow(qint32 code);
    // The 48 x 32 icon of a view; the generic icon (and a warning) for any other code.
    static QIcon icon(qint32 code);
    // The translated text of a view, "non defined resource" for an unknown code.
    static QString text(qint32 code);

public slots:
    void on_treeWidgetMenu_setResources(MenuItem* menu);
};
