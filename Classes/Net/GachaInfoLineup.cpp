// The gacha lineups as the switch GACHA_RATE_ADMIN_CHANGE picks them: the server's answer, or the masters.
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Net/HttpInfo.h"

void GachaInfo::getGachaLineup(const std::function<void()>& callback) {
    if (ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GACHA_RATE_ADMIN_CHANGE)) {
        HttpInfo::getInstance()->reqGetGachaLineup([callback](HttpData*) {
            if (callback) callback();
        });
        return;
    }
    makeGachaLineupFromMasters();
    if (callback) callback();
}
