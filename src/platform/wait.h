#pragma once

#include <functional>

namespace quadrel {

// Returns after about `ms` milliseconds, running the event loop meanwhile so
// that windows repaint and user input is handled during short animations.
void WaitMilliseconds(int ms);

// Tests replace the wait (for instance to record it and return at once);
// an empty function restores the real one.
void setWaitFunction(std::function<void(int)> wait);

} // namespace quadrel
