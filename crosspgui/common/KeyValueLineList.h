#pragma once

#include "crosspgui/common/KeyValueLine.h"

#include <QList>

// One KeyValueLine for each non-blank line of a multi-line body.
class KeyValueLineList : public QList<KeyValueLine>
{
public:
    void parse(const QString& text, bool clearFirst);
};
