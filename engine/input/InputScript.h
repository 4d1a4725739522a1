#pragma once
// Scripted input: events scheduled at a frame or a time, from the API or from a file.
//
// File format (`--input FILE`), one event per line; blank lines and lines starting with '#'
// are ignored; words are separated by spaces; positions are screen pixels with the origin at
// the bottom-left; F is a finger id (0 is the first finger):
//
//   frame N  ACTION      in the frame whose frame count is N (the first frame is 1)
//   time  T  ACTION      in the first frame whose real time has reached T seconds
//
//   ACTION:  down F X Y          a finger goes down
//            move F X Y          it moves
//            up [F [X Y]]        it rises (finger 0 when omitted), optionally at a position
//            cancel [F]          the system took it away
//            tap F X Y           down, and up one frame later
//            key down NAME       NAME: escape (the back key; also "back"), left, right, up,
//            key up NAME               down, return ("enter"), backspace, delete, home, end,
//                                      tab, space
//            key press NAME      down, and up one frame later
//            text WORDS...       typed text: the rest of the line after one space
//            reachability HOW    the device's network from then on (AppInfo): off (not
//                                reachable), carrier (a mobile network), local (a local
//                                network); applied before that frame's transfers advance
//
// Events due in the same frame apply in file order. A finger never goes down and up in the
// same frame: the later edge waits for the next frame, so "tap" needs no second line.
// A script file must be a regular file (not a pipe or a device).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputProcessor.h"
#include "engine/platform/AppInfo.h"

namespace engine {

struct InputWhen {
    enum class Kind { Next, Frame, Time };
    Kind kind = Kind::Next;
    int64_t frame = 0;
    double time = 0;

    static InputWhen Next() { return {}; } // the next frame
    static InputWhen AtFrame(int64_t frame) { return {Kind::Frame, frame, 0}; }
    static InputWhen AtTime(double seconds) { return {Kind::Time, 0, seconds}; }
    // Due in a frame with this frame count and real time.
    bool Due(int64_t frameCount, double realTime) const;
};

struct ScheduledInput {
    InputWhen when;
    InputEvent event;
    // Set: a switch of the device's reachability instead of an input event.
    std::optional<Reachability> reachability = std::nullopt;
};

struct InputScript {
    std::vector<ScheduledInput> events;
    std::string error; // "line N: ..." for the first bad line; empty when the text was good
};

InputScript ParseInputScript(std::string_view text);
// Reads and parses a file; a missing file, or one that is not a regular file, is an error
// ("cannot read: why"; the caller names the file).
InputScript LoadInputScript(const std::string& path);

// Pending scheduled input, kept by when it is due: taking a frame's events costs what is due
// in it, not what the whole script still holds.
class InputSchedule {
  public:
    void Add(ScheduledInput input);
    // The events due in a frame with this frame count and real time, in the order added.
    std::vector<ScheduledInput> TakeDue(int64_t frameCount, double realTime);
    std::size_t Size() const { return _next.size() + _byFrame.size() + _byTime.size(); }
    // Entries the last TakeDue looked at: those it took and at most one more per kind of when.
    std::size_t LastLookedAt() const { return _lookedAt; }

  private:
    using Entry = std::pair<uint64_t, ScheduledInput>; // (order added, input)
    uint64_t _added = 0;
    std::vector<Entry> _next;
    std::multimap<int64_t, Entry> _byFrame;
    std::multimap<double, Entry> _byTime;
    std::size_t _lookedAt = 0;
};

} // namespace engine
