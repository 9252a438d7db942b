#pragma once
// A text built and used within one call, in storage kept from call to call: every analytics
// record builds several lines. A text asked for while others are in use (a line logged by a
// listener of the line being built) gets storage of its own.
//   ScratchText line;
//   line.str().append("Event: ").append(type);
#include <string>

class ScratchText {
public:
    ScratchText();
    ~ScratchText();
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    // Empty at first.
    std::string& str() { return *text_; }

private:
    std::string own_;
    std::string* text_ = &own_;
    bool kept_ = false;
};
