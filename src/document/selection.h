#pragma once

#include "grid_editing.h"
#include "grid_geometry.h"

namespace quadrel {

// The typing square and the direction of its highlighted run (kHighlightNone,
// kHighlightAcross, kHighlightDown), in squares.
struct Selection {
    Square square;
    int direction = kHighlightNone;
    bool isActive() const { return direction != kHighlightNone; }
    friend bool operator==(const Selection&, const Selection&) = default;
};

} // namespace quadrel
