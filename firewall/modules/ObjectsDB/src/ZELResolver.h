#pragma once

// Looks host names and addresses up on a thread of its own, so that a
// window goes on while the workstation's resolver answers, and hands each
// answer back on the user-interface thread. Requests are served in the order
// of their queue, one address and then one name per pass.

#include <functional>
#include <memory>
#include <string>

class TZELResolver {
public:
    // query, answer (the name or address found, or the error number, " : "
    // and its text), success.
    using TResolvedEvent = std::function<void(const std::string& query, const std::string& answer, bool success)>;

    // Starts the thread.
    TZELResolver();
    // Clears the events and stops the thread; a lookup still running is
    // abandoned (its answer reaches nobody) rather than waited for.
    ~TZELResolver();
    TZELResolver(const TZELResolver&) = delete;
    TZELResolver& operator=(const TZELResolver&) = delete;

    // Set before queuing; read when an answer is delivered.
    void SetOnAddressResolved(TResolvedEvent event);
    void SetOnNameResolved(TResolvedEvent event);

    // A dotted IPv4 address to turn into its host name.
    void ResolveAddress(const std::string& address);
    // A host name to turn into its first IPv4 address.
    void ResolveName(const std::string& name);

private:
    struct TState;
    std::shared_ptr<TState> state_;
};
