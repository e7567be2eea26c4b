#pragma once

// Appliance lists in delimited text files: one line per client, one field per
// column (a client property), in the column order the user chose.

#include "commonlib/ZelCSV.h"

#include <string>
#include <vector>

class TClient;
class TProject;

struct TClientFileColumn {
    std::string Name;   // a client property name
    bool Visible = true;
};

// The 20 property columns of a client, in their default order, all visible.
std::vector<TClientFileColumn> DefaultClientFileColumns();
// "Password" and "SuperviseGenerationPassword".
bool IsPasswordColumn(const std::string& name);
// A field separator may not be "#", ".", a digit or a letter.
bool IsClientFileSeparatorAllowed(char c);

// One row per client: per column its macro value (lines joined by two
// blanks), or an empty field for a hidden column.
void BuildClientTable(const std::vector<const TClient*>& clients, const std::vector<TClientFileColumn>& columns,
                      TZelCSV& table);
// A new client per row with at least one field: field j sets the property of
// column j. Only clients with name, address, login and password are added to
// the project; the number added is returned.
int ImportClientRows(const TZelCSV& table, const std::vector<TClientFileColumn>& columns, TProject& project);
