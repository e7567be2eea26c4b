/*
 * The constructor saves the variable's earlier value before overwriting it and the destructor
 * restores it, so objects for the same name must end in reverse order.
 */
#pragma once

// An environment variable set for the scope, then given back.

#include <cstdlib>
#include <optional>
#include <string>

class TScopedVariable {
public:
    TScopedVariable(const char* name, const std::string& value)
        : name_(name)
    {
        // Copied, since setenv may invalidate getenv's pointer; old_ stays disengaged only for an
        // unset variable, not an empty one.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~TScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    // Only the pointer is kept: the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};
