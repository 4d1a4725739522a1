#pragma once
// A list of listeners (a button's click, a toggle's change). A listener that throws is logged
// and skipped; the others still run and the caller never sees the error.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

template <class... Args> class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    // Calls every listener in the order added; listeners added meanwhile wait for next time.
    void Invoke(Args... args) const {
        auto copy = _listeners;
        for (auto& e : copy) {
            try {
                if (e.fn) e.fn(args...);
            } catch (const std::exception& ex) {
                EngineLog::Error(std::string("UI listener failed: ") + ex.what());
            } catch (...) {
                EngineLog::Error("UI listener failed");
            }
        }
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

} // namespace engine::ui
