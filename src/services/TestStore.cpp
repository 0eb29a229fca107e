/*
 * Takes the local currency from a callback and checks its form before handing it on. Prices and
 * purchases do not depend on that currency: they get a fixed negative answer.
 */
#include "services/TestStore.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

namespace {

// ISO 4217 codes are three capital letters; anything else in the setting is a mistake.
bool IsCurrencyCode(const std::string& code) {
    // The lambda takes unsigned char because std::isupper is undefined for negative values other
    // than EOF. "EUR" passes; "eur" and "EURO" do not.
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isupper(c); });
}

} // namespace

std::optional<ProductPrice> TestStore::GetPrice(std::string_view productId) {
    spdlog::info("[Store] GetPrice \"{}\": the test store has no products yet", productId);
    return std::nullopt;
}

std::optional<std::string> TestStore::LocalCurrencyCode() {
    std::string code = _currencyCode ? _currencyCode() : std::string();
    // A missing callback and an empty setting both end here without a warning; just a malformed
    // code is logged.
    if (code.empty()) return std::nullopt;
    if (!IsCurrencyCode(code)) {
        spdlog::warn("[Store] the setting {} = \"{}\" is no ISO 4217 code; the currency counts as unknown",
                     kCurrencyCodeKey, code);
        return std::nullopt;
    }
    return code;
}

void TestStore::Purchase(std::string_view productId, std::function<void(bool)> onDone) {
    spdlog::info("[Store] Purchase \"{}\": the test store sells nothing yet, failed", productId);
    if (onDone) onDone(false);
}
