/*
 * Loads language tables from JSON and looks up texts by term key. A lookup goes through the
 * current language's table, then the default language's, and finally gives back the key itself.
 * Loading fills the table map that all lookups share, and SetLanguage accepts only codes already
 * in it, so tables have to be loaded before switching. Lookups are const but still record which
 * misses were logged and which keys were echoed.
 */
#include "engine/localisation/Localisation.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

Localisation::Localisation(std::string defaultLanguage)
    : _defaultLanguage(std::move(defaultLanguage)), _language(_defaultLanguage) {}

int Localisation::LoadTables(const std::filesystem::path& directory) {
    std::error_code ec;
    // The error_code overload turns a failed query into false instead of an exception, so it ends
    // in the log line below.
    if (!std::filesystem::is_directory(directory, ec)) {
        spdlog::error("[Localisation] no table directory {}", directory.string());
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the load order and the log the same on each
    // machine.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // This catches a file that could not be opened. An empty file gets past it and is refused
        // by LoadTable, because empty text is not valid JSON.
        if (!in) {
            spdlog::error("[Localisation] cannot read {}", file.string());
            continue;
        }
        if (LoadTable(file.stem().string(), text.str())) ++loaded;
    }
    if (!Find(_defaultLanguage)) {
        spdlog::error("[Localisation] no table for the default language \"{}\" in {}", _defaultLanguage,
                      directory.string());
    }
    return loaded;
}

bool Localisation::LoadTable(const std::string& code, std::string_view json) {
    const auto document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    // The order of these checks matters: the document is const, and operator[] on a const object
    // requires the key to exist, so contains must come first.
    if (document.is_discarded() || !document.is_object() || !document.contains("terms") ||
        !document["terms"].is_object()) {
        spdlog::error("[Localisation] table \"{}\" is not a JSON object with \"terms\"; ignored", code);
        return false;
    }
    Table table;
    if (const auto name = document.find("language"); name != document.end() && name->is_string()) {
        table.name = name->get<std::string>();
    }
    int skipped = 0;
    for (const auto& [key, text] : document["terms"].items()) {
        if (!text.is_string()) {
            ++skipped;
            continue;
        }
        table.terms.emplace(key, text.get<std::string>());
    }
    if (skipped > 0) spdlog::warn("[Localisation] table \"{}\": {} terms are not texts; skipped", code, skipped);
    spdlog::info("[Localisation] table \"{}\" ({}): {} terms", code, table.name, table.terms.size());
    // Replaces a table of the same code as a whole, without merging terms, which ends the life of
    // references Translate gave out from the old one. Refused text returns earlier, so a failed
    // reload keeps the previous table.
    _tables[code] = std::move(table);
    return true;
}

bool Localisation::SetLanguage(std::string_view code) {
    if (!Find(code)) {
        spdlog::warn("[Localisation] no table for language \"{}\"; staying with \"{}\"", code, _language);
        return false;
    }
    _language = std::string(code);
    return true;
}

std::vector<std::string> Localisation::Languages() const {
    std::vector<std::string> codes;
    for (const auto& [code, table] : _tables) codes.push_back(code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The view points into the table or, as a fallback, at the caller's own `code`, so it must not
// outlive either.
std::string_view Localisation::LanguageName(std::string_view code) const {
    const Table* table = Find(code);
    return table && !table->name.empty() ? std::string_view(table->name) : code;
}

const std::string& Localisation::Translate(std::string_view termKey) const {
    if (const Table* current = Find(_language)) {
        if (const auto it = current->terms.find(termKey); it != current->terms.end()) return it->second;
    }
    if (_language != _defaultLanguage) {
        if (const Table* fallback = Find(_defaultLanguage)) {
            if (const auto it = fallback->terms.find(termKey); it != fallback->terms.end()) {
                // The language is part of the log key, so a term missing in two languages is
                // reported once for each. The line break keeps this key apart from the plain term
                // key used for a term found nowhere.
                LogOnce(_language + '\n' + std::string(termKey),
                        "[Localisation] term \"" + std::string(termKey) + "\" missing in \"" + _language +
                            "\"; showing \"" + _defaultLanguage + "\"");
                return it->second;
            }
        }
    }
    LogOnce(std::string(termKey), "[Localisation] missing term \"" + std::string(termKey) + "\"");
    // The caller gets a reference, so the key needs storage that outlasts this call. On a repeated
    // miss emplace adds nothing and returns the entry already there.
    return *_echoedKeys.emplace(termKey).first;
}

// Looks at the current language only: a term that Translate would take from the default language
// counts as absent here.
bool Localisation::HasTerm(std::string_view termKey) const {
    const Table* current = Find(_language);
    return current && current->terms.contains(termKey);
}

const Localisation::Table* Localisation::Find(std::string_view code) const {
    const auto it = _tables.find(code);
    return it == _tables.end() ? nullptr : &it->second;
}

void Localisation::LogOnce(const std::string& onceKey, const std::string& message) const {
    if (_logged.insert(onceKey).second) spdlog::warn("{}", message);
}

} // namespace engine
