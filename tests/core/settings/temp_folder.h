#pragma once

// Kept for the fixtures that still include the helper from here; it lives in tests/support.
#include "support/temp_folder.h"
