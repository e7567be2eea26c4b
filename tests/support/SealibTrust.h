#pragma once

// The process's one sealib (loaded from the program folder), initialised with
// an emulator's certificate authority as a program's start-up does.

#include "securechannel/fwcrypto.h"
#include "tests/appliance/TestCa.h"
#include "tests/support/Plugin.h"

inline bool TrustEmulatorInSealib(const appliance::TestCa& ca)
{
    static TestPlugin sealib("libsealib.so");
    sealib.Get<int (*)(const char*)>("fw_libcrypto_init")(ca.caPath().c_str());
    fwcrypto_trust_t trust { ca.caSha1().c_str(), ca.rootNameHash(), appliance::TestCa::signerCn(),
        appliance::TestCa::signerOu() };
    return sealib.Get<int (*)(const fwcrypto_trust_t*)>("fw_libcrypto_set_trust")(&trust) == 1;
}
