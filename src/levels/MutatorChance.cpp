/*
 * Fills one mutator or bonus entry from its JSON object. The two ReadJson methods chain their
 * reads with &&, so fields are read in the written order and the first failure ends the read with
 * false. Fields read before that point keep their new values, so an entry whose read failed is
 * only half filled and must not be used.
 */
#include "levels/MutatorChance.h"

#include "engine/assets/JsonReader.h"
#include "levels/LevelJson.h"

namespace {

// A missing key is no error: `out` stays as it was, which is None for a fresh entry. Names match
// exactly, so "vertical" is rejected.
bool ReadMoveType(const engine::JsonReader& reader, MoveType& out) {
    if (!reader.Has("moveType")) return true;
    std::string name;
    if (!reader.At("moveType").Read(name)) return false;
    if (name == "None") out = MoveType::None;
    else if (name == "Vertical") out = MoveType::Vertical;
    else if (name == "Horizontal") out = MoveType::Horizontal;
    else if (name == "Swing") out = MoveType::Swing;
    else return reader.FailAt("moveType", "must be None, Vertical, Horizontal or Swing");
    return true;
}

bool ReadBonusType(const engine::JsonReader& reader, BonusType& out) {
    if (!reader.Has("bonusType")) return true;
    std::string name;
    if (!reader.At("bonusType").Read(name)) return false;
    if (name == "None") out = BonusType::None;
    else if (name == "Destructible") out = BonusType::Destructible;
    else return reader.FailAt("bonusType", "must be None or Destructible");
    return true;
}

bool ReadTutorial(const engine::JsonReader& reader, std::string& preset, engine::TemplatePtr& segment) {
    if (!reader.Optional("tutorialLevelPreset", preset)) return false;
    // This runs whether or not the key was there, so `preset` is stripped on both paths.
    preset = StripAssetSuffix(preset);
    if (!reader.Has("tutorialSegment")) return true;
    return reader.At("tutorialSegment").Read(segment);
}

// Both entry types pass themselves here as their MutatorUnlock base, so the unlock keys are read
// in one place.
bool ReadUnlock(const engine::JsonReader& reader, MutatorUnlock& unlock) {
    return reader.Optional("unlockLevel", unlock.unlockLevel) && reader.Optional("unlockSegment", unlock.unlockSegment);
}

} // namespace

bool MutatorChance::ReadJson(const engine::JsonReader& reader) {
    return ReadMoveType(reader, moveType) && reader.Optional("isHiding", isHiding) && reader.Optional("isWall", isWall) &&
           ReadUnlock(reader, *this) && reader.Optional("weight", weight) &&
           reader.Optional("guaranteeRoll", guaranteeRoll) && ReadTutorial(reader, tutorialLevelPreset, tutorialSegment);
}

bool BonusChance::ReadJson(const engine::JsonReader& reader) {
    return ReadBonusType(reader, bonusType) && ReadUnlock(reader, *this) &&
           reader.Optional("unlockRandomValue", unlockRandomValue) && reader.Optional("weight", weight) &&
           reader.Optional("guaranteeRoll", guaranteeRoll) && ReadTutorial(reader, tutorialLevelPreset, tutorialSegment);
}
