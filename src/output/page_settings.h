#pragma once

#include "page_composer.h"

namespace quadrel {

// The settings a composition of the design uses, read from the settings store
// now. A value the settings catalogue does not accept (a font size of 0, a
// colour that is none) gives its default, and the user is told once. Raises
// SettingsError for a value stored with the wrong type, as every reader does.
PageSettings readPageSettings(PageDesign design);

} // namespace quadrel
