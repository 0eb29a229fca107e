#include "gameplay/TrajectoryItem.h"
