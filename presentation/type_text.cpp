/*
 * Types a sentence into a label with a coroutine and can also write it whole in one go. SetText
 * replaces a running routine; TypeSentence copies its arguments into fields, and SetCompletedText
 * rebuilds the text from those.
 */
#include "presentation/type_text.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"

void TypeText::Awake() {
    if (_instance && _instance.get() != this) {
        gameObject().world().Destroy(this);
        return;
    }
    _instance = this;
}

void TypeText::SetText(engine::Text* text, std::string sentence, float delay, LineBreak onLineBreak, End onEnd) {
    // The replaced sentence is dropped without its end callback.
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(TypeSentence(text, std::move(sentence), delay, std::move(onLineBreak), std::move(onEnd)));
}

// Arguments are taken by value because the coroutine runs on after SetText has returned.
engine::Routine TypeText::TypeSentence(engine::Ref<engine::Text> text, std::string sentence, float delay,
                                       LineBreak onLineBreak, End onEnd) {
    co_await engine::WaitForSeconds{delay};
    _textLabel = text;
    _description = sentence;
    _onLineBreak = onLineBreak;
    _onEnd = onEnd;
    if (!text) co_return;
    text->SetText("");
    int lineBreaks = 0;
    for (size_t i = 0; i < sentence.size(); ++i) {
        const char c = sentence[i];
        if (c == '<') {
            // An opening tag, its content and the closing tag appear together.
            size_t end = sentence.find('>', i);
            // For "a<b>Go</b>" the first '>' is at 3 and the second at 9, so nine characters go in
            // together. Without a second '>' the rest of the sentence does.
            if (end != std::string::npos) end = sentence.find('>', end + 1);
            if (end == std::string::npos) end = sentence.size() - 1;
            if (text) AppendFormattedText(*text, sentence.substr(i, end - i + 1));
            i = end;
            co_await engine::WaitForSeconds{MarkupWait};
            continue;
        }
        if (c == '\n' && onLineBreak) {
            co_await engine::WaitForSeconds{LineBreakWait};
            onLineBreak(lineBreaks++);
        }
        if (text) AppendFormattedText(*text, c);
        co_await engine::WaitForSeconds{LetterWait};
    }
    // Cleared before the callback, so onEnd can start a new sentence without SetText stopping this
    // routine.
    _routine = {};
    if (onEnd) onEnd();
}

void TypeText::OnStop() {
    if (!_routine) return;
    StopRoutine(_routine);
    _routine = {};
    SetCompletedText();
}

// Starts again from an empty label, so line breaks are reported from 0, whatever was typed before.
void TypeText::SetCompletedText() {
    if (!_textLabel) return;
    _textLabel->SetText("");
    int lineBreaks = 0;
    for (char c : _description) {
        if (c == '\n' && _onLineBreak) _onLineBreak(lineBreaks++);
        AppendFormattedText(*_textLabel, c);
    }
    if (_onEnd) _onEnd();
}

void TypeText::AppendFormattedText(engine::Text& text, char letter) { text.SetText(text.text() + letter); }

void TypeText::AppendFormattedText(engine::Text& text, const std::string& word) { text.SetText(text.text() + word); }
