#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vnk::fuzz {

// A broken property is a crash to the fuzzer, which then keeps the input that caused it.
inline void Require(const std::string& problem) {
    if (problem.empty()) return;
    std::fprintf(stderr, "property broken: %s\n", problem.c_str());
    std::abort();
}

}  // namespace vnk::fuzz
