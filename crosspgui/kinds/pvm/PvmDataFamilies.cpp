/*
 * Fills the family table from the kept answer text, whatever id is passed.
 */
#include "crosspgui/kinds/pvm/PvmDataFamilies.h"

#include "crosspgui/common/NumberedNames.h"

void PvmDataFamilies::decode(int)
{
    readNumberedNames(text(), *this);
}
