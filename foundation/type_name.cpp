/*
 * Demangles a type name and cuts off its leading qualifiers for use in logs.
 */
#include "foundation/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

// The last "::" that is not inside template brackets.
size_t QualifierEnd(const std::string& name) {
    // In foo::Bar<a::B> the inner "::" is at depth 1 and is skipped, so the cut stays at 5 and
    // Bar<a::B> remains.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            cut = i + 2;
            ++i;
        }
    }
    return cut;
}

}  // namespace

std::string ReadableTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // A name that cannot be demangled is used as it came.
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    return name.substr(QualifierEnd(name));
}
