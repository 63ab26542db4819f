// The help centre: the web page or the device's help desk, as the server's switch says.
#include "Data/Info/ConfigInfo.h"
#include "Util/CommonUtil.h"

void CommonUtil::openZendeskHelpCenter() {
    if (ConfigInfo::getInstance()->checkConfigData(ConfigInfo::ZENDESK_WEB, ConfigInfo::CONFIG_ON)) {
        if (outside().openUrl) outside().openUrl(outside().helpWebPage);
    } else if (outside().openHelpDesk) {
        outside().openHelpDesk();
    }
}
