#pragma once

#include "platform/ModulePath.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

// A plug-in loaded by a test from the test program's own folder (build/bin),
// the way the programs load theirs: by absolute path, never the search path.
class TestPlugin {
public:
    explicit TestPlugin(const std::string& fileName)
        : path_((platform::programPath().Folder() / fileName).Bytes()),
          handle_(dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_)
            throw std::runtime_error("cannot load " + path_ + ": " + dlerror());
    }
    ~TestPlugin()
    {
        dlclose(handle_);
    }
    TestPlugin(const TestPlugin&) = delete;
    TestPlugin& operator=(const TestPlugin&) = delete;

    template <typename Proc>
    Proc Get(const char* name) const
    {
        void* address = dlsym(handle_, name);
        if (!address)
            throw std::runtime_error(path_ + " lacks " + name);
        return reinterpret_cast<Proc>(address);
    }

    // Whether the last holder's close really unloaded the library at `path`.
    static bool IsLoaded(const std::string& path)
    {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    void* handle_;
};
