#pragma once

#include "page_composer.h"

namespace quadrel {

// The settings a composition of the design uses, read from the settings store
// now. A colour setting that cannot be read prints black. Raises SettingsError
// for a value stored with the wrong type, as every reader does.
PageSettings readPageSettings(PageDesign design);

} // namespace quadrel
