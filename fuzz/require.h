#pragma once

// A property a fuzz target checks: when it does not hold, the input is a finding. The failed
// condition is printed before the abort so that the report says which property broke.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FailRequirement(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: requirement failed: %s\n", file, line, condition);
    std::abort();
}

#define REQUIRE(condition)                                                                         \
    ((condition) ? static_cast<void>(0) : FailRequirement(#condition, __FILE__, __LINE__))
