#pragma once
// A headless engine with the physics system, and a behaviour that writes down every report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxTrigger3D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/standard/StandardEngine.h"

namespace physics_test {

using namespace engine;

// "enter:Other", "stay:Other", "exit:Other" for collisions; "tenter:" ... for triggers;
// "3enter:" ... for 3D boxes.
struct Recorder : Behaviour {
    std::vector<std::string> log;
    std::vector<Collision2D> enters; // copies of the collision enter reports
    std::vector<Vec2> enterNormals;  // first contact normal of each collision enter
    std::function<void(const std::string&, const std::string&)> onEvent;

    void Note(const std::string& what, const std::string& other) {
        log.push_back(what + ":" + other);
        if (onEvent) onEvent(what, other);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        enters.push_back(c);
        enterNormals.push_back(c.ContactCount() ? c.Contacts()[0].normal : Vec2{});
        Note("enter", c.Name());
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c.Name()); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.Name()); }
    void OnTriggerEnter2D(Collider2D& o) override { Note("tenter", o.Owner().Name()); }
    void OnTriggerStay2D(Collider2D& o) override { Note("tstay", o.Owner().Name()); }
    void OnTriggerExit2D(Collider2D& o) override { Note("texit", o.Owner().Name()); }
    void OnTriggerEnter(Collider3D& o) override { Note("3enter", o.Owner().Name()); }
    void OnTriggerStay(Collider3D& o) override { Note("3stay", o.Owner().Name()); }
    void OnTriggerExit(Collider3D& o) override { Note("3exit", o.Owner().Name()); }

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& l : log)
            n += l == entry;
        return n;
    }
    // The log with repeated neighbours folded: enter, stay, stay, exit -> enter, stay, exit.
    std::vector<std::string> Folded() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    StandardEngine built = MakeStandardEngine(UndrawnOptions());
    Engine& engine = *built.engine;
    PhysicsSystem2D& physics = *built.physics;

    SceneObject& Make(const std::string& name, Vec2 pos, SceneObject* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent);
        o.GetTransform().SetPosition(Vec3(pos));
        return o;
    }
    // A static floor whose top is at y = top.
    SceneObject& Floor(float top = 0, float width = 20) {
        SceneObject& f = Make("Floor", {0, top - 0.5f});
        f.SetTag("Floor");
        f.AddComponent<BoxCollider2D>().SetSize({width, 1});
        return f;
    }
    // A dynamic ball with a recorder.
    SceneObject& Ball(Vec2 pos, float radius = 0.5f, const std::string& name = "Ball") {
        SceneObject& b = Make(name, pos);
        b.AddComponent<Rigidbody2D>();
        b.AddComponent<CircleCollider2D>().SetRadius(radius);
        b.AddComponent<Recorder>();
        return b;
    }
    void Seconds(double s) { engine.RunFrames(static_cast<int64_t>(s * 60 + 0.5)); }
    static Vec2 Pos(SceneObject& o) { return o.GetTransform().Position().xy(); }
};

} // namespace physics_test
