#include "collection/CatalogueJson.h"

#include "engine/assets/HexColor.h"

#include <spdlog/spdlog.h>

namespace collection_json {

bool ReadColor(const engine::JsonReader& reader, glm::vec4& out) {
    const auto& value = reader.Value();
    if (!value.is_string()) return reader.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    const std::string text = value.get<std::string>();
    if (!engine::ParseHexColor(text, out))
        return reader.Fail("\"" + text + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return true;
}

void LogLeftOut(const std::string& problem) { spdlog::error("[BallsCollectionConfig] {}; it is left out", problem); }

} // namespace collection_json
