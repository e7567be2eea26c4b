#include "commonlib/glossaConsts.h"

// The English texts until a translation replaces them.
std::array<std::string, 6> ByteUnitTexts{"Bytes", "KB", "MB", "GB", "TB", "PB"};
std::array<std::string, 6> BitUnitTexts{"bits", "Kbits", "Mbits", "Gbits", "Tbits", "Pbits"};
std::array<std::string, 9> DurationUnitTexts{"s", "m", "h", "days", "weeks", "years", "d", "w", "y"};
