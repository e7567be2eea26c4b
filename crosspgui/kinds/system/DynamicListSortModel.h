#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of a dynamic address list: every column in
// natural order of its texts.
class DynamicListSortModel : public GenericSortModel
{
public:
    using GenericSortModel::GenericSortModel;
};
