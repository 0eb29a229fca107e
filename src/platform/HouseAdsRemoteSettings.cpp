/*
 * Keeps the house ads' settings between remote updates: an update only marks them stale, and the
 * next Current call reads them again, however many updates came before.
 */
#include "platform/HouseAdsRemoteSettings.h"

#include "platform/RemoteSettingsService.h"

namespace platform {

HouseAdsRemoteSettings::HouseAdsRemoteSettings(RemoteSettingsService& remote, bool headless)
    : _remote(remote), _headless(headless),
      _updated(remote.ValuesUpdated().Subscribe([this] { _stale = true; })) {}

const HouseAdsSettings& HouseAdsRemoteSettings::Current() {
    if (_stale) {
        _settings = HouseAdsSettings::Read(&_remote, _headless);
        _stale = false;
    }
    return _settings;
}

} // namespace platform
