/*
 * Splits marked-up text into runs in one scan from left to right. A recognised tag ends the
 * current run, changes the current look and starts the next run behind itself, while an unknown
 * tag stays in the text. Two stacks remember the looks that closing tags return to; bold needs
 * just a depth counter. The runs are views into the caller's text, so no characters are copied.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine::ui {
namespace {

struct Look {
    std::optional<Color> color;
    float sizeFactor = 1.0f;
    float sizeDelta = 0.0f;
    int bold = 0;   // nesting depth
};

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // Parsing must reach the end of the string, so "#12345g" is refused although it starts with
    // valid digits.
    if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 6) return Color::Hex(value);
    // The last two of 8 digits are the alpha: #11223380 gives colour 0x112233 with alpha 0x80.
    return Color::Hex(value >> 8, static_cast<std::uint8_t>(value & 0xFF));
}

// <size=...>: "+2" and "-2" add design units, "40" sets them, "150%" scales.
bool ApplySize(std::string_view value, Look& look) {
    if (value.empty()) return false;
    const bool percent = value.back() == '%';
    if (percent) value.remove_suffix(1);
    const bool relative = value[0] == '+' || value[0] == '-';
    const bool negative = value[0] == '-';
    if (relative) value.remove_prefix(1);
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || value.empty()) return false;
    // The final size is base * factor + delta, so a percentage scales both parts. After +2, 150%
    // gives factor 1.5 and delta 3: a base of 28 becomes 45, which is 1.5 * (28 + 2).
    if (percent && !relative) {
        look.sizeFactor *= number / 100.0f;
        look.sizeDelta *= number / 100.0f;
    } else if (relative) {
        look.sizeDelta += negative ? -number : number;
    } else {
        // A factor of 0 cancels the label's own size and leaves the delta as an absolute size; a
        // nested +2 then turns 40 into 42.
        look.sizeFactor = 0.0f;
        look.sizeDelta = number;
    }
    return true;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Look> colorStack, sizeStack;
    Look look;
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > runStart) {
            runs.push_back({text.substr(runStart, end - runStart), look.color, look.sizeFactor, look.sizeDelta,
                            look.bold > 0});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        // A '<' with no '>' after it ends the scan, and the last flush still emits it as text.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        Look next = look;
        bool known = true;
        if (tag == "b") {
            ++next.bold;
        } else if (tag == "/b") {
            next.bold = std::max(0, next.bold - 1);
        } else if (tag.starts_with("color=")) {
            const auto color = ParseHexColor(tag.substr(6));
            known = color.has_value();
            if (known) {
                colorStack.push_back(look);
                next.color = color;
            }
        } else if (tag == "/color") {
            // Only the colour is restored, so bold or size tags opened inside stay in force. A
            // closing tag without an opening one is dropped from the text and changes nothing.
            if (!colorStack.empty()) {
                next.color = colorStack.back().color;
                colorStack.pop_back();
            }
        } else if (tag.starts_with("size=")) {
            known = ApplySize(tag.substr(5), next);
            if (known) sizeStack.push_back(look);
        } else if (tag == "/size") {
            if (!sizeStack.empty()) {
                next.sizeFactor = sizeStack.back().sizeFactor;
                next.sizeDelta = sizeStack.back().sizeDelta;
                sizeStack.pop_back();
            }
        } else {
            known = false;
        }
        if (!known) {
            i = close + 1;   // not markup: stays part of the text
            continue;
        }
        // The text before the tag still has the old look, so flush must run before look and
        // runStart change.
        flush(i);
        look = next;
        i = close + 1;
        runStart = i;
    }
    flush(text.size());
    return runs;
}

} // namespace engine::ui
