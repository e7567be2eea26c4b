#pragma once

#include <QHash>
#include <QString>

// Fills table (emptied first) from answer lines "<number>="<name>"": the
// number read as a decimal integer (0 when it is not one), the name without
// its surrounding double quotes (an "=" in it is kept); a later line of the same number wins, a
// line without name adds nothing.
void readNumberedNames(const QString& text, QHash<int, QString>& table);
