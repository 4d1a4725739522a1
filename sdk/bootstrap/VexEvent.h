#pragma once
// A notification with any number of handlers. A handler is kept while the subscription Add
// returns is, or while its owner object exists; none outlives what it serves. Handlers added
// while it is raised wait for the next raise; one removed meanwhile is not called any more.
#include <functional>
#include <utility>

#include "engine/core/Listeners.h"

template <class... Args> class VexEvent {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] engine::Subscription Add(Handler handler) {
        return _handlers.Subscribe(std::move(handler));
    }
    void Add(const engine::Object& owner, Handler handler) {
        _handlers.Add(owner, std::move(handler));
    }
    size_t Count() const { return _handlers.Count(); }

    void Invoke(Args... args) const {
        _handlers.ForEach([&](const Handler& h) {
            if (h) h(args...);
        });
    }

  private:
    engine::ListenerList<Args...> _handlers;
};
