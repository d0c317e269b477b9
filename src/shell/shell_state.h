#pragma once

namespace quadrel {

// Tool windows slide into place; re-read from the settings when the main window
// is shown and after the Preferences dialog is saved.
bool& SlideOn();

} // namespace quadrel
