#pragma once
// libpng and libjpeg come from the system, built without the fuzzer's
// coverage, so libFuzzer sees none of the roads taken inside them: an input
// that reaches a new check deep in the library looks the same to it as one
// refused at the first byte. The targets therefore tell libFuzzer what they
// can see from outside: the kind of picture the file says it is, the chunks
// or markers it holds, and how the library answered (decoded, or which of
// its messages). Each distinct mark is one extra counter, a feature of its
// own, so an input that earns a new one is kept and mutated further.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Marks one road: a short name of what was seen and its details.
void markRoad(std::string_view what, std::uint64_t detail = 0);
void markRoad(std::string_view what, std::string_view detail, std::uint64_t more = 0);

// A library message without what varies from file to file (numbers, chunk
// names in brackets, the reader's prefix), so that each check the library
// makes counts once however the file triggered it.
std::string messageShape(std::string_view message);

} // namespace fuzz
