#pragma once
// A typewriter: writes a sentence into a text letter by letter, a markup pair (a bold word)
// in one step, with a pause at each line break. Waits count game time.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_text.h"

class TypeText : public engine::Component {
public:
    using LineBreak = std::function<void(int)>;
    using End = std::function<void()>;

    static constexpr float LetterWait = 0.025f;
    static constexpr float LineBreakWait = 0.6f;
    static constexpr float MarkupWait = 0.4f;

    static TypeText* Instance() { return _instance.get(); }

    // The first one to wake is the instance; later ones remove themselves.
    void Awake() override;

    void SetText(engine::Text* text, std::string sentence, float delay, LineBreak onLineBreak, End onEnd);
    // Writes the rest at once when a sentence is being typed.
    void OnStop();
    void SetCompletedText();
    static void AppendFormattedText(engine::Text& text, char letter);
    static void AppendFormattedText(engine::Text& text, const std::string& word);

private:
    engine::Routine TypeSentence(engine::Ref<engine::Text> text, std::string sentence, float delay,
                                 LineBreak onLineBreak, End onEnd);

    inline static engine::Ref<TypeText> _instance;
    engine::RoutineHandle _routine;
    std::string _description;
    engine::Ref<engine::Text> _textLabel;
    End _onEnd;
    LineBreak _onLineBreak;
};
