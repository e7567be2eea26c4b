#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/systemviews/SystemDiskModel.h"

// The sorted and filtered log disks: sizes by their byte counts, the other
// columns in natural order of their texts.
class SystemDiskSortModel : public ClientListSortModel<SystemDiskModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
