#pragma once
// The UI pieces of each object (layout rectangle, canvas, group, graphics), indexed by object,
// so layout, drawing and hit tests walk a canvas tree without a dynamic_cast per component.
// A piece joins the current engine's index when it is made and leaves when it is freed (as it
// leaves its object's component list), so each lookup answers what GetComponent would: the
// first piece of a kind on the object, destroyed or disabled ones included.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Component;
class SceneObject;
} // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Outline;
class RectTransform;
class Shadow;
struct UIPartsTable;
template <class T> struct UIPartKind;

class UIParts {
  public:
    enum class Kind : uint8_t { Rect, Canvas, Group, Graphic, Scaler, Outline, Shadow };
    struct Part {
        Component* piece;
        Kind kind;
        uint64_t order; // creation order, which is the order on the object
    };
    using Parts = std::vector<Part>;

    // Held by a piece: joins when made, leaves when freed.
    class Membership {
      public:
        Membership(Component* piece, Kind kind);
        ~Membership();
        Membership(const Membership&) = delete;
        Membership& operator=(const Membership&) = delete;

      private:
        friend class UIParts;
        friend struct UIPartsTable;
        std::shared_ptr<UIPartsTable> _table; // outlives a piece freed after its engine
        Component* _piece;
        const SceneObject* _owner = nullptr; // read at the first lookup after it was made
        uint64_t _order;
        Kind _kind;
    };

    // The object's pieces in component order, or null when it has none. The list stays valid
    // while the object keeps a piece; pieces made meanwhile are appended (walk it by index).
    static const Parts* Of(const SceneObject& obj);
    // The first piece of a kind on the object, or null.
    static RectTransform* Rect(const SceneObject& obj);
    static Canvas* CanvasOn(const SceneObject& obj);
    static CanvasGroup* Group(const SceneObject& obj);
    static CanvasScaler* Scaler(const SceneObject& obj);
    static Outline* OutlineOn(const SceneObject& obj);
    static Shadow* ShadowOn(const SceneObject& obj);
    // Pieces indexed in the current engine.
    static size_t Count();

    // The first piece of type T in a list from Of() (where T's header is included).
    template <class T> static T* First(const Parts* parts) {
        if (parts)
            for (const Part& p : *parts)
                if (p.kind == UIPartKind<T>::value) return static_cast<T*>(p.piece);
        return nullptr;
    }
};

template <> struct UIPartKind<RectTransform> {
    static constexpr UIParts::Kind value = UIParts::Kind::Rect;
};
template <> struct UIPartKind<Canvas> {
    static constexpr UIParts::Kind value = UIParts::Kind::Canvas;
};
template <> struct UIPartKind<CanvasGroup> {
    static constexpr UIParts::Kind value = UIParts::Kind::Group;
};
template <> struct UIPartKind<CanvasScaler> {
    static constexpr UIParts::Kind value = UIParts::Kind::Scaler;
};
template <> struct UIPartKind<Outline> {
    static constexpr UIParts::Kind value = UIParts::Kind::Outline;
};
template <> struct UIPartKind<Shadow> {
    static constexpr UIParts::Kind value = UIParts::Kind::Shadow;
};

} // namespace engine::ui
