#pragma once
// A list of listeners (a button's click, a toggle's change). A listener that throws is logged
// and skipped; the others still run and the caller never sees the error. Listeners whose
// captures live shorter than the widget subscribe with a token or an owner (Listeners.h).
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Listeners.h"
#include "engine/core/Log.h"

namespace engine::ui {

template <class... Args> class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Kept as long as the widget; returns an id for RemoveListener.
    int AddListener(Listener listener) { return _listeners.Add(std::move(listener)); }
    // Kept while `owner` exists.
    int AddListener(const Object& owner, Listener listener) {
        return _listeners.Add(owner, std::move(listener));
    }
    // Kept while the returned subscription is.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        return _listeners.Subscribe(std::move(listener));
    }
    void RemoveListener(int id) { _listeners.Remove(id); }
    void RemoveAllListeners() { _listeners.Clear(); }
    size_t ListenerCount() const { return _listeners.Count(); }

    // Calls every listener in the order added; listeners added meanwhile wait for next time.
    void Invoke(Args... args) const {
        _listeners.ForEach([&](const Listener& fn) {
            try {
                if (fn) fn(args...);
            } catch (const std::exception& ex) {
                EngineLog::Error(std::string("UI listener failed: ") + ex.what());
            } catch (...) {
                EngineLog::Error("UI listener failed");
            }
        });
    }

  private:
    ListenerList<Args...> _listeners;
};

} // namespace engine::ui
