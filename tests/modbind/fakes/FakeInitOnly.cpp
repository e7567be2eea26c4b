// A module library that has InitModule and nothing else of its binding's list.

#include "tests/modbind/fakes/FakeRecord.h"

extern "C" void InitModule()
{
    FakeRecord("InitModule");
}
