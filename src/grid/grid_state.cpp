#include "grid_state.h"

namespace quadrel {

int& EditMode() {
    static int mode = 0;
    return mode;
}

KeySet& AllowedKeys() {
    static KeySet keys;
    return keys;
}

} // namespace quadrel
