/*
 * Requests wait in two queues for a single detached thread, which posts each answer to the
 * application object's thread. The resolver, the worker and each posted delivery hold TState
 * jointly, so it can outlive the resolver. Where two locks are held together, the state's lock is
 * taken first and the queue's second. Callbacks are read only at delivery, so clearing them also
 * silences answers already posted.
 */
#include "firewall/modules/ObjectsDB/src/ZELResolver.h"

#include "firewall/modules/src/network/OAddress.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct TZELResolver::TState {
    std::mutex addressLock, nameLock;
    std::deque<std::string> addresses, names;
    // The events and the thread's state, under their own lock.
    std::mutex lock;
    std::condition_variable wake;
    TResolvedEvent onAddress, onName;
    bool terminated = false;
};

namespace {

// The first text of a queue, taken out under its lock; false when empty.
bool TakeFirst(std::mutex& lock, std::deque<std::string>& queue, std::string& text)
{
    std::lock_guard guard(lock);
    if (queue.empty())
        return false;
    text = std::move(queue.front());
    queue.pop_front();
    return true;
}

} // namespace

TZELResolver::TZELResolver() : state_(std::make_shared<TState>())
{
    std::thread([state = state_] {
        // Linux allows 15 characters for a thread name; this one has 12, and a longer one would be
        // refused.
        pthread_setname_np(pthread_self(), "TZELResolver");
        using Event = TResolvedEvent TState::*;
        // One lookup; its answer posted to the user-interface thread, where
        // the event is read at delivery.
        auto serve = [&](std::mutex& queueLock, std::deque<std::string>& queue, Event event,
                         bool (*lookup)(std::string_view, std::string&)) {
            std::string query;
            {
                // Held while a request is taken, so none leaves a queue once the destructor has
                // set terminated.
                std::lock_guard guard(state->lock);
                if (state->terminated)
                    return;
                if (!TakeFirst(queueLock, queue, query))
                    return;
            }
            std::string answer;
            const bool success = lookup(query, answer);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state, event, query, answer, success] {
                    TResolvedEvent deliver;
                    {
                        std::lock_guard guard(state->lock);
                        // Copied under the lock but called after its release, so a callback may
                        // set events or destroy the resolver without deadlocking.
                        deliver = (*state).*event;
                    }
                    if (deliver)
                        deliver(query, answer, success);
                },
                Qt::QueuedConnection);
        };
        for (;;) {
            // The leading :: is needed: inside the class, ResolveAddress alone would find the
            // member.
            serve(state->addressLock, state->addresses, &TState::onAddress, &::ResolveAddress);
            serve(state->nameLock, state->names, &TState::onName, &::ResolveHostName);
            std::unique_lock guard(state->lock);
            if (state->terminated)
                return;
            // A signal sent before the wait begins is lost, so the timeout bounds the delay to
            // about 10 ms. Three queued addresses take three passes, with up to 10 ms between
            // them.
            state->wake.wait_for(guard, std::chrono::milliseconds(10));
            if (state->terminated)
                return;
        }
    }).detach();
}

TZELResolver::~TZELResolver()
{
    std::lock_guard guard(state_->lock);
    state_->onAddress = nullptr;
    state_->onName = nullptr;
    // Nobody joins the detached thread; this flag is what ends it.
    state_->terminated = true;
    state_->wake.notify_all();
}

void TZELResolver::SetOnAddressResolved(TResolvedEvent event)
{
    std::lock_guard guard(state_->lock);
    state_->onAddress = std::move(event);
}

void TZELResolver::SetOnNameResolved(TResolvedEvent event)
{
    std::lock_guard guard(state_->lock);
    state_->onName = std::move(event);
}

void TZELResolver::ResolveAddress(const std::string& address)
{
    {
        std::lock_guard guard(state_->addressLock);
        state_->addresses.push_back(address);
    }
    state_->wake.notify_all();
}

void TZELResolver::ResolveName(const std::string& name)
{
    {
        std::lock_guard guard(state_->nameLock);
        state_->names.push_back(name);
    }
    state_->wake.notify_all();
}
