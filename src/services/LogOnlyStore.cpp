/*
 * Logs store calls and answers them at once: empty optionals for price and currency, false for a
 * purchase.
 */
#include "services/LogOnlyStore.h"

#include <spdlog/spdlog.h>

std::optional<ProductPrice> LogOnlyStore::GetPrice(std::string_view productId) {
    spdlog::info("[Store] GetPrice \"{}\": no store yet, no price", productId);
    return std::nullopt;
}

std::optional<std::string> LogOnlyStore::LocalCurrencyCode() {
    spdlog::info("[Store] LocalCurrencyCode: no store yet, none");
    return std::nullopt;
}

void LogOnlyStore::Purchase(std::string_view productId, std::function<void(bool)> onDone) {
    spdlog::info("[Store] Purchase \"{}\": no store yet, failed", productId);
    // Runs before Purchase returns; an empty callback is skipped.
    if (onDone) onDone(false);
}
