// The dock record of a panel: per axis a dock mode and an offset in cells, and whether the user pinned it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/json.h"

namespace vt {

/// Where a panel's axis is held. The targets are worked out by the panel layout.
enum class DockMode {
    None = 0,
    Hold = 1,        ///< the current coordinate, truncated
    High = 2,        ///< the right (x) or top (y) edge of the safe area, inset by the offset
    Low = 3,         ///< the left (x) or bottom (y) edge of the safe area, inset by the offset
    FromScreen = 5,  ///< the offset in cells from the screen's left or bottom edge
    Centre = 6,      ///< the centre of the safe area, shifted by the offset
};

struct ui_info {
    int pos_type = 0;
    float x = 0, y = 0;  ///< offsets from the docked edge, cells
    std::string note;
    float w = 0, h = 0;
    int x_type = 0, y_type = 0;  ///< DockMode of each axis
    float pivot_x = 0, pivot_y = 0;
    float old_x = 0, old_y = 0;  ///< orientation hint of a bar
    int _fixed = 0;              ///< 1: pinned
    std::vector<std::string> list;

    VT_FIELDS(pos_type, x, y, note, w, h, x_type, y_type, pivot_x, pivot_y, old_x, old_y, _fixed, list)

    bool docked() const { return x_type > 0 || y_type >= 1; }
    void undock() { x_type = y_type = 0; }
    /// A bar runs horizontally when its hint says so, when it is centred along x, or when both hints exceed 2.
    bool horizontal() const { return old_y < old_x || x_type == int(DockMode::Centre) || (old_x > 2 && old_y > 2); }
};

}  // namespace vt
