#pragma once

// The configuration assets, handed to the systems that read them. Each system's asset joins
// this record when that system is built (quests, balls, mutators, market, ads, notifications,
// consent); until then it has none.
struct Configs {};
