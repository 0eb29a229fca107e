#include "collection/CatalogueJson.h"

namespace collection_json {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ReadColor(const engine::JsonReader& reader, glm::vec4& out) {
    const auto& value = reader.Value();
    if (!value.is_string()) return reader.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return reader.Fail("\"" + text + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return reader.Fail("\"" + text + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace collection_json
