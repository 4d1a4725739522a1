#pragma once
// 2D collision shapes. A shape moves with the nearest enabled Rigidbody2D on its object or on
// an object above it; without one it is static, placed by its transform (setting the
// transform moves it). Sizes and points are in the object's local space, so the object's
// scale applies. Changing a setting rebuilds the shape at once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BehaviourList.h"
#include "engine/physics/Geometry2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;
class Transform;

// Receives a shape's pieces in the collider's local space, offset included.
class ShapeSink {
  public:
    virtual ~ShapeSink() = default;
    virtual void Circle(Vec2 center, float radius) = 0;
    virtual void Polygon(const std::vector<Vec2>& convexCounterClockwise) = 0;
    virtual void Segment(Vec2 a, Vec2 b, float radius) = 0;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // A trigger reports overlaps (OnTriggerEnter2D ...) and pushes nothing.
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return _offset; } // local units
    void SetOffset(Vec2 offset);
    float Friction() const { return _friction; } // Coulomb coefficient, default 0.4
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; } // restitution 0..1, default 0
    void SetBounciness(float bounciness);
    float Density() const { return _density; } // kg per square unit, for automatic mass
    void SetDensity(float density);

    // The body this shape moves with; null for a static shape.
    Rigidbody2D* AttachedRigidbody() const { return _attached; }
    // Whether a world point lies inside the shape (for edges: within their radius), as the
    // shape stood at the last step or query (Physics2D::OverlapPoint syncs first).
    bool OverlapPoint(Vec2 world) const;
    // Registration order; used to order reports of shapes found together.
    uint64_t Order() const { return _order; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider2D() = default;
    virtual void BuildShape(ShapeSink& sink) const = 0;
    void ShapeChanged();

  private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* _physics = nullptr;
    b2Body* _body = nullptr; // where the fixtures live
    bool _ownsBody = false;  // a static body made for this shape alone
    Rigidbody2D* _attached = nullptr;
    std::vector<b2Fixture*> _fixtures;
    Affine2D _frame;                      // local -> body frame at the last build
    std::vector<const Transform*> _chain; // parents at the last attach (to see re-parenting)
    // The transform at the last sync: unchanged, the shape needs no look.
    Vec3 _cachedPosition{};
    Quat _cachedRotation{};
    Vec3 _cachedScale{};
    bool _cacheValid = false;
    BehaviourList _behaviours; // of the owner, for the reports
    int _layer = 0;
    uint64_t _order = 0;
    bool _registered = false;
    bool _countedTrigger = false;
    bool _trigger = false;
    Vec2 _offset{};
    float _friction = 0.4f;
    float _bounciness = 0;
    float _density = 1;
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return _size; } // local units, default 1 x 1
    void SetSize(Vec2 size);

  protected:
    void BuildShape(ShapeSink& sink) const override;

  private:
    Vec2 _size{1, 1};
};

class CircleCollider2D : public Collider2D {
  public:
    // Local units, default 0.5; the larger axis of a non-uniform scale applies.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

  protected:
    void BuildShape(ShapeSink& sink) const override;

  private:
    float _radius = 0.5f;
};

// Any simple polygon (convex or not, either winding); split into convex pieces.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShape(ShapeSink& sink) const override;

  private:
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vec2>> _pieces = {_points};
};

// An open polyline. With an edge radius r it is a rounded band reaching r from the line
// (built from capsules, one per segment); points closer than 1e-4 apart are merged.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    float EdgeRadius() const { return _edgeRadius; } // local units, default 0
    void SetEdgeRadius(float radius);

  protected:
    void BuildShape(ShapeSink& sink) const override;

  private:
    std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
    float _edgeRadius = 0;
};

} // namespace engine
