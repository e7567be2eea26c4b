#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"

// The sort and filter proxy of the interfaces table: the type by its full
// text, the rates by value, the others in natural order of their texts.
class InterfacesSortModel : public ClientListSortModel<InterfacesModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
