#pragma once

#include "services/RatingPrompt.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class UrlOpener;
}

// The rating prompt of the desktop build: RateUS() fills the scene's RatePromptPanel with the
// texts of the current language and shows it. Rating with 4 or 5 stars opens the store page
// ("RateUsStoreUrl"), with 1 to 3 a mail to the support address ("SupportEmail"). Once the
// player has rated or said never, it never shows again: that is remembered in a file of its
// own in the data directory ("RatePrompt.json"), beside the profile, whose counters (how often
// and when it may come) the start panel keeps.
class ZavoRate final : public IRatingPrompt {
public:
    struct Definition {
        platform::UrlOpener* urls = nullptr;       // null: nothing is opened
        std::filesystem::path stateFile;           // empty: remembered for the run only
        std::function<std::string()> storeUrl;     // read when a rating is sent
        std::function<std::string()> supportEmail;
    };

    static constexpr const char* kStateFileName = "RatePrompt.json";

    explicit ZavoRate(Definition definition);

    bool TryShow() override { return RateUS(); }
    // Shows the prompt; false (logged) when the player rated or said never before, or the scene
    // has no prompt panel.
    bool RateUS();

    // What the prompt's answers do.
    void Rate(int stars);
    void Never();

    // Shown this run; whether the player is done with it (rated or never, any run).
    int ShownCount() const { return _shown; }
    bool Finished() const { return !_finished.empty(); }

private:
    void Finish(const std::string& how);

    Definition _definition;
    std::string _finished;   // "rated", "never"; empty while the prompt may come
    int _shown = 0;
};
