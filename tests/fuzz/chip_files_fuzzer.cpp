/*
 * Passes each libFuzzer input, viewed in place without a copy, to RunProjectInput.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ProjectInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    chipsmith::fuzz::RunProjectInput(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
