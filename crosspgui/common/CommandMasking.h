#pragma once

#include <QString>

// A command line with its secrets replaced by "<hidden>", by the rule of the
// first hidden command it starts with (followed by a blank, any letter case);
// other lines come back unchanged. Used wherever a command is logged or kept.
QString maskSecrets(const QString& command);
