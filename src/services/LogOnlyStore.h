#pragma once

#include "services/Store.h"

// Stand-in until the store lands: one log line per call; no prices, every purchase fails.
class LogOnlyStore final : public IStore {
public:
    std::optional<ProductPrice> GetPrice(std::string_view productId) override;
    std::optional<std::string> LocalCurrencyCode() override;
    void Purchase(std::string_view productId, std::function<void(bool)> onDone) override;
};
