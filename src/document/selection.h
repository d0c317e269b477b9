#pragma once

#include "grid_geometry.h"

#include <optional>

namespace quadrel {

// The typing square and the direction of its highlighted run; no direction
// when nothing is highlighted. In squares.
struct Selection {
    Square square;
    std::optional<Direction> direction;
    bool isActive() const { return direction.has_value(); }
    friend bool operator==(const Selection&, const Selection&) = default;
};

} // namespace quadrel
