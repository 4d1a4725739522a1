/*
 * Sets up the engine for UI tests and gathers what the pointer did into one list of strings. A
 * test attaches a log to an object, scripts input and runs frames; the UI system then calls the
 * log's handlers, which append to the scene's list. Since the logs of a scene share that list, it
 * also shows the order of events across objects.
 */
#pragma once
// A headless engine with input and UI systems, and a behaviour that records its pointer events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

class EventLog : public Behaviour {
  public:
    // May stay null, in which case only the last event is kept.
    std::vector<std::string>* out = nullptr;
    PointerEventData last;
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerEnter(const PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }

  private:
    // An entry is the event and the object's name, such as "click ok" for an object named ok.
    void Note(const char* what, const PointerEventData& d) {
        last = d;
        if (out) out->push_back(std::string(what) + " " + Owner().Name());
    }
};

class UIScene {
  public:
    explicit UIScene(int width = 720, int height = 1280) {
        // AppInfo is global, so values left by an earlier test are cleared before the size is set,
        // and the destructor clears them again.
        AppInfo::Reset();
        AppInfo::SetScreenSize(width, height);
        input = &engine.AddSystem(std::make_unique<InputSystem>());
        ui = &engine.AddSystem(std::make_unique<ui::UISystem>());
    }
    ~UIScene() { AppInfo::Reset(); }
    EventLog& Log(SceneObject& obj) {
        auto& l = obj.AddComponent<EventLog>();
        l.out = &events;
        return l;
    }
    // Runs frames until the scripted input has been played, plus one.
    void Play(int frames = 1) { engine.RunFrames(frames); }
    // The tap is only scripted here; the frames run by Play deliver it.
    void Tap(Vec2 p) {
        input->Tap(0, p);
        Play(2);
    }

    Engine engine{EngineConfig{}};
    InputSystem* input;
    ui::UISystem* ui;
    std::vector<std::string> events;
};

} // namespace uitest
