/*
 * Reads the starter ball from the JSON catalogue under the assets directory. The "starterBall"
 * value may be a ball's name or its number, and both forms are checked against the same EnumNames
 * table before being turned into a BallType. A missing catalogue, a bad document or an unknown
 * ball is logged and ends in the fallback, so the caller gets a ball in those cases too.
 */
#include "profile/file/StarterBallFromCatalogue.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace profile {
namespace {

constexpr BallType kFallback = BallType::Ball01_Starter;

std::optional<BallType> BallByName(const std::string& name) {
    for (const auto& [number, known] : EnumNames<BallType>())
        if (name == known) return FromWire<BallType>(number);
    return std::nullopt;
}

} // namespace

BallType StarterBallFromCatalogue(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / kBallCatalogueAsset;
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("[StarterBall] no ball catalogue at {}; the starter ball is Ball01_Starter", file.string());
        return kFallback;
    }
    // With exceptions off, malformed JSON comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (catalogue.is_discarded() || !catalogue.is_object()) {
        spdlog::error("[StarterBall] {} is not a JSON object; the starter ball is Ball01_Starter", file.string());
        return kFallback;
    }
    const auto found = catalogue.find("starterBall");
    std::optional<BallType> starter;
    if (found != catalogue.end() && found->is_string()) starter = BallByName(found->get<std::string>());
    if (found != catalogue.end() && found->is_number_integer()) {
        const auto number = found->get<std::int64_t>();
        // The range is tested in 64 bits before narrowing: 4294967296 cast straight to 32 bits
        // would become 0 and could pass for another ball.
        const bool fits = number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
        if (fits && EnumNames<BallType>().contains(static_cast<int>(number)))
            starter = FromWire<BallType>(static_cast<std::int32_t>(number));
    }
    if (!starter) {
        spdlog::error("[StarterBall] {}: \"starterBall\" is {}, not a ball; the starter ball is Ball01_Starter",
                      file.string(), found == catalogue.end() ? std::string("missing") : found->dump());
        return kFallback;
    }
    return *starter;
}

} // namespace profile
