#pragma once

#include "engine/events/Event.h"
#include "platform/HouseAds.h"

namespace platform {

class RemoteSettingsService;

// The house ads' settings as the remote values give them, read once and again only when new
// remote values arrive, so a bad value is logged once per document, not at every ad.
// `remote` must outlive this. Main thread only.
class HouseAdsRemoteSettings {
public:
    HouseAdsRemoteSettings(RemoteSettingsService& remote, bool headless);
    HouseAdsRemoteSettings(const HouseAdsRemoteSettings&) = delete;
    HouseAdsRemoteSettings& operator=(const HouseAdsRemoteSettings&) = delete;

    const HouseAdsSettings& Current();

private:
    RemoteSettingsService& _remote;
    bool _headless;
    HouseAdsSettings _settings;
    bool _stale = true;
    engine::Subscription _updated;
};

} // namespace platform
