// The friend badge, seen: cleared here and on the server.
#include "Data/Info/NoticeInfo.h"
#include "Net/HttpInfo.h"

void NoticeInfo::reqCheckBadge() {
    setBadgeCount(FRIEND, 0);
    HttpInfo::getInstance()->reqCheckBadge();
}
