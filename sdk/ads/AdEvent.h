#pragma once
// An ad unit's notification: the handlers belong to the event (the ad layer adds one per show
// and the unit clears them when it completes). A raise calls the handlers present when it began.
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }
    size_t Count() const { return _handlers.size(); }

    void Invoke(Args... args) const {
        const std::vector<Handler> now = _handlers;
        for (const Handler& h : now)
            h(args...);
    }

  private:
    std::vector<Handler> _handlers;
};
