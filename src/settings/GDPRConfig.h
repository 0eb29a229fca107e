#pragma once

#include "engine/assets/JsonReader.h"
#include "profile/Records.h"

#include <string>
#include <string_view>
#include <vector>

class IStore;

// Where the data-processing consent is required, by the currency of the store's prices
// ("Settings/GDPRConfig").
struct GDPRConfig {
    static constexpr std::string_view kResourcePath = "Settings/GDPRConfig";

    std::vector<std::string> gdprCurrencyCodes;   // ISO 4217, "EUR"
    std::vector<std::string> gdprCountryCodes;    // ISO 3166 alpha-2; not read by the game

    // Logs "[GDPRConfig] country is: " and the three-letter code of the device's region (from
    // the locale, LC_ALL / LC_MESSAGES / LANG) and returns false: the consent rule does not use it.
    bool IsGDPRCountry() const;

    // Both lists optional; codes must be texts.
    bool ReadJson(const engine::JsonReader& reader);
};

// Whether the consent panel must be shown before anything else. A player who accepted never
// sees it again; otherwise it is needed while the store has not told the currency of its prices
// yet, or when that currency is one of `config`'s. `inDevelopmentScene`: the rule of a
// development run, consent exactly while not accepted. `config` null counts as an empty list.
bool NeedToShowGDPR(const profile::SystemData& system, const GDPRConfig* config, IStore& store, bool inDevelopmentScene = false);

// The region of a locale name ("de_DE.UTF-8" -> "DEU"); empty when it names none this table knows.
std::string RegionOfLocale(std::string_view locale);
