/*
 * Reads a text script of timed actions and hands them out once their frame or time arrives.
 * LoadInputScript passes a file's content to ParseInputScript, which reads the condition at the
 * start of each line and leaves the rest to ParseAction. One bad line rejects the whole script
 * with a message. InputSchedule sorts entries into containers by kind of condition, and TakeDue
 * merges the due ones back into the order they were added.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// The words are views into `line`, so its text has to outlive them. Runs of blanks give no empty
// words.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// from_chars does not accept a leading '+', so it is skipped here. The whole word must be used up:
// "+12" gives 12, while "12x", a lone "+" and a value too large for int64_t give nothing.
std::optional<int64_t> ToInt(std::string_view w) {
    int64_t v = 0;
    const char* first = w.data();
    if (!w.empty() && w[0] == '+') ++first;
    auto [p, ec] = std::from_chars(first, w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || first == w.data() + w.size())
        return std::nullopt;
    return v;
}

// Same rules as ToInt, plus a finite check, because from_chars also accepts "inf" and "nan".
std::optional<double> ToNumber(std::string_view w) {
    double v = 0;
    const char* first = w.data();
    if (!w.empty() && w[0] == '+') ++first;
    auto [p, ec] = std::from_chars(first, w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || first == w.data() + w.size() ||
        !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A cursor over one line's words. A failed read leaves its message in `error`, which is not
// cleared again, so callers test it or the empty result before they go on.
struct LineParser {
    std::vector<std::string_view> words;
    size_t at = 0;
    std::string error;

    bool More() const { return at < words.size(); }
    std::string_view Word(const char* what) {
        if (!More()) {
            error = std::string("missing ") + what;
            return {};
        }
        return words[at++];
    }
    std::optional<int> Finger() {
        auto w = Word("finger id");
        if (!error.empty()) return std::nullopt;
        auto v = ToInt(w);
        // The range is checked while the value is still 64 bits wide, so the cast to int below
        // cannot cut it.
        if (!v || *v < 0 || *v > 1000) {
            error = "bad finger id '" + std::string(w) + "'";
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }
    std::optional<Vec2> Position() {
        auto xw = Word("x");
        // y is not read once x is missing, or "missing y" would overwrite the first message.
        auto yw = error.empty() ? Word("y") : std::string_view{};
        if (!error.empty()) return std::nullopt;
        auto x = ToNumber(xw), y = ToNumber(yw);
        if (!x || !y) {
            error = "bad position '" + std::string(xw) + " " + std::string(yw) + "'";
            return std::nullopt;
        }
        return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
    }
};

// Parses the action words into events (appended to `out` with `when`).
std::string ParseAction(LineParser& lp, std::string_view line, InputWhen when,
                        std::vector<ScheduledInput>& out) {
    std::string_view verb = lp.Word("action");
    if (!lp.error.empty()) return lp.error;
    auto push = [&](InputEvent e) { out.push_back({when, std::move(e)}); };
    if (verb == "down" || verb == "move" || verb == "tap") {
        auto f = lp.Finger();
        // A bad finger id leaves p empty as well, so one test covers both failures and lp.error
        // holds the right message.
        auto p = f ? lp.Position() : std::nullopt;
        if (!p) return lp.error;
        if (verb == "move") {
            push(InputEvent::Move(*f, *p));
        } else {
            push(InputEvent::Down(*f, *p));
            // Both events fall due together; InputProcessor holds the up back for a frame. It
            // carries no position, so the finger rises where it was pressed.
            if (verb == "tap") push(InputEvent::Up(*f));
        }
    } else if (verb == "up" || verb == "cancel") {
        int finger = 0;
        // The finger id may be left out and is then 0, but a position needs it: "up 20 30" reads
        // 20 as the finger and 30 as x, and fails with "missing y".
        if (lp.More()) {
            auto f = lp.Finger();
            if (!f) return lp.error;
            finger = *f;
        }
        if (verb == "cancel") {
            push(InputEvent::Cancel(finger));
        } else if (lp.More()) {
            auto p = lp.Position();
            if (!p) return lp.error;
            push(InputEvent::Up(finger, *p));
        } else {
            push(InputEvent::Up(finger));
        }
    } else if (verb == "key") {
        std::string_view how = lp.Word("key action");
        std::string_view name = lp.error.empty() ? lp.Word("key name") : std::string_view{};
        if (!lp.error.empty()) return lp.error;
        Key key;
        if (!ParseKeyName(std::string(name), key)) return "unknown key '" + std::string(name) + "'";
        // "press" passes both tests and queues the press before the release. An unknown word
        // passes neither, so nothing is queued before the error.
        if (how == "down" || how == "press") push(InputEvent::KeyPress(key));
        if (how == "up" || how == "press") push(InputEvent::KeyRelease(key));
        if (how != "down" && how != "up" && how != "press")
            return "unknown key action '" + std::string(how) + "'";
    } else if (verb == "reachability") {
        std::string_view how = lp.Word("reachability (off, carrier or local)");
        if (!lp.error.empty()) return lp.error;
        ScheduledInput switchTo{when, {}, std::nullopt};
        if (how == "off")
            switchTo.reachability = Reachability::NotReachable;
        else if (how == "carrier")
            switchTo.reachability = Reachability::ViaCarrier;
        else if (how == "local")
            switchTo.reachability = Reachability::ViaLocalArea;
        else
            return "unknown reachability '" + std::string(how) + "' (off, carrier or local)";
        out.push_back(std::move(switchTo));
    } else if (verb == "text") {
        // Everything after "text " is typed as written (inner spaces included).
        size_t pos = static_cast<size_t>(verb.data() - line.data()) + verb.size();
        // The verb is a view into `line`, so the pointer difference gives its offset. In "frame 5
        // text  hi" it starts at 8 and ends at 12; one of the two blanks is removed and " hi" is
        // typed.
        std::string_view rest = line.substr(pos);
        if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
        if (rest.empty()) return "missing text";
        push(InputEvent::Typed(std::string(rest)));
        // Returns early because the remaining words are the typed text, which the check for
        // leftover words below would reject.
        return {};
    } else {
        return "unknown action '" + std::string(verb) + "'";
    }
    // Events may already be in `out` when this fails; ParseInputScript clears them.
    if (lp.More()) return "unexpected '" + std::string(lp.words[lp.at]) + "'";
    return {};
}

} // namespace

// A condition that was passed still counts: frame 10 is due at frame 12 if frames were skipped.
// The small slack on times absorbs rounding, as ten steps of 0.1 add up to slightly less than 1.0.
// A time that is not a number compares false and is never due.
bool InputWhen::Due(int64_t frameCount, double realTime) const {
    switch (kind) {
    case Kind::Next:
        return true;
    case Kind::Frame:
        return frameCount >= frame;
    case Kind::Time:
        return realTime + 1e-9 >= time;
    }
    return true;
}

InputScript ParseInputScript(std::string_view text) {
    InputScript script;
    size_t lineNo = 0, start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. Text that ends in one yields a final empty line, which
        // is skipped below.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Lets scripts with Windows line ends parse like others.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        LineParser lp;
        lp.words = SplitWords(line);
        // Blank and comment lines are skipped after lineNo was raised, so error messages match the
        // line numbers of an editor. '#' starts a comment only as the first character of the first
        // word.
        if (lp.words.empty() || lp.words[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        // Drops the events of earlier lines, so a caller never gets half a script along with an
        // error.
        auto fail = [&](const std::string& why) {
            script.events.clear();
            script.error = "line " + std::to_string(lineNo) + ": " + why;
            return script;
        };
        std::string_view kind = lp.Word("frame or time");
        std::string_view value = lp.Word("frame number or time");
        if (!lp.error.empty()) return fail(lp.error);
        InputWhen when;
        if (kind == "frame") {
            auto n = ToInt(value);
            if (!n || *n < 0) return fail("bad frame number '" + std::string(value) + "'");
            when = InputWhen::AtFrame(*n);
        } else if (kind == "time") {
            auto t = ToNumber(value);
            if (!t || *t < 0) return fail("bad time '" + std::string(value) + "'");
            when = InputWhen::AtTime(*t);
        } else {
            return fail("a line starts with 'frame' or 'time', not '" + std::string(kind) + "'");
        }
        std::string err = ParseAction(lp, line, when, script.events);
        if (!err.empty()) return fail(err);
        if (end == text.size()) break;
    }
    return script;
}

// Failures to read are reported in `error` like parse failures, but without a line number. An
// empty file gives a script without events.
InputScript LoadInputScript(const std::string& path) {
    InputScript s;
    // A device never ends and a pipe blocks until a writer comes: only plain files are read.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        s.error = "cannot read: no such file";
        return s;
    }
    if (ec) {
        s.error = "cannot read: " + ec.message();
        return s;
    }
    if (!std::filesystem::is_regular_file(status)) {
        s.error = "cannot read: not a regular file";
        return s;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        s.error = std::string("cannot read: ") + std::strerror(errno);
        return s;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return ParseInputScript(buf.str());
}

// Each entry gets a serial number, by which TakeDue later restores the order of adding across the
// containers.
void InputSchedule::Add(ScheduledInput input) {
    Entry entry{_added++, std::move(input)};
    const InputWhen& when = entry.second.when;
    switch (when.kind) {
    case InputWhen::Kind::Next:
        _next.push_back(std::move(entry));
        break;
    case InputWhen::Kind::Frame:
        // The hint at the end makes adding in rising order cheap; an earlier frame still lands in
        // its sorted place.
        _byFrame.emplace_hint(_byFrame.end(), when.frame, std::move(entry));
        break;
    case InputWhen::Kind::Time: {
        // A time that is not a number is never reached; it must not break the ordering.
        const double key = std::isnan(when.time) ? HUGE_VAL : when.time;
        _byTime.emplace_hint(_byTime.end(), key, std::move(entry));
        break;
    }
    }
}

std::vector<ScheduledInput> InputSchedule::TakeDue(int64_t frameCount, double realTime) {
    std::vector<Entry> due = std::move(_next);
    // A moved-from vector has an unspecified content, so it is cleared before new entries are
    // added.
    _next.clear();
    _lookedAt = due.size();
    // The containers are sorted by their condition, so the first entry that is not due ends the
    // scan. With frames 3, 5 and 9 waiting at frame 5, three entries are looked at and two taken.
    auto take = [&](auto& byWhen) {
        while (!byWhen.empty()) {
            ++_lookedAt;
            auto first = byWhen.begin();
            if (!first->second.second.when.Due(frameCount, realTime)) return;
            due.push_back(std::move(first->second));
            byWhen.erase(first);
        }
    };
    take(_byFrame);
    take(_byTime);
    // Entries were gathered by kind, not by age. If a time, a next and a frame entry were added as
    // 0, 1 and 2 and all are due, they arrive here as 1, 2, 0 and leave as 0, 1, 2. Serial numbers
    // are unique, so the sort need not be stable.
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::vector<ScheduledInput> out;
    out.reserve(due.size());
    for (auto& e : due)
        out.push_back(std::move(e.second));
    return out;
}

} // namespace engine
