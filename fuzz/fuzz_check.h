#pragma once
// A rule a fuzz target checks on every input.
#include <cstdio>
#include <cstdlib>

// Stops the run with a report libFuzzer keeps, the input that broke the rule.
#define FUZZ_CHECK(condition)                                                                                    \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                        \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (false)
