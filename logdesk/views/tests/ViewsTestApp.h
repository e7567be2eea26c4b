#pragma once

#include "logdesk/views/LogdeskApplication.h"

// The test program's application object (the program's own kind).
TLogdeskApplication& ViewsTestApp();
