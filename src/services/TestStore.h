#pragma once

#include "services/Store.h"

#include <functional>
#include <string>

// The desktop build's store: no real shop behind it. The currency of its local prices comes
// from a setting, read at every ask so that new remote values apply at once; an empty code means
// the prices are not known yet (the consent rule then asks for consent). Product prices and
// purchases come with the market: until then no product has a price and every purchase fails.
class TestStore final : public IStore {
public:
    // The remote-settings key the desktop build reads the currency code from ("EUR", "USD").
    static constexpr const char* kCurrencyCodeKey = "TestStoreCurrencyCode";

    // `currencyCode` gives the setting's current value.
    explicit TestStore(std::function<std::string()> currencyCode) : _currencyCode(std::move(currencyCode)) {}

    std::optional<ProductPrice> GetPrice(std::string_view productId) override;
    std::optional<std::string> LocalCurrencyCode() override;
    void Purchase(std::string_view productId, std::function<void(bool)> onDone) override;

private:
    std::function<std::string()> _currencyCode;
};
