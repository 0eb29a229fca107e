/*
 * Decides whether the consent dialog is needed, from the saved acceptance, the store's currency
 * and the configured currency codes. It also turns a locale name into a region code for the log;
 * that region plays no part in NeedToShowGDPR.
 */
#include "settings/GDPRConfig.h"

#include "services/Store.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// ISO 3166 alpha-2 -> alpha-3 for the regions the game is likely to meet; the log shows the
// two-letter code for any other.
constexpr std::array<std::pair<std::string_view, std::string_view>, 60> kRegions{{
    {"AT", "AUT"}, {"BE", "BEL"}, {"BG", "BGR"}, {"HR", "HRV"}, {"CY", "CYP"}, {"CZ", "CZE"}, {"DK", "DNK"},
    {"EE", "EST"}, {"FI", "FIN"}, {"FR", "FRA"}, {"DE", "DEU"}, {"GR", "GRC"}, {"HU", "HUN"}, {"IE", "IRL"},
    {"IT", "ITA"}, {"LV", "LVA"}, {"LT", "LTU"}, {"LU", "LUX"}, {"MT", "MLT"}, {"NL", "NLD"}, {"PL", "POL"},
    {"PT", "PRT"}, {"RO", "ROU"}, {"SK", "SVK"}, {"SI", "SVN"}, {"ES", "ESP"}, {"SE", "SWE"}, {"IS", "ISL"},
    {"LI", "LIE"}, {"NO", "NOR"}, {"GB", "GBR"}, {"CH", "CHE"}, {"US", "USA"}, {"CA", "CAN"}, {"MX", "MEX"},
    {"BR", "BRA"}, {"AR", "ARG"}, {"CL", "CHL"}, {"CO", "COL"}, {"PE", "PER"}, {"EC", "ECU"}, {"NI", "NIC"},
    {"CN", "CHN"}, {"JP", "JPN"}, {"KR", "KOR"}, {"IN", "IND"}, {"ID", "IDN"}, {"VN", "VNM"}, {"TH", "THA"},
    {"PH", "PHL"}, {"AU", "AUS"}, {"NZ", "NZL"}, {"ZA", "ZAF"}, {"TR", "TUR"}, {"RU", "RUS"}, {"UA", "UKR"},
    {"SA", "SAU"}, {"AE", "ARE"}, {"EG", "EGY"}, {"IL", "ISR"},
}};

std::string_view DeviceLocale() {
    // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable that is set but empty is passed over. The returned view points into the
    // environment, so it must be used before that variable changes.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

} // namespace

std::string RegionOfLocale(std::string_view locale) {
    // language[_REGION][.codeset][@modifier]
    const std::size_t underscore = locale.find('_');
    // Two characters must follow the underscore. "de_DE.UTF-8" gives "DE" and then "DEU"; "C" and
    // "de_D" give an empty string.
    if (underscore == std::string_view::npos || underscore + 3 > locale.size()) return {};
    const std::string_view region = locale.substr(underscore + 1, 2);
    for (const auto& [alpha2, alpha3] : kRegions)
        if (alpha2 == region) return std::string(alpha3);
    // A region outside the table is returned as its two letters, so the result can be two or three
    // characters long.
    return std::string(region);
}

bool GDPRConfig::IsGDPRCountry() const {
    spdlog::info("[GDPRConfig] country is: {}", RegionOfLocale(DeviceLocale()));
    return false;
}

bool GDPRConfig::ReadJson(const engine::JsonReader& reader) {
    // The reads stop at the first one that reports false, so the currency codes may already be
    // changed when the country codes fail.
    return reader.ExpectObject() && reader.Optional("gdprCurrencyCodes", gdprCurrencyCodes) &&
           reader.Optional("gdprCountryCodes", gdprCountryCodes);
}

bool NeedToShowGDPR(const profile::SystemData& system, const GDPRConfig* config, IStore& store, bool inDevelopmentScene) {
    // In a development scene the saved acceptance alone decides, without asking the store or
    // needing a config.
    if (inDevelopmentScene) return !system.acceptedGDPR;
    if (system.acceptedGDPR) return false;
    const std::optional<std::string> currency = store.LocalCurrencyCode();
    // An unknown currency leads to asking. This comes before the config test, so a missing config
    // does not suppress the dialog here; a malformed TestStore setting such as "eur" ends on this
    // line too.
    if (!currency || currency->empty()) return true;
    // With a known currency but no config there is no list to match, so the dialog is not shown.
    if (!config) return false;
    const auto& codes = config->gdprCurrencyCodes;
    // The match is exact, including case, and an empty list matches nothing. With just "EUR"
    // listed, a "EUR" store asks and a "USD" store does not.
    return std::find(codes.begin(), codes.end(), *currency) != codes.end();
}
