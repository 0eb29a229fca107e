#include "collection/BallSetConfig.h"

#include "collection/CatalogueJson.h"

const BallConfig* BallSetConfig::Find(profile::BallType ballType) const {
    // The result points into balls, so it is valid only until that vector changes.
    for (const BallConfig& ball : balls)
        if (ball.ballType == ballType) return &ball;
    return nullptr;
}

bool BallSetConfig::ReadJson(const engine::JsonReader& reader) {
    if (!reader.ExpectObject()) return false;
    std::string name;
    if (!reader.Required("set", name)) return false;
    if (name == "Starter") set = BallSet::Starter;
    else if (name == "Basic") set = BallSet::Basic;
    else if (name == "Funky") set = BallSet::Funky;
    else return reader.FailAt("set", "must be Starter, Basic or Funky");
    return reader.Required("localizationKey", localizationKey) && collection_json::ReadEachOrLeaveOut(reader, "balls", balls);
}
