#include "crosspgui/data/MonObject.h"

MonObject::~MonObject() = default;
