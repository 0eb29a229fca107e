#include "ui/ZavoRate.h"

#include "platform/JsonFile.h"
#include "platform/UrlOpener.h"
#include "ui/RatePromptPanel.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

ZavoRate::ZavoRate(Definition definition) : _definition(std::move(definition)) {
    if (_definition.stateFile.empty()) return;
    std::string problem;
    const auto state = platform::ReadJsonFile(_definition.stateFile, 4096, problem);
    if (!state) {
        if (problem != "missing")
            spdlog::warn("[ZavoRate] {} {}; the prompt may show", _definition.stateFile.string(), problem);
        return;
    }
    const auto finished = state->is_object() ? state->find("finished") : state->end();
    if (finished != state->end() && finished->is_string() && (*finished == "rated" || *finished == "never")) {
        _finished = finished->get<std::string>();
    } else {
        spdlog::warn("[ZavoRate] {} has no \"finished\" of \"rated\" or \"never\"; the prompt may show",
                     _definition.stateFile.string());
    }
}

bool ZavoRate::RateUS() {
    if (Finished()) {
        spdlog::info("[ZavoRate] rate request: the player chose \"{}\" before; not shown", _finished);
        return false;
    }
    UIController* ui = UIController::Instance();
    auto* panel = ui ? dynamic_cast<RatePromptPanel*>(ui->GetPanel("RatePromptPanel")) : nullptr;
    if (!panel) {
        spdlog::info("[ZavoRate] rate request: this scene has no rating prompt; not shown");
        return false;
    }
    RatePromptPanel::Prompt prompt;
    prompt.title = ui->Translate(RatePromptPanel::kTitleKey);
    prompt.message = ui->Translate(RatePromptPanel::kMessageKey);
    prompt.rateButton = ui->Translate(RatePromptPanel::kRateKey);
    prompt.laterButton = ui->Translate(RatePromptPanel::kLaterKey);
    prompt.neverButton = ui->Translate(RatePromptPanel::kNeverKey);
    prompt.feedbackAddress = _definition.supportEmail ? _definition.supportEmail() : std::string();
    prompt.onRate = [this](int stars) { Rate(stars); };
    prompt.onLater = [] { spdlog::info("[ZavoRate] later"); };
    prompt.onNever = [this] { Never(); };
    panel->SetPrompt(std::move(prompt));
    ui->PushPanel("RatePromptPanel");
    ++_shown;
    spdlog::info("[ZavoRate] rate request");
    return true;
}

void ZavoRate::Rate(int stars) {
    std::string url;
    if (stars >= 4) {
        const std::string store = _definition.storeUrl ? _definition.storeUrl() : std::string();
        if (platform::IsWebAddress(store)) url = store;
        else spdlog::warn("[ZavoRate] {} stars: the store address \"{}\" is not a web address; nothing opened", stars, store);
    } else {
        const std::string mail = _definition.supportEmail ? _definition.supportEmail() : std::string();
        if (platform::IsMailAddress(mail)) url = "mailto:" + mail;
        else spdlog::warn("[ZavoRate] {} stars: the support address \"{}\" is not an e-mail address; nothing opened", stars, mail);
    }
    spdlog::info("[ZavoRate] rated {} stars", stars);
    if (!url.empty() && _definition.urls) _definition.urls->Open(url);
    Finish("rated");
}

void ZavoRate::Never() {
    spdlog::info("[ZavoRate] never");
    Finish("never");
}

void ZavoRate::Finish(const std::string& how) {
    _finished = how;
    if (_definition.stateFile.empty()) return;
    std::string problem;
    if (!platform::WriteJsonFile(_definition.stateFile, {{"finished", how}}, problem))
        spdlog::warn("[ZavoRate] \"{}\" not kept: {}; the prompt may show again next run", how, problem);
}
