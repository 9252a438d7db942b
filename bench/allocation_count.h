#pragma once
// Every heap allocation of the process, counted: a program that links this replaces the
// global operator new and delete (all forms) with counting ones over malloc and free.
//
//   const long long before = bench::Allocations();
//   ... one frame ...
//   state.counters["allocs/frame"] = double(bench::Allocations() - before);

namespace bench {

// Allocations made since the program started, from any thread.
long long Allocations();

}  // namespace bench
