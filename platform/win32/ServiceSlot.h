#pragma once

#include <atomic>

// One replaceable service: the program's own by default; a test installs a fake for a scope with
// a ScopedService. Each library keeps its slots and hands out an accessor.
template <typename Service>
class ServiceSlot {
public:
    explicit ServiceSlot(Service* initial) : current_(initial) {}

    Service* Get() const { return current_.load(); }
    Service* Exchange(Service* replacement) { return current_.exchange(replacement); }

private:
    std::atomic<Service*> current_;
};

// Installs a service for the lifetime of this object and restores the previous one after.
template <typename Service>
class ScopedService {
public:
    ScopedService(ServiceSlot<Service>& slot, Service& replacement)
        : slot_(slot), previous_(slot.Exchange(&replacement))
    {
    }
    ~ScopedService() { slot_.Exchange(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    ServiceSlot<Service>& slot_;
    Service* previous_;
};
