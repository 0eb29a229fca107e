/*
 * Reads a catalogue ball from JSON and converts patterns to and from their names. The readers
 * nest: a ball reads its look, and a look reads its trail. Each stops at the first problem and
 * returns false, leaving the fields read before it already changed, so a ball that failed to read
 * must not be used.
 */
#include "collection/BallConfig.h"

#include "collection/CatalogueJson.h"

#include <array>
#include <utility>

namespace {

// Both ReadPattern and ToString search this table. A new pattern needs a row here, a larger array
// size and its name in ReadPattern's message, which is written out by hand.
constexpr std::array<std::pair<BallPattern, std::string_view>, 14> kPatternNames{{
    {BallPattern::Seams, "Seams"},     {BallPattern::Camo, "Camo"},       {BallPattern::Bands, "Bands"},
    {BallPattern::Stripes, "Stripes"}, {BallPattern::Stars, "Stars"},     {BallPattern::Flag, "Flag"},
    {BallPattern::Rainbow, "Rainbow"}, {BallPattern::Laces, "Laces"},     {BallPattern::Holes, "Holes"},
    {BallPattern::Bricks, "Bricks"},   {BallPattern::Visor, "Visor"},     {BallPattern::ClockFace, "ClockFace"},
    {BallPattern::Tread, "Tread"},     {BallPattern::Dots, "Dots"},
}};

// The match is exact, including case, so "stars" fails. A value that is not a string falls through
// to the same message, and out changes only on success.
bool ReadPattern(const engine::JsonReader& reader, BallPattern& out) {
    if (reader.Value().is_string()) {
        const std::string name = reader.Value().get<std::string>();
        for (const auto& [pattern, text] : kPatternNames) {
            if (name == text) {
                out = pattern;
                return true;
            }
        }
    }
    return reader.Fail("must be one of the pattern names (Seams, Camo, Bands, Stripes, Stars, Flag, Rainbow, Laces, "
                       "Holes, Bricks, Visor, ClockFace, Tread, Dots)");
}

// The size test comes first because the unsigned subtraction would wrap for a path shorter than
// the suffix. One suffix is removed at most: "a.png" gives "a", and "a.png.png" gives "a.png".
std::string WithoutSuffix(const std::string& path, std::string_view suffix) {
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return path.substr(0, path.size() - suffix.size());
    return path;
}

} // namespace

std::string_view ToString(BallPattern pattern) {
    for (const auto& [value, text] : kPatternNames)
        if (value == pattern) return text;
    // Reached only by a value with no row in the table.
    return "?";
}

bool TrailLook::ReadJson(const engine::JsonReader& reader) {
    if (!reader.ExpectObject()) return false;
    // An absent key keeps the default, so a trail without colours fades from opaque to transparent
    // white.
    if (reader.Has("startColor") && !collection_json::ReadColor(reader.At("startColor"), startColor)) return false;
    if (reader.Has("endColor") && !collection_json::ReadColor(reader.At("endColor"), endColor)) return false;
    if (!reader.Optional("width", width) || !reader.Optional("time", time)) return false;
    // The range is tested positively and then negated, so that NaN fails as well.
    if (!(width > 0.0f && width <= 2.0f)) return reader.FailAt("width", "must be above 0 and at most 2 (m)");
    if (!(time > 0.0f && time <= 5.0f)) return reader.FailAt("time", "must be above 0 and at most 5 (s)");
    return true;
}

bool BallLook::ReadJson(const engine::JsonReader& reader) {
    if (!reader.ExpectObject()) return false;
    // ReadColor is called on the member directly, so a missing key has to be reported here by
    // hand.
    if (!reader.Has("primaryColor")) return reader.FailAt("primaryColor", "is missing");
    if (!collection_json::ReadColor(reader.At("primaryColor"), primaryColor)) return false;
    if (reader.Has("secondaryColor") && !collection_json::ReadColor(reader.At("secondaryColor"), secondaryColor))
        return false;
    if (reader.Has("pattern") && !ReadPattern(reader.At("pattern"), pattern)) return false;
    return reader.Optional("trail", trail);
}

std::string BallConfig::IconResource() const { return WithoutSuffix(icon, ".png"); }

std::string BallConfig::PrefabResource() const { return WithoutSuffix(prefab, ".prefab"); }

bool BallConfig::ReadJson(const engine::JsonReader& reader) {
    if (!reader.ExpectObject()) return false;
    if (!reader.Has("ballType")) return reader.FailAt("ballType", "is missing");
    if (!collection_json::ReadEnumName(reader.At("ballType"), ballType)) return false;
    if (!reader.Has("rarity")) return reader.FailAt("rarity", "is missing");
    // This takes any rarity name the enumeration knows; BallsCollectionConfig::ReadJson narrows it
    // to the three allowed ones.
    if (!collection_json::ReadEnumName(reader.At("rarity"), rarity)) return false;
    return reader.Required("icon", icon) && reader.Required("prefab", prefab) && reader.Required("look", look);
}
