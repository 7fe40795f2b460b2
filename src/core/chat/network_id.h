#pragma once

// The id is kept in common, below the settings' lists that hold a state per network.
#include "core/common/network_id.h"
