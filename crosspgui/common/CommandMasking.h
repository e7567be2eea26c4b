#pragma once

#include <QString>

// A command line with its secrets replaced by "<hidden>", by the rule of the
// first hidden command it starts with (followed by a blank, any letter case);
// other lines come back unchanged. Used wherever a command is logged or kept.
QString maskSecrets(const QString& command);

// An answer with the values of its secret keys ("password", "key", "bkey",
// any letter case) replaced by "<hidden>".
QString maskAnswerSecrets(const QString& answer);
