#pragma once

// The reward entry belongs to the data model; this name stays for code written against it.
#include "app/records/DataCenter/RewardInfo.h"
