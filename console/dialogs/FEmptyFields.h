#pragma once

// "List of empty fields": the appliances for which an external tool was not
// started, each with the macros of the tool's options it has no value for.

#include "compo/BasicForm.h"

#include <string>
#include <vector>

class QTreeWidget;

class TforEmptyFields : public TforBasic {
    Q_OBJECT
public:
    explicit TforEmptyFields(QWidget* owner = nullptr);

    // One row per appliance: its name and its empty fields.
    void Fill(const std::vector<std::string>& names, const std::vector<std::string>& fields);

    QTreeWidget* Grid;
};

// Shows the window modally; true when it closed with OK.
bool ShowEmptyFields(const std::vector<std::string>& names, const std::vector<std::string>& fields,
                     QWidget* owner = nullptr);
