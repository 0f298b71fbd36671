#pragma once
// Metafiles that ask for far more work than their few bytes suggest, each
// with what playing it must come to, and ordinary metafiles to measure them
// against. Shared by the player's, the command line's and the import's
// tests and by the hardening benchmark, so all of them try the same files.

#include "platform/core/metafiles/metafile.h"
#include "tests/support/picture_writers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct HostileMetafile {
    std::string name; // a file name without extension
    Bytes file;
    // The failure the play ends with; none: the picture is drawn.
    std::optional<platform::MetafileFailureKind> refusal;
};

// A polyline of many points with a 1000-pixel pen; thin lines between far
// corners; 65,535 objects made; 65,532-point polygons drawn 50 times; a
// 46-byte file stating 5792 x 5792 pixels; big ellipses over and over; an
// embedded bitmap drawn over and over; one too large to decode.
std::vector<HostileMetafile> hostileMetafiles();

// Small filled polygons of 8 points outlined by a thin pen, on a
// 1000 x 1000 picture, as clip-art draws them, together covering it about twice, in a file of
// about bytes.
Bytes ordinaryMetafile(std::size_t bytes);

} // namespace test_support
