#pragma once

// The module list window: every module library of the program folder
// ("*.so") with its version record.

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <string>

class QTreeWidget;

class TforModuleList : public TforBasic {
    Q_OBJECT
public:
    enum Column { colFile = 0, colVersion = 1, colProduct = 2 };

    // The libraries of folder, by name.
    explicit TforModuleList(const TPath& folder, QWidget* owner = nullptr);

    QTreeWidget* lvModules;

    // The window of the program folder, modally.
    static void Launch();
};
