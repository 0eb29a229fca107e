#pragma once

#include "gameplay/BonusType.h"
