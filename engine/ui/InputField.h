#pragma once
// A text field, single- or multi-line. A press on it gives it the focus (the event system's
// selection); while focused it collects typed text (SDL text input on desktop), edits at a
// blinking caret with Backspace, Delete, Left, Right, Home and End, and Return ends the edit
// (single line) or breaks the line (multi-line). A press elsewhere ends the edit.
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Text;

enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

class InputField : public Selectable {
  public:
    ObjectRef<Text> textComponent;  // shows the text
    ObjectRef<Graphic> placeholder; // shown while the text is empty
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;       // code points; 0 = no limit
    float caretBlinkRate = 0.85f; // blinks per second; 0 = steady
    float caretWidth = 3;         // canvas units
    Color caretColor{0.15f, 0.15f, 0.2f, 1};

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit; // Return in a single-line or submit field

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    bool IsMultiLine() const { return lineType != LineType::SingleLine; }

    // Caret as a byte offset into the text (always on a character boundary).
    size_t CaretPosition() const { return _caret; }
    void SetCaretPosition(size_t bytes);
    bool CaretVisible() const;
    // The caret's rectangle in the text component's local space for a canvas scale.
    Rect CaretRect(float scale) const;

  private:
    void Insert(const std::string& typed);
    void Changed();
    void ShowState();

    std::string _text;
    size_t _caret = 0;
    bool _focused = false;
    float _blinkStart = 0;
    ObjectRef<SceneObject> _caretObject;
};

// Draws the caret of the field it belongs to (a child of the field's text, made by the field).
class CaretGraphic : public Graphic {
  public:
    CaretGraphic() { raycastTarget = false; }
    ObjectRef<InputField> field;
    void DrawGraphic(const UIDrawContext& ctx, float groupAlpha) override;
};

} // namespace engine::ui
