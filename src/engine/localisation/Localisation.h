#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Term keys to texts, one JSON table per language:
//   assets/localisation/<code>.json = {"language": "Deutsch", "terms": {"BUTTON_YES": "Ja", ...}}
// The default language (English) is the reference: a term the current language lacks falls back
// to it, and a term no table has shows its key. Each such miss is logged once, never thrown.
class Localisation {
public:
    explicit Localisation(std::string defaultLanguage = "en");

    // Reads every "*.json" table in `directory`. A missing directory or a broken table is a log
    // line; the tables that did load stay usable. Returns how many tables loaded.
    int LoadTables(const std::filesystem::path& directory);
    // One table from text, under the language `code`; false (logged) when the text is not a table.
    bool LoadTable(const std::string& code, std::string_view json);

    // Switches the language; false (logged, language unchanged) when no table has that code.
    bool SetLanguage(std::string_view code);
    const std::string& Language() const { return _language; }
    // Codes of the loaded tables, sorted.
    std::vector<std::string> Languages() const;
    // The table's own name for its language ("Deutsch"), or the code when it has none.
    std::string_view LanguageName(std::string_view code) const;

    // The text of `termKey` in the current language. The reference stays valid until the
    // tables are reloaded.
    const std::string& Translate(std::string_view termKey) const;
    bool HasTerm(std::string_view termKey) const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using TermMap = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;
    struct Table {
        std::string name;
        TermMap terms;
    };
    const Table* Find(std::string_view code) const;
    // Logs `message` once per distinct `onceKey`.
    void LogOnce(const std::string& onceKey, const std::string& message) const;

    std::string _defaultLanguage;
    std::string _language;
    std::unordered_map<std::string, Table, StringHash, std::equal_to<>> _tables;
    // Keys shown as themselves; a node set, so the references handed out stay put.
    mutable std::unordered_set<std::string, StringHash, std::equal_to<>> _echoedKeys;
    mutable std::unordered_set<std::string> _logged;
};

} // namespace engine
