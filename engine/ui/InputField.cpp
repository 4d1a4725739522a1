/*
 * Edits a UTF-8 string at a byte caret and mirrors it into a Text component. Focus and the UI
 * system's selection are kept in step from both sides, and the _focused guards stop them from
 * calling each other in circles. While focused, Update turns typed text and keys into edits, which
 * end in Changed, where the display is refreshed before listeners hear of it. For drawing,
 * CaretGraphic asks the field for CaretRect, which repeats the text's line breaking to find the
 * caret's row and column.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Draw.h"
#include "engine/render/Pictures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {
bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx. The caret must not rest
    // on one, or an edit would split a character.
    return (c & 0xC0) == 0x80;
}
// For "a" followed by a two-byte character, going back from 3 skips the continuation byte at 2 and
// returns 1.
size_t PrevBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i])))
        --i;
    return i;
}
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}
size_t CodePoints(const std::string& s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

float Width(const std::string& s, const TextStyle& measure) {
    return s.empty() ? 0.f : TextRenderer::Measure(s, measure).x;
}

struct Line {
    size_t start, end; // bytes
};
// Visual lines the way the text renderer breaks them: at line feeds, and greedily at spaces
// when a wrap width is set (a word wider than the line gets a line of its own).
std::vector<Line> VisualLines(const std::string& text, const TextStyle& style) {
    TextStyle measure = style;
    measure.wrapWidth = 0;
    measure.outline = 0;
    std::vector<Line> lines;
    float space = Width(" ", measure);
    size_t start = 0;
    // Each pass handles the text up to one line feed. Empty text still yields the line {0, 0}, and
    // a final line feed yields an empty last line, so the result is never empty and CaretRect may
    // index it.
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (style.wrapWidth <= 0) {
            lines.push_back({start, end});
        } else {
            size_t lineStart = start, i = start;
            float lineWidth = 0;
            bool any = false;
            while (i <= end) {
                size_t sp = text.find(' ', i);
                if (sp == std::string::npos || sp > end) sp = end;
                float ww = Width(text.substr(i, sp - i), measure);
                if (!any) {
                    lineWidth = ww, any = true;
                } else if (lineWidth + space + ww <= style.wrapWidth) {
                    lineWidth += space + ww;
                } else {
                    // The space at the break belongs to neither line: "aa bb" broken after "aa"
                    // gives {0, 2} and {3, 5}.
                    lines.push_back({lineStart, i > 0 ? i - 1 : i});
                    lineStart = i, lineWidth = ww;
                }
                i = sp + 1;
            }
            lines.push_back({lineStart, end});
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}
} // namespace

void InputField::Awake() {
    Selectable::Awake();
    ShowState();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::SetText(std::string text) {
    SetTextWithoutNotify(std::move(text));
    onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    std::erase(text, '\r');
    if (!IsMultiLine()) std::erase(text, '\n');
    _text = std::move(text);
    _caret = std::min(_caret, _text.size());
    // The old offset may fall inside a character of the new text, so it steps back to that
    // character's first byte. The end of the text is a valid position as it is.
    while (_caret > 0 && _caret < _text.size() &&
           IsContinuation(static_cast<unsigned char>(_text[_caret])))
        --_caret;
    ShowState();
}

void InputField::SetCaretPosition(size_t bytes) {
    _caret = std::min(bytes, _text.size());
    while (_caret > 0 && _caret < _text.size() &&
           IsContinuation(static_cast<unsigned char>(_text[_caret])))
        --_caret;
    _blinkStart = Time::RealTime();
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled()) return;
    // Set before SetSelected, so that coming back here through OnSelect stops at the guard above.
    _focused = true;
    _caret = _text.size();
    _blinkStart = Time::RealTime();
    Input::SetTextInputActive(true);
    if (auto* ui = UISystem::Current(); ui && ui->Selected() != &Owner()) ui->SetSelected(&Owner());
    ShowState();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first, so that coming back through OnDeselect returns at once and onEndEdit fires
    // once per edit. Listeners run last and find the field already unfocused.
    _focused = false;
    Input::SetTextInputActive(false);
    if (auto* ui = UISystem::Current(); ui && ui->Selected() == &Owner()) ui->SetSelected(nullptr);
    ShowState();
    onEndEdit.Invoke(_text);
}

bool InputField::CaretVisible() const {
    if (!_focused) return false;
    if (caretBlinkRate <= 0) return true;
    float period = 1.f / caretBlinkRate;
    // Shown for the first half of each period: a rate of 0.85 gives about 1.18 s, of which 0.59 s
    // are visible. Edits and caret moves reset _blinkStart, so the caret shows right after them.
    return std::fmod(Time::RealTime() - _blinkStart, period) < period * 0.5f;
}

void InputField::Insert(const std::string& typed) {
    std::string add;
    for (char c : typed) {
        auto u = static_cast<unsigned char>(c);
        // Drops control characters, tab included; a line feed passes only in multi-line fields.
        // Bytes of 0x80 and above pass, since they belong to multi-byte characters.
        if (c == '\n' ? !IsMultiLine() : u < 0x20 || u == 0x7f) continue;
        add += c;
    }
    if (characterLimit > 0) {
        // The inner min keeps the unsigned subtraction from wrapping when the text is already over
        // the limit. With a limit of 5 and 3 characters present, room is 2 and the loop keeps two
        // whole characters of the input, whatever their byte length.
        size_t room = static_cast<size_t>(characterLimit) -
                      std::min<size_t>(CodePoints(_text), characterLimit);
        size_t cut = 0, n = 0;
        while (cut < add.size() && n < room) {
            cut = NextBoundary(add, cut);
            ++n;
        }
        add.resize(cut);
    }
    if (add.empty()) return;
    _text.insert(_caret, add);
    _caret += add.size();
    Changed();
}

void InputField::Changed() {
    _blinkStart = Time::RealTime();
    ShowState();
    onValueChanged.Invoke(_text);
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!Input::InputString().empty()) Insert(Input::InputString());
    if (Input::GetKeyDown(Key::Backspace) && _caret > 0) {
        size_t from = PrevBoundary(_text, _caret);
        _text.erase(from, _caret - from);
        _caret = from;
        Changed();
    }
    if (Input::GetKeyDown(Key::Delete) && _caret < _text.size()) {
        _text.erase(_caret, NextBoundary(_text, _caret) - _caret);
        Changed();
    }
    if (Input::GetKeyDown(Key::Left)) SetCaretPosition(PrevBoundary(_text, _caret));
    if (Input::GetKeyDown(Key::Right)) SetCaretPosition(NextBoundary(_text, _caret));
    if (Input::GetKeyDown(Key::Home)) {
        // The search starts before the caret because a line feed right at the caret ends the
        // current line. In "ab\ncd" with the caret at 2, Home goes to 0; searching from 2 would
        // jump forward to 3. At caret 0 the subtraction would wrap, hence the test.
        size_t nl = _caret > 0 ? _text.rfind('\n', _caret - 1) : std::string::npos;
        SetCaretPosition(nl == std::string::npos ? 0 : nl + 1);
    }
    if (Input::GetKeyDown(Key::End)) {
        size_t nl = _text.find('\n', _caret);
        SetCaretPosition(nl == std::string::npos ? _text.size() : nl);
    }
    if (Input::GetKeyDown(Key::Return)) {
        if (lineType == LineType::MultiLineNewline) {
            Insert("\n");
        } else {
            // Submit listeners run before the edit ends, so onSubmit comes ahead of onEndEdit.
            onSubmit.Invoke(_text);
            DeactivateInputField();
        }
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame, so a text component assigned after Awake is picked up, and text written
    // straight into it is replaced by _text.
    ShowState();
}

void InputField::ShowState() {
    Text* t = textComponent.Get();
    if (t) t->text = _text;
    // The placeholder is hidden through its tint's alpha, which leaves its own colour untouched.
    if (Graphic* p = placeholder.Get()) p->SetTint({1, 1, 1, _text.empty() ? 1.f : 0.f});
    if (t && !_caretObject.Get()) {
        auto& obj = SceneObject::Create("Caret", &t->Owner());
        RectTransform::Of(obj).Stretch();
        obj.AddComponent<CaretGraphic>().field = this;
        _caretObject = &obj;
    }
}

Rect InputField::CaretRect(float scale) const {
    Text* t = textComponent.Get();
    if (!t || scale <= 0) return {};
    TextLayout layout = t->Layout(scale);
    const TextStyle& style = layout.style;
    TextStyle measure = style;
    measure.wrapWidth = 0;
    measure.outline = 0;
    float pad = static_cast<float>(style.outline);
    float lineHeight = layout.picture && layout.picture->lineHeight > 0
                           ? static_cast<float>(layout.picture->lineHeight)
                           : std::round(style.size * 1.17f);
    auto lines = VisualLines(t->text, style);
    size_t caret = std::min(_caret, t->text.size());
    size_t index = 0;
    // Takes the last line starting at or before the caret. With lines {0, 2} and {3, 5}, caret 2
    // sits at the end of the first and caret 3 at the start of the second.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].start <= caret) index = i;
    const Line& line = lines[index];
    float x = Width(t->text.substr(line.start, caret - line.start), measure);
    float lineWidth = Width(t->text.substr(line.start, line.end - line.start), measure);
    float pictureWidth = layout.picture ? layout.picture->width - 2 * pad : 0;
    // Shifts the line within the picture, less its outline padding, as the alignment does: in a
    // width of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned.
    float offset = style.align == TextAlign::Left     ? 0
                   : style.align == TextAlign::Center ? (pictureWidth - lineWidth) / 2
                                                      : pictureWidth - lineWidth;
    float left = layout.local.x + (pad + offset + x) / scale;
    // Rows count down from the top while local y grows upward. Padding and line height are in
    // pixels, so they are divided by scale to reach canvas units.
    float top = layout.local.y + layout.local.height - (pad + index * lineHeight) / scale;
    float h = lineHeight / scale;
    return {left - caretWidth / 2, top - h, caretWidth, h};
}

void CaretGraphic::DrawGraphic(const UIDrawContext& ctx, float groupAlpha) {
    InputField* f = field.Get();
    Text* t = f ? f->textComponent.Get() : nullptr;
    if (!t || !f->CaretVisible()) return;
    Color c = f->caretColor * Tint();
    c.a *= groupAlpha;
    if (c.a <= 0) return;
    // The corners go through the text's transform, not the caret's own, because CaretRect answers
    // in the text's local space.
    ScreenQuad quad = QuadFromCorners(t->ScreenCorners(ctx, f->CaretRect(ctx.scale)));
    DrawSprite(ctx.backend, Pictures::White(), quad, c);
}

} // namespace engine::ui
