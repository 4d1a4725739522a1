#pragma once
// A notification with any number of handlers. Handlers added or removed while it is raised
// take effect from the next raise.
#include <functional>
#include <map>

template <class... Args> class VexEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        const int id = _nextId++;
        _handlers.emplace(id, std::move(handler));
        return id;
    }
    void Remove(int id) { _handlers.erase(id); }
    void Clear() { _handlers.clear(); }
    size_t Count() const { return _handlers.size(); }

    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& [id, h] : handlers)
            if (h) h(args...);
    }

  private:
    std::map<int, Handler> _handlers;
    int _nextId = 1;
};
