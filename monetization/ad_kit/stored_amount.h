#pragma once
// Money amounts in the engine's preferences store, kept as the text of the double so that a
// restart reads back exactly what was written (a float entry would round every sum).
#include <string>

namespace StoredAmount {

// The stored amount; an entry left as a float by an older build is read too; def when none.
double Read(const std::string& key, double def = 0.0);
// Stores the amount and asks for it to be saved.
void Write(const std::string& key, double amount);

}  // namespace StoredAmount
