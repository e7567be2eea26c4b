#include "commonlib/glossaConsts.h"

std::array<std::string, 6> ByteUnitTexts;
std::array<std::string, 6> BitUnitTexts;
std::array<std::string, 9> DurationUnitTexts;
