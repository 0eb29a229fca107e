#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A product's price as the platform store shows it.
struct ProductPrice {
    std::string localizedPrice;   // "1,99 €"
    std::string currencyCode;     // ISO 4217, "EUR"
};

// The platform store: prices and purchases.
class IStore {
public:
    virtual ~IStore() = default;
    // None while the store knows no price for the product.
    virtual std::optional<ProductPrice> GetPrice(std::string_view productId) = 0;
    // The currency of the local prices; none while no price is known.
    virtual std::optional<std::string> LocalCurrencyCode() = 0;
    // `onDone` gets whether the purchase went through, on the main thread.
    virtual void Purchase(std::string_view productId, std::function<void(bool)> onDone) = 0;
};
