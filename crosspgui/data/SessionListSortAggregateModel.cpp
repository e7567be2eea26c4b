#include "crosspgui/data/SessionListSortAggregateModel.h"
